// The two storage helpers beside photo mode: the folder finder for app data and the image store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/render/Texture2D.h"
#include "house/ImageSaver.h"
#include "house/ValidationPath.h"
#include "sdk/native/JavaWorld.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class ValidationPathTest : public ::testing::Test {
 protected:
  ValidationPathTest() { ValidationPath::Reset(); }
  ~ValidationPathTest() override { ValidationPath::Reset(); }
  fs::path Root() const { return engine::Application::persistentDataPath; }
  fs::path Internal() const { return Root() / "storage/emulated/0/Android/data" / engine::Application::identifier / "files"; }

  test::GameHarness game_{test::GameHarness::Options{false, 1}};
};

TEST_F(ValidationPathTest, OnlyFoldersWhoseParentExistsAreCandidates) {
  // A fresh data folder holds none of the phone's places: only the engine's own folder is left.
  EXPECT_EQ(ValidationPath::Candidates(), std::vector<fs::path>{Root().lexically_normal()});

  // The list is built once.
  fs::create_directories(Root() / "mnt");
  EXPECT_EQ(ValidationPath::Candidates().size(), 1u);

  ValidationPath::Reset();
  EXPECT_EQ(ValidationPath::Candidates(),
            (std::vector<fs::path>{(Root() / "mnt/sdcard").lexically_normal(), Root().lexically_normal()}));
  // Without the apps' view of the internal folder, the system's view of it stands in.
  ValidationPath::Reset();
  const fs::path system = Root() / "data/data" / engine::Application::identifier / "files";
  fs::create_directories(system.parent_path());
  EXPECT_EQ(ValidationPath::Candidates().front(), system);

  ValidationPath::Reset();
  fs::create_directories(Internal().parent_path());
  const auto& all = ValidationPath::Candidates();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.front(), Internal());
  EXPECT_TRUE(fs::is_directory(Internal()));
  EXPECT_TRUE(game_.Logged("creating directory: " + Internal().string()));
}

TEST_F(ValidationPathTest, SavesWhereTheFileIsElseInTheFirstFolderThatTakesIt) {
  fs::create_directories(Internal().parent_path());
  // Already in the engine's folder: written over there.
  fs::create_directories(Root() / "saves");
  std::ofstream(Root() / "saves/old.json") << "old";
  ASSERT_TRUE(ValidationPath::SaveData("saves/old.json", "new"));
  EXPECT_EQ(Read(Root() / "saves/old.json"), "new");
  EXPECT_FALSE(fs::exists(Internal() / "saves/old.json"));

  // New: in the internal folder, with its folders made.
  ASSERT_TRUE(ValidationPath::SaveData("saves/fresh.json", "{}"));
  EXPECT_EQ(Read(Internal() / "saves/fresh.json"), "{}");
  EXPECT_EQ(ValidationPath::GetPersistentFile("saves/fresh.json"), Internal() / "saves/fresh.json");
  EXPECT_EQ(ValidationPath::GetPersistentFile("saves/none.json"), fs::path());

  // A path no candidate can hold (a file where a folder should be) fails everywhere.
  for (const fs::path& folder : ValidationPath::Candidates()) std::ofstream(folder / "blocked") << "x";
  EXPECT_FALSE(ValidationPath::SaveData("blocked/data.json", "{}"));
  EXPECT_TRUE(game_.Logged("couldn't save data to: "));
  EXPECT_TRUE(game_.Logged("couldn't save data to any persistent data path"));
}

TEST(ImageSaverTest, StoresThePictureWithItsDescriptionAndAnswersItsAddress) {
  test::GameHarness game{test::GameHarness::Options{false, 1}};
  engine::Texture2D picture(3, 2, engine::TextureFormat::RGB24);
  picture.SetPixel(2, 1, {0.2f, 0.4f, 0.6f, 1});
  const auto answer = ImageSaver::SaveImageToGallery(picture, "House/Day 1", "My living room");
  ASSERT_TRUE(answer);
  const fs::path stored = fs::path(sdk::native::JavaWorld::Get().SharedStorageRoot()) / "Pictures/House_Day 1.png";
  EXPECT_EQ(*answer, "file://" + stored.string());
  const std::string bytes = Read(stored);
  const auto decoded = engine::Texture2D::DecodePNG(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(engine::Texture2D::Pack(decoded->GetPixel(2, 1)), engine::Texture2D::Pack(picture.GetPixel(2, 1)));
  EXPECT_EQ(Read(fs::path(stored).replace_extension(".txt")), "My living room");
}

}  // namespace
