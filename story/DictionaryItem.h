#pragma once
// One picture cell of a dictionary list: the entry's found or not-found picture, its new mark, its
// name ("???" until found) and, for a pet the house holds, the pet's care cycle: the candy icon while
// cares are open, else a countdown to the next cycle that keeps counting, by the device clock, while
// the cell is disabled or the app is paused.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "story/DictionaryType.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
class ProgressBar;
}  // namespace ui
}  // namespace engine

// The pictures of one family, one per dictionary index; animation 0 is the not-yet-found look, 1
// the found one.
struct DictionaryPictures {
  DictionaryType type = DictionaryType::Pet;
  std::vector<engine::ui::PackedSprite*> Ps_Items;
};

class DictionaryItem : public engine::Component {
 public:
  enum class DecoCurrencyState { On = 0, Off = 1, Invalid = 2 };

  int TargetIndex = -1;
  DictionaryType TargetType = DictionaryType::Pet;
  std::vector<DictionaryPictures> Pictures;
  engine::TextMesh* Text_Name = nullptr;
  engine::GameObject* Go_Alert = nullptr;
  engine::GameObject* Go_DecorationCurrency = nullptr;
  engine::GameObject* Go_DecorationCurrencyProgress = nullptr;
  engine::ui::PackedSprite* Ps_DecorationCurrencyProgressBack = nullptr;
  engine::ui::ProgressBar* PgBar_Decoration = nullptr;
  engine::TextMesh* Text_RemainTime = nullptr;

  bool InvalidDecoCurrencyState = true;
  engine::DateTime sleepStartTime;
  int DecoRemainTime = 0;

  void Initialize(DictionaryType type, int dic_index);
  void Refresh();
  void SetAvailableToDecorationCurrency(bool has);
  void SetActiveDecorationCurrency(DecoCurrencyState state);
  DecoCurrencyState CurrentDecoState() const { return state_; }

  // Touch handlers.
  void OpenDetailPopup();
  void GoToTarget();
  const engine::HandlerTable& Handlers() const override;

  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

  // A cell object with both families' pictures under `parent`.
  static DictionaryItem* Build(engine::Transform* parent, std::string name, engine::Vec3 local);

 private:
  void StartCountdown();
  void StopCountdown();
  // Takes the device seconds since sleepStartTime off the countdown: On when it ran out, else a new
  // countdown from what is left.
  void CatchUp();
  engine::Routine Countdown();

  DecoCurrencyState state_ = DecoCurrencyState::Invalid;
  engine::RoutineHandle countdown_;
  bool firstEnabled_ = false;
  bool sleeping_ = false;
};
