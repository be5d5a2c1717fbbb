// The sounds the build made (tools/sound into the build tree): every clip the game can ask for is in
// the clip table, and every clip of the table has a file that decodes, lasts the table's length, stays
// under -1 dBFS, and, for the music that loops, goes round without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundData.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSounds = app::AudioDevice::SoundFolder();
const fs::path kSource = fs::path(QUILLBIT_RESOURCES_DIR).parent_path();

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<std::string, double> Table() {
  const auto json = nlohmann::json::parse(Read(kSource / "resources/Meta/Audio.json"));
  std::map<std::string, double> clips;
  for (const auto& [name, seconds] : json.at("clips").items()) clips[name] = seconds.get<double>();
  return clips;
}

// Every "Sounds/..." the game's code and data name, as written ("Sounds/dog_big_0{0}" and
// "Sounds/comboSounds/combo_" are filled in at run time).
std::set<std::string> NamedInTheGame() {
  const std::regex literal("\"(Sounds/[A-Za-z0-9_/{}]+)\"");
  std::set<std::string> names;
  for (const char* folder : {"shell", "profile", "backend", "platform", "house", "pets", "story", "tycoon",
                             "tycoon_screens", "shop", "app", "resources"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
      const auto extension = entry.path().extension();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".json")) continue;
      if (entry.path().filename() == "Audio.json") continue;
      const std::string text = Read(entry.path());
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) names.insert((*it)[1]);
    }
  }
  return names;
}

TEST(SoundClips, EveryNameTheGameCanPlayIsInTheTable) {
  const auto table = Table();
  const auto named = NamedInTheGame();
  ASSERT_GT(named.size(), 60u);
  for (const auto& name : named) {
    if (const auto hole = name.find("{0}"); hole != std::string::npos) {
      // The pets' voices: a number from 1 to 3.
      for (const char* n : {"1", "2", "3"}) {
        const std::string filled = name.substr(0, hole) + n + name.substr(hole + 3);
        EXPECT_TRUE(table.count(filled)) << filled << " (from " << name << ")";
      }
    } else if (name.back() == '_') {
      // The combo's steps: a number from 0 to 4.
      for (int n = 0; n < 5; ++n) EXPECT_TRUE(table.count(name + std::to_string(n))) << name << n;
    } else {
      EXPECT_TRUE(table.count(name)) << name;
    }
  }
  // The photo mode's shutters are asked for by name.
  EXPECT_TRUE(named.count("Sounds/camera_Android"));
  EXPECT_TRUE(named.count("Sounds/camera_iOS"));
}

TEST(SoundClips, EveryClipHasAFileOfItsLengthUnderMinusOneDbfsAndTheLoopsJoin) {
  const auto table = Table();
  ASSERT_EQ(table.size(), 85u);
  const double ceiling = 32768.0 * std::pow(10.0, -1.0 / 20.0);
  for (const auto& [name, seconds] : table) {
    SCOPED_TRACE(name);
    const bool music = name.rfind("Sounds/BGM/", 0) == 0;
    const fs::path file = kSounds / (name + (music ? ".ogg" : ".wav"));
    std::string error;
    const auto sound = engine::SoundData::Decode(file, error);
    ASSERT_TRUE(sound) << error;
    EXPECT_NEAR(sound->seconds(), seconds, 0.010);
    EXPECT_EQ(sound->rate, 44100);
    const auto [low, high] = std::minmax_element(sound->samples.begin(), sound->samples.end());
    EXPECT_LT(std::max(-static_cast<double>(*low), static_cast<double>(*high)), ceiling);
    if (!music || seconds < 10) continue;
    // Looping music: the step from the last frame to the first is no bigger than the steps the
    // music itself takes (its 99.9th percentile), so the seam cannot be heard as a click.
    const int channels = sound->channels;
    const std::size_t frames = sound->frames();
    std::vector<int> steps;
    steps.reserve(frames);
    for (std::size_t i = 1; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        steps.push_back(std::abs(sound->samples[i * channels + c] - sound->samples[(i - 1) * channels + c]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
    const int usual = steps[steps.size() * 999 / 1000];
    for (int c = 0; c < channels; ++c)
      EXPECT_LE(std::abs(sound->samples[c] - sound->samples[(frames - 1) * channels + c]), usual) << "channel " << c;
  }
}

TEST(SoundClips, MusicIsDecodedBesideTheGameAndKeptOnlyWhilePlayed) {
  engine::SoundBank bank(kSounds);
  const auto get = [&bank] {
    // A bound on the decoder's thread, not a timing check.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    engine::SoundDataPtr sound;
    while (!(sound = bank.Get("Sounds/BGM/bgm_start")) && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return sound;
  };
  // The first ask only starts the decoder: the frame it comes from does not wait for it.
  EXPECT_FALSE(bank.Get("Sounds/BGM/bgm_start"));
  auto music = get();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->frames(), 110250u);
  EXPECT_EQ(music->channels, 2);
  EXPECT_EQ(bank.Get("Sounds/BGM/bgm_start"), music);
  music.reset();
  EXPECT_FALSE(bank.Get("Sounds/BGM/bgm_start"));  // let go: decoded again when next asked for
  EXPECT_TRUE(get());
  // Effects are there at once and stay.
  const auto click = bank.Get("Sounds/click_common");
  ASSERT_TRUE(click);
  EXPECT_EQ(click->channels, 1);
  EXPECT_EQ(bank.Get("Sounds/click_common"), click);
}

}  // namespace
