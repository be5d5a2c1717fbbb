#pragma once
// The timed quest's bubble over its furniture in the house: while the wait runs it counts down with a
// bar (a tap opens the wait popup); once the wait is over it shows the finished face (a tap starts the
// quest). It sits at the parking point whenever it must not be seen.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class TextMesh;
namespace ui {
class ProgressBar;
}
}  // namespace engine

class QuestTimer : public engine::Component {
 public:
  static constexpr engine::Vec3 ParkingPoint{20000, 20000, 20000};
  static QuestTimer* Instance();

  engine::GameObject* Go_Timer = nullptr;
  engine::GameObject* Go_Complete = nullptr;
  engine::TextMesh* Text_Timer = nullptr;
  engine::ui::ProgressBar* Pg_Bar = nullptr;
  float fullTime = 0;
  bool IsInit = false;
  engine::Vec3 MyPos = ParkingPoint;

  void Reset();
  // Ignored while initialised: Reset comes first.
  void Initialize(int remainTime, engine::Vec3 targetPos);
  // true parks the bubble, false brings it back to where it stands.
  void Hide(bool state);
  void TimerDelegate(int doingTime);
  void TimerEndDelegate();

  void OnEnable() override;
  void OnDisable() override;

  // The bubble with its two faces, whose buttons call the runner's handlers on `runner`.
  static QuestTimer* Build(engine::Component* runner);

 private:
  engine::Event<int>::Id tick_ = 0;
  engine::Event<>::Id end_ = 0;
  bool subscribed_ = false;
  static engine::Ref<QuestTimer> cache_;
};
