// The loading curtain between the house and the chapters, driven on a signed-in player whose
// uploads land in the local service.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSystem.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/UIInput.h"
#include "pets/PetAnimation.h"
#include "pets/PetManager.h"
#include "shell/BGMManager.h"
#include "shell/GameLoadingManager.h"
#include "shell/ResetManager.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "tests/backend/CloudSaveFixture.h"
#include "tycoon_screens/TycoonGameStartInformationUI.h"

namespace {

using Kind = engine::AudioRecord::Kind;

// Keeps one curtain alive through real scene changes. A test calls LoadingStart, lets RunChange
// carry the change through, and then looks at the scene, the input block, the banner and the
// sounds it left behind.
class GameLoadingManagerTest : public ::testing::Test, public test::CloudSaveFixture {
 protected:
  // The controller comes first because the music manager and the curtain are both parented to it.
  // Scene 3 is loaded after them, so every test starts there with the curtain already in place.
  void SetUp() override {
    KeepAcrossScenes();
    ResolutionController* controller = ResolutionController::CreateRoot();
    engine::GameObject::Create("BGMManager", controller->transform())->AddComponent<BGMManager>();
    curtain = GameLoadingManager::Create(controller->transform());
    ASSERT_TRUE(game.LoadScene(3));
    game.Step();
  }
  int Scene() const { return engine::SceneManager::GetActiveSceneBuildIndex(); }
  // False as well when the curtain object itself is gone, so a lost curtain is not mistaken for an
  // open one.
  bool Open() const { return curtain && !curtain->Go_Loading->activeSelf(); }
  // Runs the change to its end; false when a banner was played while the curtain still showed.
  bool RunChange() {
    bool bannerEarly = false;
    sawUpload = false;
    // A banner left from the previous chapter may still exist when the next change starts, and its
    // playCount is already above zero. Remembering it keeps it from being counted as an early one.
    const engine::Ref<TycoonGameStartInformationUI> earlier(game.FindComponent<TycoonGameStartInformationUI>());
    game.RunUntil(
        [&] {
          // Sampled each time the condition is evaluated and then kept, because an upload can be
          // over before the curtain opens.
          sawUpload = sawUpload || manager->IsSaving();
          if (auto* banner = game.FindComponent<TycoonGameStartInformationUI>();
              banner && banner != earlier.get() && !Open() && banner->playCount > 0)
            bannerEarly = true;
          return Open();
        },
        15);
    return !bannerEarly;
  }

  engine::Ref<GameLoadingManager> curtain;
  bool sawUpload = false;
};

TEST_F(GameLoadingManagerTest, ChangesTable) {
  ASSERT_TRUE(SignIn());
  // The field game marks the chapter scenes: they get the banner, the jingle, a chapter track and
  // 60 frames per second, while the others get the upload and 30. The pitch matters only in
  // chapter rows, since the others must play no chapter track.
  struct Case {
    int scene;
    float delay;
    bool bonus;
    TycoonGameType chapter;
    bool game;
    float pitch;
  };
  // Each row starts from the scene the row before it reached, so the order is part of the test: 3
  // to 4, 3, 4, 8, 11 and back to 3. Every row that leaves a chapter therefore goes to a scene
  // outside the chapters.
  const Case cases[] = {
      {4, 0, false, TycoonGameType::FixGame, true, 1.0f},    {3, 0, false, TycoonGameType::FixGame, false, 1.0f},
      {4, 0, true, TycoonGameType::FixGame, true, 1.25f},    {8, 1, false, TycoonGameType::CookGame, false, 1.0f},
      {11, 0, true, TycoonGameType::GardenPartyGame, true, 1.2f}, {3, 0, false, TycoonGameType::None, false, 1.0f},
  };
  for (const Case& c : cases) {
    const std::string label = "scene " + std::to_string(c.scene) + (c.bonus ? " bonus" : "");
    StaticSetting::IsEnterBonusMode = c.bonus;
    StaticSetting::EnteredGameType = c.chapter;
    // 45 is neither of the two expected rates, so the check after the change can pass only if the
    // change set the rate itself. The recorder is cleared to make the sound counts below belong to
    // this row alone.
    engine::Application::targetFrameRate = 45;
    engine::AudioSystem::Recorder().Clear();

    curtain->LoadingStart(c.scene, c.delay);
    EXPECT_TRUE(curtain->Go_Loading->activeSelf()) << label;
    EXPECT_TRUE(curtain->MyPet) << label << ": every scene shows a pet, from the house or not";
    EXPECT_EQ(curtain->Text_Tip->text().rfind("UI_LoadingTip", 0), std::string::npos) << label;
    EXPECT_FALSE(curtain->Text_Tip->text().empty()) << label;
    EXPECT_EQ(curtain->Text_Loading->text(), "Loading...") << label;
    EXPECT_EQ(engine::ui::UIInput::IsBlocked(), c.delay == 0) << label << ": the block waits for the delay";
    if (c.delay > 0) {
      // With a delay of 1 this looks at 0.8, before the block, and then at 0.8 + 0.3 = 1.1, after
      // it.
      game.RunFor(c.delay * 0.8);
      EXPECT_FALSE(engine::ui::UIInput::IsBlocked()) << label;
      game.RunFor(c.delay * 0.3);
      EXPECT_TRUE(engine::ui::UIInput::IsBlocked()) << label;
    }
    ASSERT_TRUE(RunChange()) << label << ": the banner plays only once the curtain is open";
    EXPECT_EQ(sawUpload, !c.game) << label << ": only the way home uploads";
    EXPECT_EQ(Scene(), c.scene) << label;
    EXPECT_FALSE(engine::ui::UIInput::IsBlocked()) << label;
    EXPECT_EQ(curtain->Text_Precent->text(), "100%") << label;
    EXPECT_EQ(engine::Application::targetFrameRate, c.game ? 60 : 30) << label;
    auto* banner = game.FindComponent<TycoonGameStartInformationUI>();
    EXPECT_EQ(banner != nullptr, c.game) << label;
    if (banner) {
      EXPECT_EQ(banner->playCount, 1) << label;
    }

    // Leaves time for sounds that start after the curtain has opened, and for an unwanted second
    // one to show up in the counts.
    game.RunFor(3.5);
    const auto& audio = engine::AudioSystem::Recorder();
    EXPECT_EQ(audio.Count(Kind::Play, "Sounds/loading_in"), 1u) << label;
    EXPECT_EQ(audio.Count(Kind::Play, "Sounds/loading_out"), 1u) << label;
    const char* jingle = c.bonus ? "Sounds/BGM/bgm_start_bonus" : "Sounds/BGM/bgm_start";
    EXPECT_EQ(audio.Count(Kind::Play, jingle), c.game ? 1u : 0u) << label;
    int chapterTracks = 0;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The jingles do not have this prefix and are not counted as chapter tracks.
    for (const auto& record : audio.records())
      if (record.kind == Kind::Play && record.path.rfind("Sounds/BGM/bgm_chapter0", 0) == 0) {
        ++chapterTracks;
        EXPECT_FLOAT_EQ(record.pitch, c.pitch) << label;
      }
    EXPECT_EQ(chapterTracks, c.game ? 1 : 0) << label;
  }
}

TEST_F(GameLoadingManagerTest, ASecondChangeWhileOneRunsIsIgnored) {
  curtain->LoadingStart(4, 0);
  game.Steps(3);
  // Tries both ways into a change, through the curtain and through the controller. Both must be
  // refused and logged while the first one is running.
  curtain->LoadingStart(11, 0);
  ResolutionController::Instance()->LoadScene(12);
  EXPECT_TRUE(game.Logged("LoadingStart(11) ignored"));
  EXPECT_TRUE(game.Logged("LoadScene(12) ignored"));
  ASSERT_TRUE(RunChange());
  // Gives a change that was queued instead of dropped the time to show itself before the scene and
  // the banners are checked.
  game.RunFor(1);
  EXPECT_EQ(Scene(), 4);
  EXPECT_EQ(engine::CountObjectsOfType<TycoonGameStartInformationUI>(), 1u);
  // Once it is over, the next change runs.
  ResolutionController::Instance()->LoadScene(3);
  EXPECT_TRUE(game.RunUntil([&] { return Scene() == 3; }, 1));
}

TEST_F(GameLoadingManagerTest, TheSoftRestartIsNeverHeldBackAndClearsTheTurn) {
  curtain->LoadingStart(4, 0);
  // Makes sure there is a turn and an input block to clear; otherwise the checks after the reset
  // would pass without proving anything.
  ASSERT_TRUE(ResolutionController::IsSceneChanging());
  ASSERT_TRUE(engine::ui::UIInput::IsBlocked());
  ResetManager::ForceReset();
  EXPECT_FALSE(ResolutionController::IsSceneChanging());
  EXPECT_TRUE(game.RunUntil([&] { return Scene() == 0; }, 1));
  EXPECT_FALSE(engine::ui::UIInput::IsBlocked());
}

TEST_F(GameLoadingManagerTest, ThePetIsAlwaysOneOfTheOwnedKinds) {
  PetManager::Pets.clear();
  // The set comparison at the end works in both directions: a kind outside these three fails it,
  // and so does one of the three that never appears in the twelve changes.
  for (int kind : {0, 15, 28}) PetManager::Create(kind, true);
  std::set<std::string> shown;
  for (int change = 0; change < 12; ++change) {
    // The target is the scene already showing, and the change still has to run in full, with a pet
    // of its own.
    curtain->LoadingStart(3, 0);
    ASSERT_TRUE(curtain->MyPet) << change;
    shown.insert(curtain->MyPet->gameObject()->name());
    // The children are counted a frame after the new pet appears, when the previous one must have
    // left the parent. The new pet is still at scale zero then.
    game.Step();
    EXPECT_EQ(curtain->Tf_PetParent->childCount(), 1) << "the previous pet goes";
    EXPECT_EQ(curtain->MyPet->transform()->localScale().x, 0.0f);
    ASSERT_TRUE(RunChange());
  }
  EXPECT_EQ(shown, (std::set<std::string>{"Pet_00", "Pet_15", "Pet_28"}));
}

TEST_F(GameLoadingManagerTest, AChapterSceneWithoutAPetFactoryStillShowsAPet) {
  // The first change only serves to reach a chapter. The pet that matters is the one made when
  // leaving scene 4, and it has to be there as soon as LoadingStart returns.
  curtain->LoadingStart(4, 0);
  ASSERT_TRUE(RunChange());
  ASSERT_EQ(Scene(), 4);
  curtain->LoadingStart(3, 0);
  ASSERT_TRUE(curtain->MyPet);
  EXPECT_EQ(curtain->MyPet->gameObject()->layer(), engine::Layers::NameToLayer("UI"));
  ASSERT_TRUE(RunChange());
  EXPECT_EQ(Scene(), 3);
}

}  // namespace
