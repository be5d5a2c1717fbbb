/*
 * Pins down the helper functions for time texts, rounding, names, versions, random draws, angles,
 * screen positions, particles, ordinals and stored JSON. Most tests are tables of inputs and
 * expected results, picked at the borders where a rule changes. The fixture selects the English
 * texts and supplies the harness, whose state the random, camera, log and preference tests depend
 * on. Tests with random results check only what holds for every draw, script the draws, or repeat
 * them from the same seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "engine/Application.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/anim/ParticleSystem.h"
#include "house/CameraManager.h"
#include "shell/IntegerExtensions.h"
#include "shell/JSONParser.h"
#include "shell/Utilities.h"
#include "tests/support/GameHarness.h"

namespace {

// The shipped English table: Utility_Day "{0}d", Utility_Day_Hour "{0}d {1}h", Utility_Hour "{0}h",
// Utility_Min "{0}m", Utility_Sec "{0}s".
class UtilitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Prefs::SetInt("Language", 1); }
  test::GameHarness game_;
};

TEST_F(UtilitiesTest, ConvertToTime) {
  struct Case {
    int seconds;
    bool days, secondsInHours;
    const char* expected;
  };
  // 90061 s is 1 day, 1 hour, 1 minute and 1 second. With days allowed, a span of a day or more
  // shows days and hours, leaving out zero hours ("1d"). Otherwise hours run on past 24 ("25:01"),
  // and the second flag adds the seconds. Below one hour the form is minutes and seconds whatever
  // the flags say, and a negative span counts as zero.
  const Case cases[] = {
      {86400 + 3600 + 61, true, true, "1d 1h"},
      {86400 + 3600 + 61, false, false, "25:01"},
      {86400 + 3600 + 61, false, true, "25:01:01"},
      {86400, true, true, "1d"},
      {86400 * 3 + 59, true, false, "3d"},
      {3599, true, true, "59:59"},
      {3599, false, false, "59:59"},
      {3600, true, true, "01:00:00"},
      {3600, true, false, "01:00"},
      {5, true, true, "00:05"},
      {0, true, true, "00:00"},
      {-30, true, true, "00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utilities::ConvertToTime(c.seconds, c.days, c.secondsInHours), c.expected) << c.seconds;
}

TEST_F(UtilitiesTest, ConvertToLastAndEndTime) {
  const engine::DateTime base(2026, 3, 2, 9, 0, 0);
  struct Case {
    double seconds;
    const char* expected;
  };
  // One unit is chosen by size and the value is then rounded, halves to the even number: 90 s is
  // 1.5 and 150 s is 2.5 minutes, both "2m"; 36 h and 60 h both give "2d". As the unit is fixed
  // before rounding, 3599 s becomes "60m" and not "1h".
  const Case cases[] = {
      {59, "59s"},         {90, "2m"},           {150, "2m"},           {3600 + 40 * 60, "2h"},
      {36 * 3600, "2d"},   {60 * 3600, "2d"},    {3599, "60m"},         {86400 * 7, "7d"},
      {0, "0s"},
  };
  for (const Case& c : cases) {
    // The two functions take the moments in opposite order, the later one first here and last in
    // the next call, and must agree on the text.
    EXPECT_EQ(Utilities::ConvertToLastTime(base.AddSeconds(c.seconds), base), c.expected) << c.seconds;
    EXPECT_EQ(Utilities::ConvertToEndTime(base, base.AddSeconds(c.seconds)), c.expected) << c.seconds;
  }
}

TEST_F(UtilitiesTest, RoundToIntHalvesToEven) {
  // std::round would give 3 for 2.5 and 1 for 0.5, so it can't replace this function. PowToInt
  // goes from 6.25 to 6.
  const std::array<std::pair<float, int>, 9> cases = {
      {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}, {-2.6f, -3}}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(Utilities::RoundToInt(value), expected) << value;
  EXPECT_EQ(Utilities::PowToInt(2.5f, 2), 6);  // 6.25
  EXPECT_FLOAT_EQ(Utilities::Pow(2, 0.5f), 1.41421356f);
}

TEST_F(UtilitiesTest, CheckingSpecialText) {
  // True means that a forbidden character was found. Letters beyond ASCII pass, as do digits,
  // space, underscore, hyphen, dot and comma; an empty name has nothing to object to.
  for (const char* name : {"Quillbit 7", "pet_name", "홍길동", "a-b.c,d", "小猫", ""})
    EXPECT_FALSE(Utilities::CheckingSpecialText(name)) << name;
  for (const char* name : {"hey!", "a@b", "~", "#", "$", "%", "^", "&", "*", "(", ")", "=", "+", "|", "\\", "/", ":",
                           ";", "?", "\"", "<", ">", "'"})
    EXPECT_TRUE(Utilities::CheckingSpecialText(name)) << name;
}

TEST_F(UtilitiesTest, IsHigherVersion) {
  struct Case {
    const char* app;
    const char* asked;
    bool expected;
  };
  // Despite the name, an equal version counts as high enough. Parts compare as numbers, so 10
  // beats 8 in "3.10.0", and a part absent from the app's version does not make it lower: "3.8"
  // satisfies "3.8.0". A request that is not numeric or has a single part gives false.
  const Case cases[] = {
      {"3.8.0", "3.8.0", true}, {"3.10.0", "3.8.0", true}, {"3.7.9", "3.8.0", false}, {"4.0", "3.8.0", true},
      {"3.8", "3.8.0", true},   {"3.8.0.1", "3.8.0", true}, {"3.8.0", "x.y", false},   {"3.8.0", "3", false},
  };
  for (const Case& c : cases) {
    engine::Application::version = c.app;
    EXPECT_EQ(Utilities::IsHigherVersion(c.asked), c.expected) << c.app << " vs " << c.asked;
  }
}

TEST_F(UtilitiesTest, RandomNicknameIsTenLettersFromTheSeed) {
  const std::string first = Utilities::RandomNickname();
  ASSERT_EQ(first.size(), 10u);
  // std::isalpha is undefined for negative values, which a plain char may hold, hence the cast.
  EXPECT_TRUE(std::all_of(first.begin(), first.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }));
  // The reset brings back the state in which the harness began, so the same name comes again; the
  // call after it draws further and differs.
  engine::Random::ResetForTests();
  EXPECT_EQ(Utilities::RandomNickname(), first);
  EXPECT_NE(Utilities::RandomNickname(), first);
}

TEST_F(UtilitiesTest, RandomDrawsAndGamble) {
  // The three calls below use these draws in order. A gamble succeeds when the draw is not above
  // the chance: 1.0 against 1.0 and 0.0 against 0.0 win, 0.5 against 0.49 loses.
  engine::Random::ScriptFloats({1.0f, 0.0f, 0.5f});
  EXPECT_TRUE(Utilities::SucceedInGamble(1.0f));
  EXPECT_TRUE(Utilities::SucceedInGamble(0.0f));  // only a draw of exactly 0
  EXPECT_FALSE(Utilities::SucceedInGamble(0.49f));
  for (int i = 0; i < 200; ++i) {
    // The upper bound is excluded, so 3, 4 and 5 are the possible values.
    const int v = Utilities::RandomValue(3, 6);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 6);
  }
  EXPECT_EQ(Utilities::Clamp(12, 0, 10), 10);
  EXPECT_EQ(Utilities::Clamp(-1, 0, 10), 0);
}

TEST_F(UtilitiesTest, NotDuplicateRandomIntsClampsTheCount) {
  const auto some = Utilities::NotDuplicateRandomInts(3, 0, 10);
  EXPECT_EQ(some.size(), 3u);
  EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 3u);
  const auto all = Utilities::NotDuplicateRandomInts(8, 2, 5);  // only 3 values exist
  // The order is random, so the result is compared as a set. The upper bound 5 is excluded here
  // too, which is why an equal pair of bounds yields nothing.
  EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{2, 3, 4}));
  EXPECT_TRUE(Utilities::NotDuplicateRandomInts(2, 5, 5).empty());
}

TEST_F(UtilitiesTest, ShuffleListIsAPermutationFixedBySeed) {
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> b = a;
  // Equal seeds must give equal orders. The sorted copy below then shows that no element was lost
  // or doubled.
  Utilities::ShuffleList(a, 7);
  Utilities::ShuffleList(b, 7);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(UtilitiesTest, ArraysAndEnumsByName) {
  const std::vector<int> values{3, 5};
  EXPECT_TRUE(Utilities::IsExistInArray(5, &values));
  EXPECT_FALSE(Utilities::IsExistInArray(4, &values));
  // A null array counts as one without the value.
  EXPECT_FALSE(Utilities::IsExistInArray(4, nullptr));
  EXPECT_EQ(Utilities::CharArrayToString({'a', 'b'}), "ab");
}

// Pear is 4 rather than 1, so its value differs from its place in the name table.
enum class Fruit { Apple = 0, Pear = 4 };
// The unnamed parameter only selects the overload by type. Because the function sits in the
// namespace of Fruit, argument-dependent lookup can find it from a template elsewhere.
std::array<std::pair<std::string_view, Fruit>, 2> EnumNames(Fruit) { return {{{"Apple", Fruit::Apple}, {"Pear", Fruit::Pear}}}; }

TEST_F(UtilitiesTest, EnumUtilParsesExactNames) {
  EXPECT_EQ(Utilities::EnumUtil<Fruit>::Parse("Pear"), Fruit::Pear);
  // Case matters. An unknown name gives an empty optional and a log entry with that name, not a
  // default value.
  EXPECT_EQ(Utilities::EnumUtil<Fruit>::Parse("pear"), std::nullopt);
  EXPECT_TRUE(game_.Logged("no value named 'pear'"));
}

TEST_F(UtilitiesTest, ClockwiseAngle) {
  const engine::Vec2 b{0, 0};
  // The middle point is the corner, and the angle is swept clockwise from the first point to the
  // third with y pointing up. Swapping the outer points gives the rest of the circle, 360 - 90 =
  // 270.
  EXPECT_NEAR(Utilities::ClockwiseAngleOf3Points({0, 1}, b, {1, 0}), 90, 1e-3);   // clockwise quarter
  EXPECT_NEAR(Utilities::ClockwiseAngleOf3Points({1, 0}, b, {0, 1}), 270, 1e-3);  // counter-clockwise
  EXPECT_NEAR(Utilities::ClockwiseAngleOf3Points({1, 0}, b, {-1, 0}), 180, 1e-3);  // straight: the sign reads +1
}

TEST_F(UtilitiesTest, ScreenPositionThroughTheHouseCamera) {
  EXPECT_EQ(Utilities::GetScreenPosition({1, 2, 3}), engine::Vec3(1, 2, 3));  // no house camera
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag(engine::Camera::kMainCameraTag);
  // The camera sits on the z axis, so the world origin projects to the middle of the screen.
  // Before the CameraManager exists, the position came back unchanged.
  cameraObject->transform()->SetPosition({0, 0, -100});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(360);
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  const engine::Vec3 centre = Utilities::GetScreenPosition({0, 0, 0});
  EXPECT_NEAR(centre.x, camera->pixelWidth() / 2.0f, 1e-3);
  EXPECT_NEAR(centre.y, camera->pixelHeight() / 2.0f, 1e-3);
  EXPECT_EQ(Utilities::GetScreenPosition({10, 0, 0}), camera->WorldToScreenPoint({10, 0, 0}));
}

TEST_F(UtilitiesTest, SetResolutionParticleScalesSizesAndSpeeds) {
  using Curve = engine::ParticleSystem::MinMaxCurve;
  auto* object = engine::GameObject::Create("Sparkle");
  object->transform()->SetLocalScale({3, 3, 3});
  auto* particle = object->AddComponent<engine::ParticleSystem>();
  particle->main.startSize = Curve::Of(2);
  particle->main.startSpeed = Curve::Range(1, 4);
  particle->velocityOverLifetime.x = Curve::Of(5);
  // Constants and ranges are multiplied by 1.5: size 2 becomes 3, speed 1 to 4 becomes 1.5 to 6.
  // The constant velocity 5 turns into a range with both ends at 7.5. With false as last argument
  // the object's scale goes from 3 back to 1.
  Utilities::SetResolutionParticle(particle, 1.5f, false);
  EXPECT_EQ(particle->main.startSize.mode, Curve::Mode::Constant);
  EXPECT_FLOAT_EQ(particle->main.startSize.constant, 3);
  EXPECT_FLOAT_EQ(particle->main.startSpeed.constantMin, 1.5f);
  EXPECT_FLOAT_EQ(particle->main.startSpeed.constantMax, 6);
  EXPECT_EQ(particle->velocityOverLifetime.x.mode, Curve::Mode::TwoConstants);
  EXPECT_FLOAT_EQ(particle->velocityOverLifetime.x.constantMin, 7.5f);
  EXPECT_FLOAT_EQ(particle->velocityOverLifetime.x.constantMax, 7.5f);
  EXPECT_EQ(object->transform()->localScale(), engine::Vec3(1, 1, 1));

  // A ranged start size stays; 3D sizes become ranges; the object's scale is kept when asked.
  particle->main.startSize = Curve::Range(1, 2);
  particle->main.startSize3D = false;
  object->transform()->SetLocalScale({2, 2, 2});
  Utilities::SetResolutionParticle(particle, 2, true);
  EXPECT_FLOAT_EQ(particle->main.startSize.constantMax, 2);
  EXPECT_EQ(object->transform()->localScale(), engine::Vec3(2, 2, 2));
  particle->main.startSize3D = true;
  particle->main.startSizeX = Curve::Of(1);
  particle->main.startSizeY = Curve::Range(1, 3);
  // The factor 2 turns the constant width 1 into a range from 2, and the height range 1 to 3 gets
  // the upper end 6. Unlike the single start size, a ranged 3D size is scaled.
  Utilities::SetResolutionParticle(particle, 2, true);
  EXPECT_FLOAT_EQ(particle->main.startSizeX.constantMin, 2);
  EXPECT_FLOAT_EQ(particle->main.startSizeY.constantMax, 6);
}

TEST_F(UtilitiesTest, OrdinalSuffixes) {
  // The last digit decides, except that 11, 12 and 13 take "th". That also holds after a hundred:
  // 111 gives "111th" while 101 gives "101st".
  const std::pair<int, const char*> cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                               {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                               {22, "22nd"}, {101, "101st"}, {111, "111th"}, {0, "0th"}};
  for (const auto& [num, expected] : cases) EXPECT_EQ(IntegerExtensions::DisplayWithSuffix(num), expected);
}

TEST_F(UtilitiesTest, JsonParserKeepsAnObjectUnderAKey) {
  JSONParser::setDictionary("Saved", engine::Json{{"a", 1}});
  EXPECT_EQ(JSONParser::getDictionary("Saved"), (engine::Json{{"a", 1}}));
  EXPECT_EQ(JSONParser::getDictionary("Missing"), engine::Json::object());
  // The dictionary is read from the preference string of the same key, so raw strings can be
  // planted here. Malformed text, and valid JSON that is not an object, give the same empty object
  // as a key that was never set, so callers need not tell these cases apart.
  engine::Prefs::SetString("Broken", "{not json");
  EXPECT_EQ(JSONParser::getDictionary("Broken"), engine::Json::object());
  engine::Prefs::SetString("List", "[1,2]");
  EXPECT_EQ(JSONParser::getDictionary("List"), engine::Json::object());
}

}  // namespace
