#pragma once
// Small stateless helpers shared by the whole game: random draws, rounding, time-span texts in the
// player's language, the nickname check and default nicknames, the app-version test, array helpers
// and enumeration parsing by name.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/SeededRandom.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

struct Utilities {
  // Integer draw in [min, range); float draw in [min, range] (the engine's one generator).
  static int RandomValue(int min, int range);
  static float RandomValue(float min, float range);
  static int RandomRoundToInt(float min, float range);
  // True when rate >= a float draw in [0, 1].
  static bool SucceedInGamble(float rate);
  // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
  static int RoundToInt(float value);
  static int Clamp(int index, int min, int max);
  static int PowToInt(float f, float p);
  static float Pow(float f, float p);
  // count distinct integers in [min, max). A count larger than the range is cut to the range, so
  // the draw always ends.
  static std::vector<int> NotDuplicateRandomInts(int count, int min, int max);
  // Shuffles in place with a generator of its own seeded with seed, and returns the list.
  template <typename T>
  static std::vector<T>& ShuffleList(std::vector<T>& list, int seed) {
    engine::SeededRandom random(static_cast<std::uint32_t>(seed));
    const int count = static_cast<int>(list.size());
    for (int index = 0; index + 1 < count; ++index) std::swap(list[index], list[random.Range(index, count)]);
    return list;
  }

  // Countdown text: days and hours, "HH:mm:ss" / "HH:mm" (hours not limited to 24) or "mm:ss".
  // A negative count reads as 0.
  static std::string ConvertToTime(int remainSecond, bool showDayLevel = true, bool showSecondInHourLevel = true);
  // Elapsed text for targetTime - pastTime, in the largest unit that is at least 1.
  static std::string ConvertToLastTime(engine::DateTime targetTime, engine::DateTime pastTime);
  // Time-left text for endTime - curTime, the same ladder.
  static std::string ConvertToEndTime(engine::DateTime curTime, engine::DateTime endTime);

  // True when the text holds '@' or one of ~ ! # $ % ^ & * ( ) = + | \ / : ; ? " < > '.
  static bool CheckingSpecialText(std::string_view txt);
  // Ten letters drawn from a-z and A-Z.
  static std::string RandomNickname();
  // True when the app's version is at least `version` (dotted numbers compared part by part;
  // a missing part counts as 0). False for a text that is not 2 to 4 dotted numbers.
  static bool IsHigherVersion(std::string_view version);
  static std::string CharArrayToString(const std::vector<char>& chars);
  // False for a missing array.
  static bool IsExistInArray(int target, const std::vector<int>* array);

  // Parses an enumeration value by its exact name. The enumeration offers its name table through a
  // free function `EnumNames(T)` returning pairs of (name, value); an unknown name logs and gives
  // nothing.
  template <typename T>
  struct EnumUtil {
    static std::optional<T> Parse(std::string_view s) {
      for (const auto& [name, value] : EnumNames(T{}))
        if (name == s) return value;
      LogUnknownEnumName(s);
      return std::nullopt;
    }
  };

  // A copy of the template at `path` under parent, keeping its local placement, active or not.
  static engine::GameObject* CreateInstance(std::string_view path, engine::Transform* parent, bool isActive);
  // The screen point of a world position as the house camera sees it; the position itself when there
  // is no house camera.
  static engine::Vec3 GetScreenPosition(engine::Vec3 position);
  // The clockwise angle in degrees at B from BA to BC, in [0, 360).
  static float ClockwiseAngleOf3Points(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C);

  // Multiplies a particle system's start sizes, start speed and x/y velocity over lifetime by scale;
  // unless UseDefaultScale the particle object's local scale becomes 1.
  static void SetResolutionParticle(engine::ParticleSystem* particle, float scale, bool UseDefaultScale);

 private:
  static std::string SpanText(double totalSeconds);
  static void LogUnknownEnumName(std::string_view name);
};
