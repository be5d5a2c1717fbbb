// The paint mixer over simulated time on the shipped scene: one colour or two by the player's
// progress, the refusals, the bar through a pause, the instant booster and the end of the game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/CircleProgressBar.h"
#include "tests/tycoon/TycoonRepairChapter.h"
#include "tycoon/TycoonGameMode.h"

namespace {

using namespace repair_test;
using Kind = engine::AudioRecord::Kind;

// Names the animation on track 0 of the mixer's skeleton. With nothing on that track it gives an
// empty string, so a comparison fails as an ordinary mismatch instead of reading through null.
std::string Clip(PaintMixer& mixer) {
  const engine::TrackEntry* current = mixer.Sk_PaintMixer->state().GetCurrent(0);
  return current ? current->animationName() : std::string();
}

TEST(TycoonRepairMixer, ColoursMixingAndPotsOverSimulatedTime) {
  struct Case {
    const char* name;
    int progress;
    std::function<void(Chapter&)> play;
  };
  // Each case plays on a chapter of its own, entered at the progress given. The colour indexes are
  // 0 red, 1 yellow and 2 blue, with the mixed colours from 3 on.
  const std::vector<Case> cases = {
      {"below the mixing stage one colour goes in and makes a primary pot", 45,
       [](Chapter& c) {
         PaintMixer& mixer = c.Mixer();
         // One colour fills the mixer at this progress, so yellow is turned away although it
         // differs from the red already in.
         EXPECT_EQ(mixer.mix_block_value, 1);
         c.Tap("PaintMixer/PaintRed");
         c.Tap("PaintMixer/PaintYellow");
         EXPECT_EQ(mixer.ColorIndexes, std::vector<int>{0}) << "the second colour is refused";
         EXPECT_EQ(mixer.Sk_PaintMixer->skeleton().skinName(), "red");
         EXPECT_EQ(Clip(mixer), "add_color");
         c.Tap("PaintMixer");
         EXPECT_TRUE(mixer.IsMixing);
         EXPECT_EQ(Clip(mixer), "mix_0");
         // The two waits bracket the two-second mixing: at 1.9 s there is no pot yet, at 2.1 s it
         // is out and the mixer is empty again.
         c.kit.Run(1.9);
         EXPECT_FALSE(c.Pot(0).Exposure);
         c.kit.Run(0.2);
         EXPECT_FALSE(mixer.IsMixing);
         ASSERT_TRUE(c.Pot(0).Exposure);
         EXPECT_EQ(c.Pot(0).Index, 0);
         EXPECT_TRUE(mixer.ColorIndexes.empty()) << "the mixer empties for the next";
         EXPECT_EQ(Clip(mixer), "close");
       }},
      {"from the mixing stage two colours make a secondary one, in either order", 53,
       [](Chapter& c) {
         PaintMixer& mixer = c.Mixer();
         EXPECT_EQ(mixer.mix_block_value, 2);
         c.Tap("PaintMixer/PaintYellow");
         c.Tap("PaintMixer/PaintBlue");
         // Yellow (1) with blue (2) merges to 4, the index whose skin is green. The finished pot
         // takes over that same index.
         EXPECT_EQ(mixer.CurIndex(), 4);
         EXPECT_EQ(mixer.Sk_PaintMixer->skeleton().skinName(), "green");
         c.Tap("PaintMixer");
         c.kit.Run(2.6);
         EXPECT_EQ(c.Pot(0).Index, 4);
         c.Tap("PaintMixer/PaintBlue");
         c.Tap("PaintMixer/PaintYellow");
         c.Tap("PaintMixer");
         c.kit.Run(2.6);
         EXPECT_EQ(c.Pot(1).Index, 4) << "blue then yellow is green as well";
         // The mixer was emptied by the second mix, so the first red goes in. The second is
         // refused even though there is room for another colour.
         c.Tap("PaintMixer/PaintRed");
         c.Tap("PaintMixer/PaintRed");
         EXPECT_EQ(mixer.ColorIndexes, std::vector<int>{0}) << "a colour already in is refused";
       }},
      {"nothing goes in while mixing, nor with every pot slot out, and an empty mixer does not start", 60,
       [](Chapter& c) {
         PaintMixer& mixer = c.Mixer();
         c.Tap("PaintMixer");
         EXPECT_FALSE(mixer.IsMixing);
         // Each round mixes one blue pot and leaves it on its slot. The red tapped 0.5 s into the
         // mixing must not join the blue, and the 2 s after it carry the round past the end of the
         // mixing. After the last round no slot is free, which the checks below rely on.
         for (std::size_t pot = 0; pot < mixer.Items.size(); ++pot) {
           c.Tap("PaintMixer/PaintBlue");
           c.Tap("PaintMixer");
           c.kit.Run(0.5);
           c.Tap("PaintMixer/PaintRed");
           EXPECT_EQ(mixer.ColorIndexes, std::vector<int>{2}) << "mixing";
           c.kit.Run(2);
         }
         EXPECT_FALSE(mixer.Valid());
         c.Tap("PaintMixer/PaintRed");
         EXPECT_TRUE(mixer.ColorIndexes.empty()) << "no free slot";
         // A pot delivered frees its slot again.
         c.Pot(1).ReceiveSuccessCallback();
         // The callback is called directly, so no customer has to take the pot. Only slot 1 is
         // freed; the others stay occupied, which is why the next pot can only appear there.
         EXPECT_FALSE(c.Pot(1).gameObject()->activeSelf());
         c.Tap("PaintMixer/PaintRed");
         EXPECT_EQ(mixer.ColorIndexes, std::vector<int>{0});
         c.Tap("PaintMixer");
         c.kit.Run(2.1);
         EXPECT_TRUE(c.Pot(1).Exposure) << "the freed slot gets the next pot";
       }},
      {"a pause stretches the mixing by its length and holds the bar; the loop sound pauses", 60,
       [](Chapter& c) {
         PaintMixer& mixer = c.Mixer();
         engine::AudioRecorder& audio = engine::AudioSystem::Recorder();
         // The recorder is reached through a static call and may already hold earlier sounds.
         // Clearing it makes the counts below cover this mixing alone.
         audio.Clear();
         c.Tap("PaintMixer/PaintRed");
         c.Tap("PaintMixer");
         EXPECT_EQ(audio.Count(Kind::Play, "Sounds/Chapter01/paint_machine_start"), 1u);
         EXPECT_EQ(audio.Count(Kind::Play, "Sounds/Chapter01/paint_machine"), 1u);
         c.kit.Run(1);
         c.kit.session()->ManagerPause(true);
         // One second of the two has passed, so the bar stands near half. The tolerance allows for
         // the length of the simulation steps.
         const float bar = mixer.PgBar_Merge->Value();
         EXPECT_NEAR(bar, 0.5f, 0.05f);
         // Without the pause, 1 + 1.5 s would run past the end of the mixing. A bar that has not
         // moved shows that its clock stands still too.
         c.kit.Run(1.5);
         EXPECT_FLOAT_EQ(mixer.PgBar_Merge->Value(), bar);
         EXPECT_GE(audio.Count(Kind::Pause, "Sounds/Chapter01/paint_machine"), 1u);
         c.kit.session()->ManagerPause(false);
         // Only unpaused time counts: 1 + 0.9 = 1.9 s is still mixing, and 0.2 s more makes 2.1 s
         // and ends it, although 3.6 s have been simulated in all.
         c.kit.Run(0.9);
         EXPECT_TRUE(mixer.IsMixing) << "the paused time is added";
         c.kit.Run(0.2);
         EXPECT_FALSE(mixer.IsMixing);
         EXPECT_TRUE(c.Pot(0).Exposure);
         EXPECT_FALSE(mixer.PgBar_Merge->gameObject()->activeSelf());
       }},
      {"the pot's flight is paused with the stage and it cannot be touched until it lands", 60,
       [](Chapter& c) {
         c.Tap("PaintMixer/PaintRed");
         c.Tap("PaintMixer");
         // Just past the two seconds the pot has left the mixer but has not landed. A longer wait
         // would miss the flight and leave nothing to pause.
         c.kit.Run(2.05);
         ASSERT_TRUE(c.Pot(0).IsMoving());
         c.kit.session()->ManagerPause(true);
         // The position is kept as a copy and compared exactly, since a paused pot must not drift
         // at all. The 0.6 s after the pause are enough for the rest of the flight.
         const engine::Vec3 at = c.Pot(0).transform()->position();
         c.kit.Run(1);
         EXPECT_EQ(c.Pot(0).transform()->position().x, at.x);
         c.kit.session()->ManagerPause(false);
         c.kit.Run(0.6);
         EXPECT_FALSE(c.Pot(0).IsMoving());
         EXPECT_EQ(c.Pot(0).transform()->position().x, c.Mixer().ItemPos[0].x);
       }},
      {"under ImmediatelyCreate the pot is on its slot at once and no loop sound plays", 60,
       [](Chapter& c) {
         // The flag has to be set before the mixer is tapped, because the mixing that tap starts
         // is what it shortens.
         TycoonGameInformation::IsUseImmediatelyCreateItem = true;
         engine::AudioRecorder& audio = engine::AudioSystem::Recorder();
         audio.Clear();
         c.Tap("PaintMixer/PaintRed");
         c.Tap("PaintMixer");
         // A single step replaces the two seconds and the flight. The start sound is still heard,
         // but the loop has no time to fill and is left out.
         c.kit.harness().Step();
         ASSERT_TRUE(c.Pot(0).Exposure);
         EXPECT_FALSE(c.Pot(0).IsMoving());
         EXPECT_EQ(c.Pot(0).transform()->position().x, c.Mixer().ItemPos[0].x);
         EXPECT_EQ(audio.Count(Kind::Play, "Sounds/Chapter01/paint_machine_start"), 1u);
         EXPECT_EQ(audio.Count(Kind::Play, "Sounds/Chapter01/paint_machine"), 0u);
       }},
      {"when the game ends while mixing no pot is made and the contents stay", 60,
       [](Chapter& c) {
         c.Tap("PaintMixer/PaintRed");
         c.Tap("PaintMixer");
         c.kit.Run(1);
         // The game ends one second into the mixing. The 2 s that follow run past the moment a pot
         // would have come out, so its absence is not just a matter of waiting too briefly.
         c.kit.session()->GameEnd(false, false, TycoonGameMode::ScoreMode, 0, 0, 0);
         c.kit.Run(2);
         EXPECT_FALSE(c.Mixer().IsMixing);
         EXPECT_FALSE(c.Pot(0).Exposure);
         EXPECT_EQ(c.Mixer().ColorIndexes, std::vector<int>{0});
       }},
  };
  // A failed ASSERT inside a play function leaves only that function, and the next case still
  // runs. One of the ASSERTs here ends the whole test.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Chapter chapter(Options().Progress(c.progress));
    ASSERT_TRUE(chapter.entered);
    ASSERT_TRUE(chapter.Start());
    c.play(chapter);
  }
}

TEST(TycoonRepairMixer, TheMixingTable) {
  // Rows: the colour in the mixer (-1 empty, then red, yellow, blue, orange); columns: red, yellow, blue added.
  const int table[5][3] = {{0, 1, 2}, {0, 3, 5}, {3, 1, 4}, {5, 4, 2}, {-1, -1, -1}};
  // The row is cur + 1, so that the empty mixer (-1) reads row 0. Yellow (1) plus red (0) reads
  // table[2][0] = 3, orange. A colour added to itself stays as it is, and orange takes nothing
  // further, giving -1.
  for (int cur = -1; cur <= 3; ++cur)
    for (int added = 0; added < 3; ++added)
      EXPECT_EQ(PaintMixer::GetMergeIndex(cur, added), table[cur + 1][added]) << cur << " + " << added;
  EXPECT_EQ(PaintMixer::SkinName(5), "purple");
  EXPECT_EQ(PaintMixer::SkinName(-1), "");
}

TEST(TycoonRepairMixer, APotLookWithoutItsEntryFallsBackToLevelZeroWithOneLogLine) {
  Chapter chapter;
  ASSERT_TRUE(chapter.entered);
  PaintMixer& mixer = chapter.Mixer();
  // Only the entry for look level 0 is left, so any higher look has to fall back to it.
  mixer.levelOfPaintItems.resize(1);
  chapter.kit.harness().ClearLogs();
  // The set-up again with the player's pots at a look the scene lacks.
  UserManager::user->TycoonUpgradeInfo.emplace_back(TycoonGameType::FixGame, TycoonObjectType::REPAIR_paint, 4);
  // The upgrade was added after the chapter had set the mixer up, so it counts only once the
  // set-up runs again. Upgrade level 4 asks for look level 2, which is beyond the single entry
  // left.
  mixer.SetUp();
  EXPECT_TRUE(chapter.kit.harness().Logged("no entry for the pots' look level 2"));
  EXPECT_EQ(mixer.Items, mixer.levelOfPaintItems[0].Items);
}

}  // namespace
