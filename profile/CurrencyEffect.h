#pragma once
// A currency icon that flies from where an amount was earned to that currency's icon in the bar.
// Its crediting Play adds the amount at the call, silently, and lets the bar show the new total only
// when the icon lands.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "profile/CurrencyType.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class Transform;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine

class CurrencyEffect : public engine::Component {
 public:
  static constexpr const char* SkeletonModel = "CurrencyEffect";

  // The end marker: "move" carries the icon to it, and its scale is the icon's during the flight.
  engine::Transform* Tf_End = nullptr;
  bool IsProcessing = false;
  bool IsSet = false;
  engine::SkeletonAnimation* sk_My = nullptr;
  std::function<void()> Callback_Event;
  std::function<void()> Callback_Complete;

  // Once per object: takes the skeleton and listens to its events and completions.
  void Initialize();
  // Ignored once set unless forced.
  void Set(CurrencyType type, bool loopAnimation, bool forceChange);
  void SetSpeed(float rate);
  void SetAnimation(const std::string& animName, bool loop);
  void SetAnimation(int track, const std::string& animName, bool loop);

  // The crediting flight. On an effect that cannot fly now (not set, or still flying) the amount is
  // credited and the landing's change event and endCallback run at once, so no caller waits forever.
  void Play(CurrencyType type, engine::Vec3 start, engine::Vec3 end, float startScale, float endScale, int val,
            bool autoDestroy, std::function<void()> endCallback);
  // The bare flight; false (and nothing done) when the effect is not set or still flying.
  bool Play(engine::Vec3 start, engine::Vec3 end, float startScale, float endScale,
            std::function<void()> callback_event, std::function<void()> callback_complete);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The flight icon's object tree: a skeleton of the flight model with its end marker.
  static engine::GameObject* Build();
  // The same tree as a named child of a template.
  static engine::GameObject* BuildNamed(std::string name, engine::Transform* parent);

 private:
  void Event(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
  void Complete(engine::TrackEntry& entry);
  engine::Routine ScaleRoutine(float duration, float startScale, float endScale);
  void Unsubscribe();

  // A crediting flight cut off mid-air still lets the bar hear of the new total.
  std::function<void()> cutOff_;
  int eventListener_ = 0;
  int completeListener_ = 0;
};
