/*
 * Checks how Resources finds text by name: in files under a root folder, or in texts set in
 * memory, which win over a file of the same name. The first test points the root at a temporary
 * folder that it fills and removes itself. The second covers shipped files with in-memory texts
 * and uncovers them again. Both create a GameHarness first, because the in-memory texts belong to
 * its engine and end with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "tests/support/GameHarness.h"

namespace {

TEST(Resources, TextFilesComeBackAsTheirBytesAndMissingOnesAsNothing) {
  test::GameHarness game({.registerScenes = false});
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto root = std::filesystem::temp_directory_path() / ("quillbit_resources_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "TextAssets/Languages");
  {
    // Binary mode keeps the line ending as written on every platform, and the enclosing block
    // closes the stream, so the bytes are on disk before the load.
    std::ofstream out(root / "TextAssets/Languages/English.txt", std::ios::binary);
    // The escape \xBF stops at K because K is not a hex digit. A key starting with A to F would be
    // read as part of it.
    out << "\xEF\xBB\xBFKey = Value\r\n";
  }
  engine::Resources::SetRoot(root);
  const auto text = engine::Resources::LoadText("TextAssets/Languages/English");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "\xEF\xBB\xBFKey = Value\r\n");  // byte-order mark and CRLF kept for the reader
  // The extension may be given or left out.
  EXPECT_TRUE(engine::Resources::HasText("TextAssets/Languages/English.txt"));

  EXPECT_FALSE(engine::Resources::LoadText("TextAssets/Languages/Klingon").has_value());
  EXPECT_TRUE(game.Logged("TextAssets/Languages/Klingon"));
  EXPECT_FALSE(engine::Resources::LoadText("../../etc/passwd").has_value());
  std::filesystem::remove_all(root);
}

TEST(Resources, InMemoryTextsAnswerFirstBesideTheFilesAndGoWithTheirEngine) {
  {
    // The block destroys this harness before the next one is made, so the last check sees a fresh
    // engine.
    test::GameHarness game({.registerScenes = false});
    ASSERT_TRUE(engine::Resources::HasText("Meta/Audio"));
    const auto shipped = engine::Resources::LoadText("Meta/Audio");
    engine::Resources::SetText("Meta/Audio", "{}");
    // No file has this name, so a text set in memory does not need one to replace.
    engine::Resources::SetText("TextAssets/TycoonGameData/999-1", "fixture");
    EXPECT_EQ(engine::Resources::LoadText("Meta/Audio"), std::optional<std::string>("{}"));
    EXPECT_EQ(engine::Resources::LoadText("TextAssets/TycoonGameData/999-1"), std::optional<std::string>("fixture"));
    EXPECT_TRUE(engine::Resources::HasText("TextAssets/TycoonGameData/999-1"));
    EXPECT_TRUE(engine::Resources::HasText("Meta/Animators/CircleProgressBar")) << "the other files stay";
    // Removing the text uncovers the file again; it does not hide the name.
    engine::Resources::RemoveText("Meta/Audio");
    EXPECT_EQ(engine::Resources::LoadText("Meta/Audio"), shipped);
  }
  test::GameHarness next({.registerScenes = false});
  EXPECT_FALSE(engine::Resources::HasText("TextAssets/TycoonGameData/999-1")) << "a new engine starts without them";
}

}  // namespace
