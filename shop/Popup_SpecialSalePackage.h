#pragma once
// The pet package of a running purchase event (Reindeer, Fox or Ostrich): the pet, its candy, the
// price and a countdown to the event's end.
#include <functional>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "shell/PopupManager.h"
#include "shop/QuillbitPurchaseEventType.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine

class Popup_SpecialSalePackage : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_SpecialSalePackage";

  engine::TextMesh* Text_CandyCount = nullptr;
  engine::TextMesh* Text_Price = nullptr;
  engine::TextMesh* Text_Timer = nullptr;
  engine::TextMesh* Text_Name = nullptr;
  engine::Transform* Tf_PetPivot = nullptr;
  QuillbitPurchaseEventType MyEvtType = QuillbitPurchaseEventType::Reindeer;
  std::function<void()> _DieCallback;

  // Packages 7, 8, 9 for the three events; -1 for anything else.
  int PackageIndex() const;
  int PetIndex() const;

  void Initialize(QuillbitPurchaseEventType type, engine::DateTime start, engine::DateTime end,
                  std::function<void()> DieCallback);
  void Buy();
  void PurchaseCallback(bool success);
  void DieActions();
  void Exit();
  void DieListener() override;
  void OnApplicationPause(bool paused) override;
  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine Countdown(engine::DateTime end);
};
