// The developer aids: the cheat scene, the test panel, resource bundles and the resource cache.
#ifdef QUILLBIT_DEV_TOOLS
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Application.h"
#include "engine/CheckedPrefs.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/InputField.h"
#include "house/Cheat_PetContainer.h"
#include "pets/PetManager.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/AssetBundleManager.h"
#include "shell/Localization.h"
#include "shell/Popup_Message.h"
#include "shell/QuillbitCheatManager.h"
#include "shell/ResolutionController.h"
#include "shell/TestManager.h"
#include "shell/VResource.h"
#include "shop/AdvertiseManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StartUpRoadState.h"

namespace {

int Scene() { return engine::SceneManager::GetActiveSceneBuildIndex(); }

// Opens the cheat scene with a returning player and two pets, kinds 5 and 12. Tests check manager
// for null before using it, as it is looked up in the loaded scene.
class CheatScene : public ::testing::Test {
 protected:
  CheatScene() {
    test::BeginStartUpRoad();
    test::ReturningPlayerSettings();
    UserManager::Load();
    // Emptied first so that the scene builds exactly two rows, whatever an earlier test left in
    // this static list.
    PetManager::Pets.clear();
    PetManager::Create(5, true);
    PetManager::Create(12, true);
    engine::DontDestroyOnLoad(ResolutionController::CreateRoot()->gameObject());
    // Profile, pets and the resolution root must be ready by now, because the manager fills its
    // fields and rows from them when the scene starts.
    game.LoadScene(7);
    game.Step();  // the manager's Start
    manager = game.FindComponent<QuillbitCheatManager>();
  }
  ~CheatScene() override { test::EndStartUpRoad(); }

  test::GameHarness game;
  QuillbitCheatManager* manager = nullptr;
};

TEST_F(CheatScene, ExitAppliesTheParsableEditsSavesAndGoesHome) {
  ASSERT_NE(manager, nullptr);
  User& user = *UserManager::user;
  // The field counts stages from 1 while the index counts from 0, so typing 12 below is saved as
  // index 11 with 12 played stages.
  EXPECT_EQ(manager->Input_Stage->text(), std::to_string(UserManager::CurStageIndex() + 1));
  EXPECT_EQ(manager->Input_Star->text(), std::to_string(user.storyCurrency));
  EXPECT_EQ(manager->Input_Coin->text(), std::to_string(user.decorationCurrency));
  // Fields that do not parse leave the profile's value as it is at the exit.
  user.cashCurrency = 40;
  // Changed after the fields were filled, so these numbers come from the profile alone. Finding 40
  // and 3 at the end proves that the unusable fields were skipped and not written as zero.
  user.keyCurrency = 3;

  manager->Input_Stage->SetText("12");
  // Surrounding spaces do not stop a number from being read.
  manager->Input_Heart->SetText(" 5000 ");
  manager->Input_Star->SetText("77");
  manager->Input_Gem->SetText("lots");  // not a number: the jewels stay
  manager->Input_Key->SetText("");      // emptied: the keys stay
  manager->Input_Coin->SetText(std::to_string(user.decorationCurrency));
  game.Press(manager, "Exit");
  ASSERT_TRUE(game.RunUntil([] { return Scene() == 3; }, 5));

  // What was saved, read back from the store.
  UserManager::user.reset();
  // The profile was dropped just before, so Load must read the store. The user reference above is
  // dangling from that point on, and saved takes its place.
  UserManager::Load();
  const User& saved = *UserManager::user;
  EXPECT_EQ(UserManager::CurStageIndex(), 11);
  EXPECT_EQ(saved.PlayedStageInfo.size(), 12u);
  // The field names differ from the profile's: Heart is upgradeCurrency, Star is storyCurrency,
  // Gem is cashCurrency and Coin is decorationCurrency.
  EXPECT_EQ(saved.upgradeCurrency, 5000);
  EXPECT_EQ(saved.storyCurrency, 77);
  EXPECT_EQ(saved.cashCurrency, 40);
  EXPECT_EQ(saved.keyCurrency, 3);
}

TEST_F(CheatScene, EachRowSwitchesItsOwnKind) {
  ASSERT_NE(manager, nullptr);
  auto rows = engine::FindObjectsOfType<Cheat_PetContainer>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->Index, 5);
  EXPECT_EQ(rows[1]->Index, 12);
  // The -1 fallback tells a missing switch from a stored 0, here and in the checks below.
  EXPECT_EQ(engine::Prefs::GetInt("PAHFN2O2_5", -1), 1) << "a kind with no switch yet is stored shown";
  // Images is indexed by the pet kind itself, not by the row's position.
  EXPECT_TRUE(rows[1]->Images[12]->activeSelf());
  EXPECT_FALSE(rows[1]->Images[5]->activeSelf());

  game.Press(rows[1], "Hide");
  EXPECT_EQ(engine::Prefs::GetInt("PAHFN2O2_12", -1), 0);
  EXPECT_EQ(engine::Prefs::GetInt("PAHFN2O2_5", -1), 1);
  EXPECT_TRUE(rows[1]->Go_HideBtn->activeSelf());
  EXPECT_FALSE(rows[1]->Go_ExposureBtn->activeSelf());
  // The key must be built with the kind's number; a key with the placeholder left in would be one
  // switch shared by all rows.
  EXPECT_FALSE(engine::Prefs::HasKey("PAHFN2O2_{3}"));

  // A hidden kind opens hidden next time.
  auto* again = engine::Resources::Instantiate<Cheat_PetContainer>(Cheat_PetContainer::TemplatePath);
  // A fresh row has no memory of the press above, so Init must have read the stored 0 and must not
  // overwrite it with the default 1.
  again->Init(12);
  EXPECT_TRUE(again->Go_HideBtn->activeSelf());
  EXPECT_EQ(engine::Prefs::GetInt("PAHFN2O2_12", -1), 0);
}

TEST_F(CheatScene, TheTestPanelsVideoButtonOfflineSaysToCheckTheInternet) {
  engine::GameObject::Create("AdvertiseManager")->AddComponent<AdvertiseManager>();
  game.Step();
  // Set before the button is pressed, so the request for a video fails for want of a network and
  // no reward is logged.
  engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
  ASSERT_TRUE(game.PressGuiButton("reward video"));
  game.Step();
  auto* message = game.FindComponent<Popup_Message>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(*game.Text("Popup_Message/Text_Description"), Localization::Get("UI_CheckInternet"));
  EXPECT_FALSE(game.Logged("reward!"));
  // PressGuiButton returns false for an unknown label, which gives the ASSERT_TRUE above its
  // meaning.
  EXPECT_FALSE(game.PressGuiButton("no such button"));
}

TEST(TestPanel, ScaleTextureSamplesBilinearlyRowByRow) {
  test::GameHarness game({false});
  engine::Texture2D source(2, 2, engine::TextureFormat::RGBA32);
  source.SetPixel(0, 0, {0, 0, 0, 1});
  source.SetPixel(1, 0, {1, 0, 0, 1});
  source.SetPixel(0, 1, {0, 1, 0, 1});
  source.SetPixel(1, 1, {1, 1, 1, 1});
  const engine::Texture2D scaled = TestManager::ScaleTexture(source, 4, 4);
  ASSERT_EQ(scaled.width(), 4);
  EXPECT_EQ(scaled.format(), engine::TextureFormat::RGBA32);
  // Pixel (c, r) samples (c/4, r/4): texel centres sit at 0.25 and 0.75, so u = 0 and 0.25 clamp to
  // the first texel, 0.5 lies halfway, 0.75 on the second.
  const float weight[4] = {0, 0, 0.5f, 1};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const engine::Color got = scaled.GetPixel(c, r);
      // Example: at c = 2, r = 3 the weights are u = 0.5 and v = 1, giving red 0.5, green 1 and
      // blue 0.5. Blue is the product because one texel of the four carries it.
      const float u = weight[c], v = weight[r];
      // Red is the right column, green the top row; blue only the top-right texel.
      EXPECT_NEAR(got.r, u, 0.01f) << c << "," << r;
      EXPECT_NEAR(got.g, v, 0.01f) << c << "," << r;
      EXPECT_NEAR(got.b, u * v, 0.01f) << c << "," << r;
    }
}

class Bundles : public ::testing::Test {
 protected:
  // Writes the text into the persistent data folder and returns a file address for it, so the
  // downloader runs its normal path without a network.
  std::string WriteBundle(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(engine::Application::persistentDataPath) / name;
    std::ofstream(path) << text;
    return "file://" + path.string();
  }
  // The address and version are read from checked preferences, so they are stored before the
  // download starts. A new manager is made on each call; texts seen again after a second call
  // therefore come from the cache and not from the old object.
  AssetBundleManager* Download(const std::string& url, int version) {
    engine::CheckedPrefs::SetString("leveldesign_download_url", url);
    engine::CheckedPrefs::SetInt("leveldesign_bundle_version", version);
    auto* manager = engine::GameObject::Create("AssetBundleManager")->AddComponent<AssetBundleManager>();
    manager->DownloadLeveldesign();
    // The fetch runs on a worker thread; a file answers soon, within a minute on a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Steps let the routine notice the result, and the short sleep gives the worker real time,
    // which simulated frames do not. On a timeout the manager is returned as it is and the
    // caller's checks fail.
    while (manager->RunningRoutineCount() > 0 && std::chrono::steady_clock::now() < deadline) {
      game.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return manager;
  }
  test::GameHarness game;
};

TEST_F(Bundles, StageTextsComeFromTheBundleAndAVersionIsFetchedOnce) {
  const std::string url = WriteBundle("levels.json", R"({"1-1": "stage one", "270-2": "last", "999-1": "x"})");
  AssetBundleManager* manager = Download(url, 3);
  EXPECT_EQ(manager->GetLevelDesign("1-1"), "stage one");
  EXPECT_EQ(manager->GetLevelDesign("270-2"), "last");
  EXPECT_FALSE(manager->GetLevelDesign("999-1")) << "outside the stage range";
  EXPECT_FALSE(manager->GetLevelDesign("2-1"));

  // With the source file gone, a second success for version 3 can come from nowhere but the cache.
  std::filesystem::remove(std::filesystem::path(engine::Application::persistentDataPath) / "levels.json");
  EXPECT_EQ(Download(url, 3)->GetLevelDesign("1-1"), "stage one") << "from the cache";
  game.ClearLogs();
  // Version 4 is not cached and its file no longer exists, so the fetch fails. The texts of
  // version 3 must not stand in for it.
  EXPECT_FALSE(Download(url, 4)->GetLevelDesign("1-1")) << "a new version is fetched again";
  // The size is tested first because back() on an empty log is undefined.
  EXPECT_TRUE(game.Logs().size() >= 1 && game.Logs().back().type == engine::LogType::Error);
}

TEST_F(Bundles, AnUnreadableBundleIsReportedAndNoAddressDoesNothing) {
  // The file is found and read but its content does not parse, so this reaches the reading step
  // and not the failed fetch of the test above.
  AssetBundleManager* broken = Download(WriteBundle("broken.json", "not a bundle"), 1);
  EXPECT_TRUE(game.Logged("Failed to load AssetBundle!"));
  EXPECT_TRUE(broken->levelDesigns.empty());
  AssetBundleManager* none = Download("", 1);
  EXPECT_EQ(none->RunningRoutineCount(), 0u);
}

TEST(ResourceCache, KeepsTextsAndMissesByPath) {
  test::GameHarness game({false});
  VResource::Clear();
  const auto english = VResource::Load<std::string>("TextAssets/Languages/English");
  ASSERT_TRUE(english);
  // The second load of the same path adds no entry: the cache ends with two, this text and the
  // missing file.
  EXPECT_EQ(VResource::Load<std::string>("TextAssets/Languages/English"), english);
  EXPECT_FALSE(VResource::Load<std::string>("TextAssets/NoSuchFile"));
  EXPECT_EQ(VResource::resourceCache.size(), 2u) << "the miss is cached too";
  // The cache is static, so it is emptied at the end as well as at the start to leave nothing for
  // other tests.
  VResource::Clear();
  EXPECT_TRUE(VResource::resourceCache.empty());
}

}  // namespace
#endif
