// Photo mode in the house scene: the shot's sizes, the watermark, the shutter, the daily reward and
// mission, saving to the gallery folder, the back key and chapter share mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "backend/BackendManager.h"
#include "engine/DeviceClock.h"
#include "engine/audio/AudioSystem.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Prefs.h"
#include "engine/Screen.h"
#include "engine/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/PackedSprite.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/SpriteRenderer.h"
#include "house/CaptureUI.h"
#include "house/MainUIManager.h"
#include "house/PreventScopedStorage.h"
#include "platform/AnalyticsManager.h"
#include "platform/ExternalManager.h"
#include "profile/UserCV.h"
#include "sdk/common/CallScript.h"
#include "sdk/native/JavaWorld.h"
#include "shell/BackButtonManager.h"
#include "shell/FadeUpText.h"
#include "shell/Localization.h"
#include "shop/Popup_ReceiveReward.h"
#include "story/MissionType.h"
#include "tests/house/HouseSceneFixture.h"
#include "tests/support/AnalyticsLines.h"

namespace {

namespace fs = std::filesystem;
using engine::Texture2D;

// The flash has run its 0.3 s and the shutter is free again.
constexpr double kFlash = 0.45;

// The house scene with the services photo mode calls on: the back key, the bridge to the platform
// and the analytics. The helpers open photo mode, take a photo through the real button, let a save
// finish and compare pictures pixel by pixel.
class CaptureUITest : public HouseSceneFixture {
 protected:
  CaptureUITest() {
    back_ = engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
    auto* bridge = engine::GameObject::Create("ExternalManager");
    engine::DontDestroyOnLoad(bridge);
    bridge->AddComponent<ExternalManager>();
    analytics_ = test::ReadyAnalytics(engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>());
    // Starting up may write lines of its own; clearing them lets a test compare the complete list
    // of what its photos logged.
    test::ClearAnalytics();
    // Something sharp on the floor, so the pictures have edges to compare.
    auto* mark = engine::GameObject::Create("Mark");
    // The photo camera draws through a culling mask, so the layer decides whether the mark can
    // appear in a picture.
    mark->SetLayer(engine::Layers::PetUI);
    // Close to the middle, so that it falls within the square photo as well as the wide one.
    mark->transform()->SetPosition(camera_->CenterGroundPoint() + engine::Vec3{1, 0.5f, 0});
    mark->AddComponent<engine::ui::SpriteRenderer>("mark", engine::Vec2{3, 2})->SetColor({0.9f, 0.1f, 0.2f, 1});
    game_.Step();
  }

  // Creates photo mode from its template, gives it the house camera and runs one frame. Photo mode
  // destroys itself when it closes, so the returned pointer is good only until then; tests that go
  // further watch it through an engine::Ref.
  CaptureUI* Open(bool chapterShare = false) {
    auto* ui = engine::Resources::Instantiate<CaptureUI>(CaptureUI::TemplatePath);
    EXPECT_NE(ui, nullptr);
    ui->Initialize(main_, chapterShare, [this] { ++closes_; });
    game_.Step();
    return ui;
  }
  // Through the shutter button, as the player presses it.
  void Shoot(CaptureUI* ui) {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(ui->Go_CaptureUI->activeInHierarchy());
    EXPECT_TRUE(game_.PressButton("CaptureUI/Go_DefaultChaptureUI/Go_CaptureUI/Btn_Capture"));
    // Waits out the whole flash, so the caller can look at the photo or shoot again at once.
    game_.RunFor(kFlash);
  }
  static sdk::native::JavaWorld& World() { return sdk::native::JavaWorld::Get(); }
  // Saving goes back and forth between the game and the Java side. Each round delivers what is
  // waiting there and then gives the game a frame to reply, so six rounds leave room for a chain
  // of calls.
  void Settle() {
    for (int i = 0; i < 6; ++i) {
      World().Flush();
      game_.Step();
    }
  }
  static int ScreenshotMission() {
    return UserManager::user->volatilityMission.MissionOfValue(DailyMissionType::Screenshot);
  }
  static bool Same(const Texture2D& a, int ax, int ay, const Texture2D& b, int bx, int by) {
    return Texture2D::Pack(a.GetPixel(ax, ay)) == Texture2D::Pack(b.GetPixel(bx, by));
  }
  // Counts differing pixels in a rectangle whose upper bounds are not included: (0, 0, w, h) is
  // the whole picture.
  static int Changed(const Texture2D& a, const Texture2D& b, int x0, int y0, int x1, int y1) {
    int changed = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) changed += Same(a, x, y, b, x, y) ? 0 : 1;
    return changed;
  }

  BackButtonManager* back_ = nullptr;
  AnalyticsManager* analytics_ = nullptr;
  // How often the closing callback ran; a photo mode that has closed must have called it exactly
  // once.
  int closes_ = 0;
};

TEST_F(CaptureUITest, ShotSizesFollowTheScreen) {
  struct Case {
    int screenWidth, screenHeight;
    bool fullScreen;
    int width, height;
  };
  // The side of the square photo is the height of the screen, made even: 767 / 2 = 383.5 is
  // rounded to 384 and doubled to 768.
  const Case cases[] = {
      {1920, 1080, true, 1920, 1080},
      {1920, 1080, false, 1080, 1080},
      {1280, 720, true, 1280, 720},
      // Halves are rounded, so the photo is always even.
      {1366, 767, false, 768, 768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight << (c.fullScreen ? " full" : " square"));
    engine::Screen::width = c.screenWidth;
    engine::Screen::height = c.screenHeight;
    CaptureUI* ui = Open();
    // Photo mode opens with the square selected, so one press changes it to full screen.
    if (c.fullScreen) game_.Press(ui, "SetScreen");
    Shoot(ui);
    ASSERT_NE(ui->SavedTexture, nullptr);
    EXPECT_EQ(ui->SavedTexture->width(), c.width);
    EXPECT_EQ(ui->SavedTexture->height(), c.height);
    EXPECT_EQ(ui->SavedTexture->format(), engine::TextureFormat::RGB24);
    // The review shows it at half size inside a frame 60 wider and 120 taller.
    EXPECT_EQ(ui->Ps_EditImage->size(), (engine::Vec2{c.width / 2.0f, c.height / 2.0f}));
    // For the 1080 square this is an image of 540 x 540 in a frame of 600 x 660.
    EXPECT_EQ(ui->Ps_EditImageFrame->size(), (engine::Vec2{c.width / 2.0f + 60, c.height / 2.0f + 120}));
    // The review shows the saved texture itself and not a copy.
    EXPECT_EQ(ui->Ps_EditImage->texture(), ui->SavedTexture);
    engine::Destroy(ui->gameObject());
    game_.Step();
  }
}

TEST_F(CaptureUITest, TheSquareShotIsTheMiddleOfTheHouseView) {
  CaptureUI* ui = Open();
  // The watermark sits in the right corner of either format, which is a different part of the
  // house in each. It is turned off so that only the view is compared.
  game_.Press(ui, "SetLogo");
  game_.Press(ui, "SetScreen");
  Shoot(ui);
  const auto full = ui->SavedTexture;
  game_.Press(ui, "Retry");
  game_.Press(ui, "SetScreen");
  Shoot(ui);
  const auto square = ui->SavedTexture;
  ASSERT_EQ(square->width(), 720);
  // The square leaves out 280 columns on each side: its column x is column x + 280 of the wide
  // photo.
  const int offset = (1280 - 720) / 2;
  // The first column reads its left neighbour's edge clamp, so it starts at 1.
  int differing = 0;
  // Every 7th row and every 3rd column are looked at, 103 * 240 pixels, which keeps the loop short
  // and still covers the whole square.
  for (int y = 0; y < 720; y += 7)
    for (int x = 1; x < 720; x += 3) differing += Same(*square, x, y, *full, x + offset, y) ? 0 : 1;
  EXPECT_EQ(differing, 0);
  // And the house is really in it: the floor's mark makes the view more than one colour.
  EXPECT_GT(Changed(*full, Texture2D(1280, 720, engine::TextureFormat::RGB24), 0, 0, 1280, 720), 1000);
}

// The watermark is mixed in only where it has pixels: never above its own height, and on a photo
// narrower than itself only its right part, from the photo's left edge.
TEST(CaptureUIWatermark, BlendsOnlyWhereTheWatermarkHasPixels) {
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  const engine::Color green{0, 1, 0, 1};
  // 3 x 2: the bottom row half-transparent red on the left, the top row opaque green on the right.
  Texture2D mark(3, 2);
  mark.SetPixel(0, 0, {1, 0, 0, 0.5f});
  mark.SetPixel(2, 1, green);

  Texture2D photo(6, 4, engine::TextureFormat::RGB24);
  photo.Fill(grey);
  // Both colours are read back from the textures. A channel of 0.5 has no exact value in a byte,
  // so mixing the constants could differ from mixing what is stored.
  const engine::Color stored = photo.GetPixel(0, 0), red = mark.GetPixel(0, 0);
  CaptureUI::AddWatermark(photo, mark);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      engine::Color want = stored;
      // The watermark is set against the right edge, at column 6 - 3 = 3. Its pixel (0, 0) lands
      // on (3, 0) and is mixed by its alpha of one half; its pixel (2, 1) lands on (5, 1) and
      // replaces the grey.
      if (x == 3 && y == 0) want = engine::Color::Lerp(stored, red, red.a);
      if (x == 5 && y == 1) want = green;
      // An RGB24 photo stores no alpha, so its pixels read back as opaque.
      want.a = 1;
      EXPECT_EQ(Texture2D::Pack(photo.GetPixel(x, y)), Texture2D::Pack(want)) << x << "," << y;
    }
  }

  Texture2D narrow(2, 3, engine::TextureFormat::RGB24);
  narrow.Fill(grey);
  // The photo is one column narrower than the mark, so the mark's column 0 is cut off and its
  // columns 1 and 2 fall on 0 and 1. The red pixel is lost, the green one lands on (1, 1), and row
  // 2 lies above the mark.
  CaptureUI::AddWatermark(narrow, mark);
  EXPECT_EQ(Texture2D::Pack(narrow.GetPixel(0, 0)), Texture2D::Pack(grey));
  EXPECT_EQ(Texture2D::Pack(narrow.GetPixel(1, 1)), Texture2D::Pack(green));
  EXPECT_EQ(Texture2D::Pack(narrow.GetPixel(1, 2)), Texture2D::Pack(grey));
}

TEST_F(CaptureUITest, TheWatermarkSitsInTheCornerAndGoesWhenTurnedOff) {
  CaptureUI* ui = Open();
  ASSERT_NE(ui->WaterMark, nullptr);
  // The watermarks are indexed by the value of the Language enum, so the order of that array and
  // of the enum must agree.
  EXPECT_EQ(ui->WaterMark, ui->Localize_WaterMarks[static_cast<int>(Language::English)]);
  EXPECT_TRUE(ui->Go_UIWaterMark_NotFull->activeInHierarchy());
  EXPECT_FALSE(ui->Go_UIWaterMark_Fullscreen->activeInHierarchy());
  Shoot(ui);
  const auto marked = ui->SavedTexture;

  game_.Press(ui, "Retry");
  game_.Press(ui, "SetLogo");
  EXPECT_FALSE(ui->Go_UIWaterMark_NotFull->activeInHierarchy());
  // To full screen and back again: with the logo off, changing the format must not bring either
  // preview back.
  game_.Press(ui, "SetScreen");
  EXPECT_FALSE(ui->Go_UIWaterMark_Fullscreen->activeInHierarchy());
  game_.Press(ui, "SetScreen");
  Shoot(ui);
  const auto plain = ui->SavedTexture;

  const int w = marked->width(), h = marked->height();
  const int mw = ui->WaterMark->width(), mh = ui->WaterMark->height();
  // If the whole photo has as many changed pixels as the corner alone, nothing outside the corner
  // changed. The next check rules out that both counts are zero.
  EXPECT_EQ(Changed(*marked, *plain, 0, 0, w, h), Changed(*marked, *plain, w - mw, 0, w, mh));
  EXPECT_GT(Changed(*marked, *plain, w - mw, 0, w, mh), 0);
  // Exactly the plain shot with the watermark mixed in.
  Texture2D expected = *plain;
  // Works on a copy, so the plain photo itself stays as it was taken.
  CaptureUI::AddWatermark(expected, *ui->WaterMark);
  EXPECT_EQ(Changed(*marked, expected, 0, 0, w, h), 0);

  // Back on in full screen: the full-screen preview in the view's bottom-right corner.
  game_.Press(ui, "Retry");
  game_.Press(ui, "SetLogo");
  game_.Press(ui, "SetScreen");
  EXPECT_TRUE(ui->Go_UIWaterMark_Fullscreen->activeInHierarchy());
  EXPECT_FALSE(ui->Go_UIWaterMark_NotFull->activeInHierarchy());
  EXPECT_FALSE(ui->Go_Black->activeInHierarchy());
  // Half of 1280 x 720, measured from the middle of the screen: right is +640 and down is -360.
  EXPECT_EQ(ui->Go_UIWaterMark_Fullscreen->transform()->localPosition(), (engine::Vec3{640, -360, -10}));
}

TEST_F(CaptureUITest, EachLanguageGetsItsOwnWatermark) {
  const Language languages[] = {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T};
  std::vector<std::vector<std::uint8_t>> seen;
  for (const Language language : languages) {
    // The language is changed before photo mode opens, because the watermark is checked straight
    // after opening.
    Localization::Instance()->ChangeLanguage(language);
    CaptureUI* ui = Open();
    ASSERT_EQ(ui->WaterMark, ui->Localize_WaterMarks[static_cast<int>(language)]);
    const auto png = ui->WaterMark->EncodeToPNG();
    // Compares the pictures themselves, which would also catch the same image entered under two
    // languages.
    for (const auto& other : seen) EXPECT_NE(png, other);
    seen.push_back(png);
    engine::Destroy(ui->gameObject());
    game_.Step();
  }
}

TEST_F(CaptureUITest, TwoQuickShutterTapsGiveOnePhoto) {
  CaptureUI* ui = Open();
  game_.Press(ui, "Capture");
  game_.Steps(3);
  // Three frames in, the flash is still growing. The next tap must be refused although there is no
  // photo yet.
  EXPECT_TRUE(ui->IsEffecting);
  EXPECT_TRUE(ui->Ps_ShotEffect->gameObject()->activeSelf());
  game_.Press(ui, "Capture");
  // Together with the three frames this passes the middle of the 0.3 s flash, where the picture is
  // taken.
  game_.RunFor(0.15);
  // Past the peak: the photo is there, the flash still fading, the shutter still refused.
  ASSERT_NE(ui->SavedTexture, nullptr);
  const auto first = ui->SavedTexture;
  EXPECT_TRUE(ui->IsEffecting);
  game_.Press(ui, "Capture");
  game_.RunFor(kFlash);
  EXPECT_FALSE(ui->IsEffecting);
  EXPECT_FALSE(ui->Ps_ShotEffect->gameObject()->activeSelf());
  // The very same texture object, so the tap made while the flash faded did not replace the photo.
  EXPECT_EQ(ui->SavedTexture, first);
  // The reward and the log line are counted as well, since a tap could be paid or logged twice
  // without leaving a second picture.
  EXPECT_EQ(engine::CountObjectsOfType<Popup_ReceiveReward>(), 1u);
  const auto lines = test::AnalyticsLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "LogEvent take_picture"), 1) << testing::PrintToString(lines);
}

TEST_F(CaptureUITest, TheShutterSoundsAsThePhoneDoes) {
  using Kind = engine::AudioRecord::Kind;
  const struct {
    engine::RuntimePlatform platform;
    std::size_t android, iphone;
  } cases[] = {{engine::RuntimePlatform::Android, 1, 0},
               {engine::RuntimePlatform::IPhonePlayer, 0, 1},
               {engine::RuntimePlatform::LinuxPlayer, 0, 0}};
  // The platform is a global value, kept here and put back at the end so that later tests do not
  // run as a phone.
  const engine::RuntimePlatform before = engine::Application::platform;
  for (const auto& c : cases) {
    engine::Application::platform = c.platform;
    auto& recorder = engine::AudioSystem::Recorder();
    // The recorder is shared by the cases, so the sounds of the case before would otherwise be
    // counted again.
    recorder.Clear();
    CaptureUI* ui = Open();
    // The second tap lands inside the flash and makes no sound either.
    game_.Press(ui, "Capture");
    game_.Press(ui, "Capture");
    // Each phone plays its own sound once for the two taps, and the desktop player plays neither.
    EXPECT_EQ(recorder.Count(Kind::Play, "Sounds/camera_Android"), c.android);
    EXPECT_EQ(recorder.Count(Kind::Play, "Sounds/camera_iOS"), c.iphone);
    engine::Destroy(ui->gameObject());
    game_.Step();
  }
  engine::Application::platform = before;
}

TEST_F(CaptureUITest, TheRewardComesOncePerServerDayAndTheMissionOnEveryShot) {
  CaptureUI* ui = Open();
  EXPECT_TRUE(ui->Go_CaptureAlert->activeInHierarchy());
  Shoot(ui);
  auto* popup = engine::FindObjectOfType<Popup_ReceiveReward>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->MyType, RewardType::Currency_Cash);
  EXPECT_EQ(popup->RewardCount, 10);
  // Photo mode stands at z -1000 and the UI camera at -1500, so -1030 puts the popup just in front
  // of it.
  EXPECT_EQ(popup->transform()->position().z, -1030);
  EXPECT_FALSE(UserCV::IsReceiveValidCaptureReward());  // stored at the shot, before the popup is taken
  EXPECT_EQ(ScreenshotMission(), 1);
  EXPECT_EQ(test::AnalyticsLines(), (std::vector<std::string>{"LogEvent take_picture",
                                                              "Resource source jewel 10 reward takePicture"}));
  // Removed so that the count of 0 after the second photo speaks for that photo alone.
  engine::Destroy(popup->gameObject());

  // The same day again, with the mission's day started over: the mission counts, nothing is paid.
  UserManager::user->volatilityMission.DailyMissions.clear();
  // Without this the list below would still hold the payment of the first photo.
  test::ClearAnalytics();
  ASSERT_TRUE(game_.PressButton("CaptureUI/Go_DefaultChaptureUI/Go_EditUI/Btn_Retry"));
  // Back at the viewfinder the alert is gone, because today's reward has been taken.
  EXPECT_FALSE(ui->Go_CaptureAlert->activeInHierarchy());
  Shoot(ui);
  EXPECT_EQ(engine::CountObjectsOfType<Popup_ReceiveReward>(), 0u);
  EXPECT_EQ(ScreenshotMission(), 1);
  EXPECT_EQ(test::AnalyticsLines(), std::vector<std::string>{"LogEvent take_picture"});

  // The next day pays again.
  engine::DeviceClock::Advance(24 * 3600);
  // The mission counts from nothing again, so the 1 below can only come from this photo.
  UserManager::user->volatilityMission.DailyMissions.clear();
  game_.Press(ui, "Retry");
  EXPECT_TRUE(ui->Go_CaptureAlert->activeInHierarchy());
  Shoot(ui);
  EXPECT_EQ(engine::CountObjectsOfType<Popup_ReceiveReward>(), 1u);
  EXPECT_EQ(ScreenshotMission(), 1);
}

TEST_F(CaptureUITest, ASavedPhotoIsAPngOfTheShotInTheGalleryFolder) {
  World().SetStoragePermission(true);
  const fs::path folder = fs::path(World().SharedStorageRoot()) / "DCIM/Quillbit";
  // Files left by an earlier run would break the check for exactly one photo.
  fs::remove_all(folder);
  MainUIManager* lobby = MainUIManager::Instance();
  ASSERT_NE(lobby, nullptr);
  if (!lobby->Go_CaptureAlert) lobby->Go_CaptureAlert = engine::GameObject::Create("Go_CaptureAlert");
  UserManager::user->PlayedStageInfo.clear();
  // Stages 0 to 11 count as played so that the badge can show. It has to be seen lit first, or
  // finding it dark at the end would prove nothing.
  for (int i = 0; i <= 11; ++i) UserManager::user->PlayedStageInfo.emplace_back(i, 1);
  lobby->SetCaptureAlert();
  ASSERT_TRUE(lobby->Go_CaptureAlert->activeSelf());

  CaptureUI* ui = Open();
  Shoot(ui);
  // This handle keeps the texture for the comparison below, after photo mode has been destroyed.
  const auto shot = ui->SavedTexture;
  // Turns false once photo mode is destroyed; the plain pointer must not be used after that.
  engine::Ref<CaptureUI> open(ui);
  EXPECT_FALSE(ui->Go_Block->activeSelf());
  ASSERT_TRUE(game_.PressButton("CaptureUI/Go_DefaultChaptureUI/Go_EditUI/Btn_Save"));
  // One round only, to catch the save half-way, while the blocker covers the buttons. Settle then
  // runs it to its end.
  World().Flush();
  game_.Step();
  EXPECT_TRUE(ui->Go_Block->activeSelf());
  Settle();

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  // The name is the current time down to the second.
  EXPECT_EQ(files[0].filename(), BackendManager::DateTimeNow().ToString("yyyyMMddHHmmss") + ".png");
  std::ifstream file(files[0], std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
  const auto decoded = Texture2D::DecodePNG(bytes);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width(), shot->width());
  ASSERT_EQ(decoded->height(), shot->height());
  // PNG loses nothing, so the file must match the photo in every pixel.
  EXPECT_EQ(Changed(*decoded, *shot, 0, 0, shot->width(), shot->height()), 0);

  // Saved: the text rises, photo mode is gone with its back-key entries, the opener cleaned up once.
  EXPECT_FALSE(open);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(back_->Count(), 0);
  EXPECT_FALSE(lobby->Go_CaptureAlert->activeSelf());  // the lobby's badge follows the paid reward
  auto* text = engine::FindObjectOfType<FadeUpText>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Text->text(), Localization::Get("UI_SavePhotoText"));
}

TEST_F(CaptureUITest, AFailedSaveOnlyHidesTheBlocker) {
  World().SetStoragePermission(true);
  UserCV::GetCaptureReward();  // today's reward taken: no popup in the way
  CaptureUI* ui = Open();
  Shoot(ui);
  // The scripted answer is used up by the first save, so the second one further down gets the
  // ordinary reply.
  World().Script().Push("MediaManager.RefreshPhotoGallary", sdk::ScriptedOutcome::Answer("fail"));
  game_.Press(ui, "Save");
  Settle();
  engine::Ref<CaptureUI> open(ui);
  // Checked before the pointer is used again, since a save that had worked would have destroyed
  // photo mode.
  ASSERT_TRUE(open);
  EXPECT_FALSE(ui->Go_Block->activeSelf());
  EXPECT_TRUE(ui->Go_EditUI->activeInHierarchy());
  EXPECT_EQ(back_->Count(), 2);  // "Exit" and "Retry"
  EXPECT_EQ(closes_, 0);
  EXPECT_EQ(engine::FindObjectOfType<FadeUpText>(), nullptr);

  // The player tries again and it works.
  game_.Press(ui, "Save");
  Settle();
  EXPECT_FALSE(open);
  EXPECT_EQ(closes_, 1);
}

TEST_F(CaptureUITest, TheBackKeyLeavesTheReviewThenPhotoMode) {
  UserCV::GetCaptureReward();
  CaptureUI* ui = Open();
  engine::Ref<CaptureUI> open(ui);
  ASSERT_EQ(back_->Count(), 1);
  EXPECT_EQ(back_->DIC_BACKBTN.at(0).method, "Exit");
  game_.RunFor(0.7);
  Shoot(ui);
  EXPECT_EQ(back_->Count(), 2);
  game_.RunFor(0.7);
  game_.PressBack();
  game_.Step();
  // The first press takes back only the entry added last, the one for the review, and photo mode
  // stays open.
  ASSERT_TRUE(open);
  EXPECT_TRUE(ui->Go_CaptureUI->activeInHierarchy());
  EXPECT_FALSE(ui->Go_EditUI->activeInHierarchy());
  EXPECT_TRUE(ui->CaptureCamera->gameObject()->activeSelf());
  // Aiming uses the waiting mask again; the one for the shot must not remain in force.
  EXPECT_EQ(ui->CaptureCamera->cullingMask(), ui->WaitLayer);
  EXPECT_EQ(back_->Count(), 1);
  game_.RunFor(0.7);
  game_.PressBack();
  game_.Step();
  EXPECT_FALSE(open);
  EXPECT_EQ(closes_, 1);
  EXPECT_EQ(back_->Count(), 0);
}

TEST_F(CaptureUITest, ThePhotoCameraCopiesTheHouseCamera) {
  CaptureUI* ui = Open();
  engine::Camera* photo = ui->CaptureCamera;
  EXPECT_EQ(ui->transform()->position(), (engine::Vec3{0, 0, -1000}));
  // As a child of photo mode the camera is destroyed along with it.
  EXPECT_EQ(photo->transform()->parent(), ui->transform());
  // The photo camera hangs under a parent that is itself moved to z -1000, so its place in the
  // world is worked out through that parent and may differ by rounding.
  const auto near = [](engine::Vec3 a, engine::Vec3 b) { return (a - b).Magnitude() < 1e-3f; };
  EXPECT_TRUE(near(photo->transform()->position(), main_->transform()->position()));
  EXPECT_TRUE(near(photo->transform()->forward(), main_->transform()->forward()));
  EXPECT_EQ(photo->orthographicSize(), main_->orthographicSize());
  EXPECT_EQ(photo->cullingMask(), ui->WaitLayer);
  game_.Press(ui, "Capture");
  // No frame has run since the press: the mask for the shot is set within the press itself.
  EXPECT_EQ(photo->cullingMask(), ui->CapturedLayer);
  game_.RunFor(kFlash);
  // Reviewing: the photo camera is off until the next aim.
  EXPECT_FALSE(photo->gameObject()->activeSelf());
}

TEST_F(CaptureUITest, ChapterShareModeShootsAtOnceInFullScreen) {
  CaptureUI* ui = Open(true);
  engine::Ref<CaptureUI> open(ui);
  EXPECT_FALSE(ui->Go_DefaultChaptureUI->activeSelf());
  // Only the frame in Open has run and no button was pressed, so opening in this mode starts the
  // shot.
  EXPECT_TRUE(ui->IsEffecting);
  game_.RunFor(kFlash);
  EXPECT_FALSE(ui->IsEffecting);
  ASSERT_NE(ui->SavedTexture, nullptr);
  // Full screen without pressing SetScreen, unlike the ordinary mode, which opens on the square.
  EXPECT_EQ(ui->SavedTexture->width(), 1280);
  EXPECT_EQ(ui->SavedTexture->height(), 720);
  EXPECT_EQ(ui->Ps_ChapterClear->texture(), ui->SavedTexture);
  EXPECT_TRUE(ui->Go_ChapterClearUI->activeInHierarchy());
  EXPECT_FALSE(ui->Go_DefaultChaptureUI->activeSelf());
  game_.RunFor(1.1);
  // The character comes to rest 0.4 of the screen width left of the middle: -0.4 * 1280 = -512.
  EXPECT_NEAR(ui->Go_Jane->transform()->localPosition().x, -0.4f * 1280, 0.5f);
  EXPECT_EQ(ui->Go_ChapterClearUI->transform()->localScale(), (engine::Vec3{1, 1, 1}));

  ASSERT_EQ(back_->Count(), 1);
  EXPECT_EQ(back_->DIC_BACKBTN.at(0).method, "ExitChapterClearMode");
  game_.PressBack();
  game_.RunFor(0.5);
  ASSERT_TRUE(open);  // the character slides out first
  // Further left than its resting place of -512, so it leaves by the side it stands on.
  EXPECT_LT(ui->Go_Jane->transform()->localPosition().x, -0.4f * 1280);
  game_.Press(ui, "ExitChapterClearMode");  // a second press while sliding closes only once
  game_.RunFor(1.2);
  EXPECT_FALSE(open);
  EXPECT_EQ(closes_, 1);
}

TEST_F(CaptureUITest, ASystemLevelOf30HidesThePhotoButton) {
  const struct {
    int level;
    bool shown;
  } cases[] = {{29, true}, {30, false}, {33, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    World().SetSdkInt(c.level);
    auto* button = engine::GameObject::Create("Go_CaptureBtn");
    // The component is given its own object to hide. The field is filled before the first frame
    // runs, which is early enough because the level is read only after that.
    button->AddComponent<PreventScopedStorage>()->Go_CaptureBtn = button;
    game_.Step();
    EXPECT_TRUE(button->activeSelf());  // the level is read one frame after the start
    game_.Step();
    EXPECT_EQ(button->activeSelf(), c.shown);
  }
}

}  // namespace
