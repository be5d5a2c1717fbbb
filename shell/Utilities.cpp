/*
 * Backs the shared helpers with the engine's random generator, rounding, text formatting and
 * resource calls. The helpers keep no state of their own, so they can be called in any order.
 * Whole-number results from floats go through RoundToInt, both time-span texts go through
 * SpanText, and the version test compares the number lists that ParseVersion makes of two texts.
 */
#include "shell/Utilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/text/Format.h"
#include "house/CameraManager.h"
#include "shell/Localization.h"

int Utilities::RandomValue(int min, int range) { return engine::Random::Range(min, range); }

float Utilities::RandomValue(float min, float range) { return engine::Random::Range(min, range); }

// The two end values cover half as much of the drawn range as the inner ones: from 0 to 2, a draw
// up to 0.5 gives 0, one from 1.5 gives 2, and everything between gives 1.
int Utilities::RandomRoundToInt(float min, float range) { return RoundToInt(RandomValue(min, range)); }

// A rate of 1 or more succeeds on every draw, a negative one on none.
bool Utilities::SucceedInGamble(float rate) { return rate >= engine::Random::Range(0.0f, 1.0f); }

int Utilities::RoundToInt(float value) { return static_cast<int>(engine::RoundSecondsHalfEven(value)); }

// The lower bound is applied last, so min wins if the bounds are crossed; std::clamp would be
// undefined there.
int Utilities::Clamp(int index, int min, int max) { return std::max(min, std::min(index, max)); }

int Utilities::PowToInt(float f, float p) { return RoundToInt(Pow(f, p)); }

float Utilities::Pow(float f, float p) { return std::pow(f, p); }

std::vector<int> Utilities::NotDuplicateRandomInts(int count, int min, int max) {
  // The inner max keeps the clamp's upper bound from going below its lower one when max is under
  // min; the result is then an empty list. Asking for 10 values from 3 to 7 is cut to 4.
  count = std::clamp(count, 0, std::max(0, max - min));
  std::vector<int> values;
  values.reserve(static_cast<std::size_t>(count));
  // A repeated value is thrown away and drawn again, so this ends only because count fits the
  // range. Drawing nearly the whole range takes many more draws than values.
  while (static_cast<int>(values.size()) < count) {
    const int value = RandomValue(min, max);
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  }
  return values;
}

std::string Utilities::ConvertToTime(int remainSecond, bool showDayLevel, bool showSecondInHourLevel) {
  remainSecond = std::max(remainSecond, 0);
  if (remainSecond >= 86400 && showDayLevel) {
    const int days = remainSecond / 86400;
    // The remainder by 24 leaves the hours beyond the full days: 90000 seconds are 25 hours, shown
    // as 1 day and 1 hour. Minutes and seconds are dropped at this level.
    const int hours = remainSecond / 3600 % 24;
    if (hours == 0) return engine::Format(Localization::Get("Utility_Day"), days);
    return engine::Format(Localization::Get("Utility_Day_Hour"), days, hours);
  }
  const int minutes = remainSecond / 60 % 60;
  const int seconds = remainSecond % 60;
  // Hours are not wrapped here, so with the day level off 90000 seconds read 25:00:00. With it on,
  // 3725 seconds read 01:02:05, or 01:02 without the seconds.
  if (remainSecond >= 3600) {
    const int hours = remainSecond / 3600;
    if (showSecondInHourLevel) return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
    return engine::Format("{0:D2}:{1:D2}", hours, minutes);
  }
  return engine::Format("{0:D2}:{1:D2}", minutes, seconds);
}

// The unit is chosen from the unrounded value and the number is rounded afterwards, halves to
// even: 5400 seconds are 1.5 hours, so the hour text is used with 2.
std::string Utilities::SpanText(double totalSeconds) {
  const double hours = totalSeconds / 3600.0;
  const auto rounded = [](double v) { return static_cast<long long>(engine::RoundSecondsHalfEven(v)); };
  if (hours >= 1) {
    const double days = totalSeconds / 86400.0;
    if (days >= 1) return engine::Format(Localization::Get("Utility_Day"), rounded(days));
    return engine::Format(Localization::Get("Utility_Hour"), rounded(hours));
  }
  const double minutes = totalSeconds / 60.0;
  if (minutes >= 1) return engine::Format(Localization::Get("Utility_Min"), rounded(minutes));
  return engine::Format(Localization::Get("Utility_Sec"), rounded(totalSeconds));
}

std::string Utilities::ConvertToLastTime(engine::DateTime targetTime, engine::DateTime pastTime) {
  return SpanText((targetTime - pastTime).TotalSeconds());
}

std::string Utilities::ConvertToEndTime(engine::DateTime curTime, engine::DateTime endTime) {
  return SpanText((endTime - curTime).TotalSeconds());
}

bool Utilities::CheckingSpecialText(std::string_view txt) {
  static constexpr std::string_view kSpecial = "@~!#$%^&*()=+|\\/:;?\"<>'";
  return txt.find_first_of(kSpecial) != std::string_view::npos;
}

std::string Utilities::RandomNickname() {
  std::string name;
  for (int i = 0; i < 10; ++i) name += engine::Random::RandomLetter();
  return name;
}

namespace {

// Splits at the dots and gives exactly four numbers, or nothing if a part is bad. "1.2" becomes 1,
// 2, 0, 0, while "1", "1..2" and "1.2." are refused.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
  std::vector<int> parts;
  std::size_t pos = 0;
  while (true) {
    const std::size_t dot = text.find('.', pos);
    const std::string_view part = text.substr(pos, dot == std::string_view::npos ? text.size() - pos : dot - pos);
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what refuses "3b".
    // It reports an overflowing number as an error but accepts a minus sign, hence the test for
    // negatives.
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
    parts.push_back(value);
    if (dot == std::string_view::npos) break;
    pos = dot + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  // Padding comes after the count check, which needs the number of parts really written. Equal
  // lengths let "1.2" and "1.2.0" compare as equal.
  parts.resize(4, 0);
  return parts;
}

}  // namespace

bool Utilities::IsHigherVersion(std::string_view version) {
  const auto app = ParseVersion(engine::Application::version);
  const auto asked = ParseVersion(version);
  if (!app || !asked) {
    engine::Log::Warning("IsHigherVersion: not a version: '" + std::string(version) + "' against '" +
                         engine::Application::version + "'");
    return false;
  }
  // Vectors compare element by element from the front as numbers, so 1.10 ranks above 1.9, which a
  // text comparison would reverse.
  return *app >= *asked;
}

std::string Utilities::CharArrayToString(const std::vector<char>& chars) { return std::string(chars.begin(), chars.end()); }

bool Utilities::IsExistInArray(int target, const std::vector<int>* array) {
  return array && std::find(array->begin(), array->end(), target) != array->end();
}

// Being outside the EnumUtil template, this keeps the logging include out of the header.
void Utilities::LogUnknownEnumName(std::string_view name) {
  engine::Log::Error("EnumUtil.Parse: no value named '" + std::string(name) + "'");
}

engine::GameObject* Utilities::CreateInstance(std::string_view path, engine::Transform* parent, bool isActive) {
  engine::GameObject* copy = engine::Resources::Instantiate(path, parent);
  if (copy) copy->SetActive(isActive);
  return copy;
}

// Takes the unsigned angle from the dot product and its side from the sign of the cross product.
// With B at the origin, A at (0, 1) and C at (1, 0), the cross product is -1 and the angle 90, so
// the result is 90; swapping A and C gives 270.
float Utilities::ClockwiseAngleOf3Points(engine::Vec2 A, engine::Vec2 B, engine::Vec2 C) {
  const engine::Vec2 ba = A - B;
  const engine::Vec2 bc = C - B;
  const float cross = ba.x * bc.y - ba.y * bc.x;
  const float s = cross >= 0 ? 1.0f : -1.0f;
  const float lengths = ba.Magnitude() * bc.Magnitude();
  float a = 0;
  // If A or C coincides with B there is no direction to measure, and the angle stays 0 instead of
  // dividing by zero. The clamp keeps a rounding excess such as 1.0000001 from making acos return
  // NaN.
  if (lengths > 1e-12f) a = std::acos(std::clamp((ba.x * bc.x + ba.y * bc.y) / lengths, -1.0f, 1.0f)) * engine::kRad2Deg;
  const float sa = s * a;
  return sa > 0 ? 360.0f - sa : -sa;
}

engine::Vec3 Utilities::GetScreenPosition(engine::Vec3 position) {
  CameraManager* manager = CameraManager::Instance();
  engine::Camera* camera = manager ? manager->MainCamera : nullptr;
  return camera ? camera->WorldToScreenPoint(position) : position;
}

namespace {

using Curve = engine::ParticleSystem::MinMaxCurve;

// Gives a range whatever mode comes in; a constant becomes a range with equal ends, so 2 scaled by
// 1.5 turns into 3 to 3.
Curve ScaledRange(const Curve& curve, float scale) {
  const bool constant = curve.mode == Curve::Mode::Constant;
  const float min = constant ? curve.constant : curve.constantMin;
  const float max = constant ? curve.constant : curve.constantMax;
  return Curve::Range(min * scale, max * scale);
}

}  // namespace

void Utilities::SetResolutionParticle(engine::ParticleSystem* particle, float scale, bool UseDefaultScale) {
  if (!particle) return;
  // A reference, so the scaled values land in the particle system itself. Each call multiplies
  // what is there: scaling by 2 twice gives 4.
  auto& main = particle->main;
  if (main.startSize3D) {
    main.startSizeX = ScaledRange(main.startSizeX, scale);
    main.startSizeY = ScaledRange(main.startSizeY, scale);
    main.startSizeZ = ScaledRange(main.startSizeZ, scale);
  } else if (main.startSize.mode == Curve::Mode::Constant) {
    main.startSize = Curve::Of(main.startSize.constant * scale);
  } else if (main.startSize.mode == Curve::Mode::Curve) {
    main.startSize = ScaledRange(main.startSize, scale);
  }  // a range or two curves stay as they are
  main.startSpeed = ScaledRange(main.startSpeed, scale);
  particle->velocityOverLifetime.x = ScaledRange(particle->velocityOverLifetime.x, scale);
  particle->velocityOverLifetime.y = ScaledRange(particle->velocityOverLifetime.y, scale);
  if (!UseDefaultScale) particle->transform()->SetLocalScale({1, 1, 1});
}
