// Saving a photo through the native helper: the storage permission's paths, the file under the
// shared storage's photo folder named by server time, and the one answer the caller gets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Texture2D.h"
#include "engine/text/TextMesh.h"
#include "sdk/native/HelperLibrary.h"
#include "shell/Localization.h"
#include "shell/Popup_Message.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

namespace fs = std::filesystem;
using sdk::ScriptedOutcome;

// The tests look at a save from three sides: the files in the photo folder, the answers the
// receiver got, and the helper calls that World() recorded.
class PhotoSaveTest : public PlatformTest {
 protected:
  fs::path PhotoFolder() const { return fs::path(World().SharedStorageRoot()) / "DCIM/Quillbit"; }
  // Sends one 4 by 2 picture through the bridge, naming the fixture's "PhotoMode" object and its
  // "SaveCallback" as the place for the answer. The six rounds of Settle let the helper and the
  // engine trade their replies before the caller checks anything.
  void Save() {
    engine::Texture2D picture(4, 2);
    picture.SetPixel(1, 1, engine::Color(1, 0, 0, 1));
    bridge->SaveGallary(picture, "PhotoMode", "SaveCallback", blocker);
    Settle();
  }
  std::vector<fs::path> Photos() const {
    std::vector<fs::path> found;
    // directory_iterator throws on a path that is no directory, so a photo folder not made yet
    // counts as no photos.
    if (fs::is_directory(PhotoFolder()))
      for (const auto& entry : fs::directory_iterator(PhotoFolder())) found.push_back(entry.path().filename());
    // Directory order is unspecified; sorting lets the tests compare whole lists.
    std::sort(found.begin(), found.end());
    return found;
  }
  // Starts inactive, so finding it active after Save() shows that the save switched it on.
  engine::GameObject* blocker = [] {
    auto* object = engine::GameObject::Create("Go_Block");
    object->SetActive(false);
    return object;
  }();
};

// A check answer of "1" saves without asking. Otherwise the permission answer decides: "2" saves,
// "1" and "0" show their popups, text that is no number is treated like "0", and "7" neither saves
// nor shows anything.
TEST_F(PhotoSaveTest, EachPermissionPath) {
  struct Case {
    const char* name;
    const char* checkAnswer;  // nullptr: the helper's own answer (no permission yet)
    const char* permissionAnswer;
    bool saved;
    const char* popupTitleKey;  // nullptr: no popup; "": a popup without title
    const char* popupTextKey;
  };
  const Case cases[] = {
      {"held", "1", nullptr, true, nullptr, nullptr},
      {"granted", nullptr, "2", true, nullptr, nullptr},
      {"refused for good", nullptr, "1", false, "", "UI_StoragePermissionDenieMessage"},
      {"refused", nullptr, "0", false, "UI_StoragePermissionDenie_Title", "UI_StoragePermissionDenie_Note"},
      {"unreadable counts as 0", nullptr, "yes", false, "UI_StoragePermissionDenie_Title",
       "UI_StoragePermissionDenie_Note"},
      {"unknown code", nullptr, "7", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from nothing: no files, answers or popup, and a player who was not asked
    // before. Without this the exact counts below would pick up what an earlier case left.
    fs::remove_all(PhotoFolder());
    receiver->answers.clear();
    blocker->SetActive(false);
    ExternalManager::SetIsRequirePermission(false);
    for (auto* popup : engine::FindObjectsOfType<Popup_Message>()) engine::Destroy(popup->gameObject());
    // Lets the destroyed popups go, since the end of the loop expects to find either none or the
    // new one.
    harness_.Step();
    // GetPermission calls are counted per case, so the reset comes before this case's answers are
    // scripted and before its Save().
    World().Reset(engine::Application::persistentDataPath);
    if (c.checkAnswer) World().Script().Push("MediaManager.CheckPermission", ScriptedOutcome::Answer(c.checkAnswer));
    if (c.permissionAnswer)
      World().Script().Push("MediaManager.GetPermission", ScriptedOutcome::Answer(c.permissionAnswer));

    Save();

    const auto asked = World().CallsTo("GetPermission");
    // A held permission must not ask at all; the other cases ask exactly once.
    ASSERT_EQ(asked.size(), c.checkAnswer ? 0u : 1u);
    if (!asked.empty()) {
      // Asked for the first time: the helper hears false; every answer marks the player as asked.
      EXPECT_EQ(std::get<bool>(asked[0].args[0]), false);
      EXPECT_TRUE(ExternalManager::IsRequirePermission());
    }
    if (c.saved) {
      // The stem is the server time in fourteen digits, the last six being the time of day: 090000
      // is nine o'clock. Comparing the whole list also rules out a second file.
      EXPECT_EQ(Photos(), std::vector<fs::path>{"20260302090000.png"});
      std::ifstream file(PhotoFolder() / "20260302090000.png", std::ios::binary);
      std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
      // Decoding the bytes read back shows a complete PNG rather than merely an existing file; its
      // width must be the 4 given in Save().
      const auto decoded = engine::Texture2D::DecodePNG(bytes);
      ASSERT_TRUE(decoded);
      EXPECT_EQ(decoded->width(), 4);
      EXPECT_EQ(receiver->answers, std::vector<std::string>{"success"});
      EXPECT_TRUE(blocker->activeSelf());
      // A finished request is cleared from the bridge, unlike a refused one.
      EXPECT_EQ(bridge->OBJ, "");
      EXPECT_EQ(bridge->TEX, nullptr);
    } else {
      EXPECT_TRUE(Photos().empty());
      EXPECT_TRUE(receiver->answers.empty());
      EXPECT_FALSE(blocker->activeSelf());
      EXPECT_EQ(bridge->OBJ, "PhotoMode");  // the request waits for a later try
    }
    auto* popup = engine::FindObjectOfType<Popup_Message>();
    if (!c.popupTitleKey) {
      EXPECT_EQ(popup, nullptr);
    } else {
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->transform()->position().z, -1300);
      // An empty key stands for an empty title and is not looked up in Localization.
      EXPECT_EQ(popup->Text_Title->text(), *c.popupTitleKey ? Localization::Get(c.popupTitleKey) : "");
      EXPECT_EQ(popup->Text_Description->text(), Localization::Get(c.popupTextKey));
      EXPECT_EQ(popup->Text_Yes->text(), Localization::Get("UI_Done"));
    }
  }
}

// The first refusal marks the player as asked, so the second GetPermission gets true as its
// argument. There is no reset between the saves, so both calls stay in the record and index 1 is
// the second.
TEST_F(PhotoSaveTest, TheSecondAskTellsTheHelperThePlayerWasAsked) {
  World().Script().Push("MediaManager.GetPermission", ScriptedOutcome::Answer("0"));
  Save();
  World().Script().Push("MediaManager.GetPermission", ScriptedOutcome::Answer("0"));
  World().Script().Push("MediaManager.CheckPermission", ScriptedOutcome::Answer("0"));
  Save();
  const auto asked = World().CallsTo("GetPermission");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(std::get<bool>(asked[1].args[0]), true);
}

// The clock stays within one second over the three saves, so the names collide and later files get
// _1 and _2. In the sorted list the plain name comes first because "." sorts before "_".
TEST_F(PhotoSaveTest, TwoPhotosOfTheSameSecondAreBothKept) {
  World().SetStoragePermission(true);
  Save();
  Save();
  Save();
  EXPECT_EQ(Photos(), (std::vector<fs::path>{"20260302090000.png", "20260302090000_1.png", "20260302090000_2.png"}));
  EXPECT_EQ(receiver->answers, (std::vector<std::string>{"success", "success", "success"}));
}

TEST_F(PhotoSaveTest, AFolderThatCannotBeMadeAnswersFail) {
  World().SetStoragePermission(true);
  fs::create_directories(PhotoFolder().parent_path());
  // A plain file takes the folder's own path, so the folder cannot be created there. The temporary
  // stream closes at the end of this statement, before Save() runs.
  std::ofstream(PhotoFolder()) << "not a folder";
  Save();
  EXPECT_EQ(receiver->answers, std::vector<std::string>{"fail"});
  EXPECT_TRUE(World().CallsTo("RefreshPhotoGallary").empty());
  // A failed write ends the request: the caller hears "fail" and nothing is kept for a later try.
  EXPECT_EQ(bridge->OBJ, "");
  EXPECT_TRUE(harness_.Logged("cannot write the photo"));
}

TEST_F(PhotoSaveTest, AThrowingOrMissingHelperIsLoggedAndTheGameGoesOn) {
  World().Script().Push("MediaManager.CheckPermission", ScriptedOutcome::Throw("SecurityException"));
  Save();
  EXPECT_TRUE(harness_.Logged("SecurityException"));
  EXPECT_TRUE(receiver->answers.empty());

  World().RemoveClass(sdk::native::kMediaManager);
  Save();
  EXPECT_TRUE(harness_.Logged(std::string("ClassNotFoundException: ") + sdk::native::kMediaManager));

  World().Reset(engine::Application::persistentDataPath);
  World().SetStoragePermission(true);
  // The late reply outlasts the six rounds inside Save(), so no answer is there yet; six more
  // rounds bring it. "success" therefore waits for the gallery refresh and not just for the file.
  World().Script().Push("MediaManager.RefreshPhotoGallary", ScriptedOutcome::Late(8));
  Save();
  EXPECT_TRUE(receiver->answers.empty());
  Settle();
  EXPECT_EQ(receiver->answers, std::vector<std::string>{"success"});
}

TEST_F(PhotoSaveTest, SharingWritesOnePictureInTheCacheFolder) {
  engine::Texture2D picture(2, 2);
  bridge->ShareImage(picture, "look");
  bridge->ShareImage(picture, "again");
  Settle(1);
  const auto shared = World().CallsTo("ShareImage");
  // Stops the test before shared[1] is read if a call is missing. The arguments are the activity,
  // the path and the text, in that order.
  ASSERT_EQ(shared.size(), 2u);
  const auto path = std::get<std::string>(shared[1].args[1]);
  // Both shares use the same fixed name, so the cache folder holds one picture however often the
  // player shares.
  EXPECT_EQ(path, (fs::path(engine::Application::temporaryCachePath) / "Picture.png").string());
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(std::get<std::string>(shared[1].args[2]), "again");
  EXPECT_TRUE(std::holds_alternative<sdk::native::ActivityArg>(shared[1].args[0]));
}

}  // namespace
}  // namespace platform_test
