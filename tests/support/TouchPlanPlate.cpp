// The touch player's plan for the cooking and dessert chapters: serve a plate a customer wants, hand
// over the drink and the extra, throw burnt food away, top a plate with its side dish when an order
// wants one, move done food onto a bowl, put bowls down when the stage wants them by hand, throw away a
// plate nobody wants when it keeps the side's last place (not where throwing away fails the stage), and
// start a cooker of the side while plates of that side are still owed.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlateCooker.h"
#include "tycoon/chapters/PlateItemController.h"
#include "tycoon/chapters/PlatePlaceItem.h"
#include "tycoon/chapters/PlateServingPlace.h"

namespace {

using test::TouchBoard;

engine::GameObject* ObjectOf(engine::Component* component) { return component ? component->gameObject() : nullptr; }

// The fields of an order text that matter here: the side (0 first), the side dish, drink, extra.
struct PlateOrder {
  int side = 0;
  bool deco = false;
  bool single = false;
};

PlateOrder Read(const std::string& data) {
  PlateOrder order;
  int field = 0;
  int value = 0;
  bool any = false;
  auto end = [&] {
    if (field == 0) order.side = value == 1 ? 0 : 1;
    if (field == 3) order.deco = value > 0;
    if ((field == 4 || field == 5) && value > 0) order.single = true;
    ++field;
    value = 0;
    any = false;
  };
  for (char c : data) {
    if (c == '|') {
      end();
    } else if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      any = true;
    }
  }
  if (any || field > 0) end();
  return order;
}

class PlatePlan : public test::GenericTouchPlan {
 public:
  engine::GameObject* Next(const TouchBoard& board) override {
    TycoonGameManager* session = TycoonGameManager::Instance();
    auto* controller = session ? dynamic_cast<PlateItemController*>(session->controller) : nullptr;
    if (!controller) return GenericTouchPlan::Next(board);
    controller_ = controller;
    const PlateChapterTable& t = controller->chapter();
    // The second touch of a double touch.
    if (engine::GameObject* again = discarding_) {
      discarding_ = nullptr;
      return again;
    }
    if (engine::GameObject* plate = ServePlate(board, t)) return plate;
    if (engine::GameObject* single = ServeCreated(board)) return single;
    if (engine::GameObject* burnt = Burnt()) return burnt;
    int owed[2] = {0, 0};
    for (const TouchBoard::Order& entry : board.orders) {
      const PlateOrder order = Read(*entry.data);
      if (order.single) continue;
      ++owed[order.side];
      if (engine::GameObject* step = Build(order)) return step;
    }
    if (!session->NotUseTrashcanMode())
      if (engine::GameObject* stale = StalePlate(board, t, owed)) return stale;
    return Feed(owed);
  }

 protected:
  const std::string* MadeData(const TycoonGameObjectCreator& creator) const override {
    if (!controller_) return nullptr;
    const PlateChapterTable& t = controller_->chapter();
    if (&creator == controller_->drinkCreator) return &Remember(drink_, t.DrinkData());
    if (&creator == controller_->extraCreator) return &Remember(extra_, t.ExtraData());
    return nullptr;
  }

 private:
  static const std::string& Remember(std::string& slot, const std::string& text) {
    if (slot.empty()) slot = text;
    return slot;
  }

  engine::GameObject* ServePlate(const TouchBoard& board, const PlateChapterTable& t) {
    for (const auto& list : controller_->usePlaces) {
      for (PlateServingPlace* place : list) {
        PlatePlaceItem* item = place->childItem;
        if (!item || item->Data.empty() || !TouchBoard::Shown(ObjectOf(item))) continue;
        plate_ = t.PlateData(item->Data);
        if (board.Wants(plate_)) return ObjectOf(item);
      }
    }
    return nullptr;
  }

  engine::GameObject* Burnt() {
    for (const auto& list : controller_->useCookers) {
      for (PlateCooker* cooker : list) {
        if (!cooker->IsExpsure() || cooker->MaterialLevel() < 2) continue;
        discarding_ = ObjectOf(cooker->targetItem);
        return discarding_;
      }
    }
    return nullptr;
  }

  // A side whose places all hold a main dish while plates of it are owed: one nobody wants goes.
  engine::GameObject* StalePlate(const TouchBoard& board, const PlateChapterTable& t, const int owed[2]) {
    for (int s = 0; s < 2; ++s) {
      if (owed[s] == 0 || controller_->usePlaces[s].empty()) continue;
      PlatePlaceItem* stale = nullptr;
      bool free = false;
      for (PlateServingPlace* place : controller_->usePlaces[s]) {
        if (!place->SetRawMaterial) {
          free = true;
          break;
        }
        plate_ = t.PlateData(place->childItem->Data);
        if (!stale && !board.Wants(plate_)) stale = place->childItem;
      }
      if (free || !stale) continue;
      discarding_ = ObjectOf(stale);
      return discarding_;
    }
    return nullptr;
  }

  engine::GameObject* Source(const engine::GameObject* source) const {
    return TouchBoard::Shown(source) ? const_cast<engine::GameObject*>(source) : nullptr;
  }

  // The next touch towards a plate of the order, if one is possible now.
  engine::GameObject* Build(const PlateOrder& order) {
    const int s = order.side;
    PlateServingPlace* bowlOnly = nullptr;
    bool bowlMissing = false;
    for (PlateServingPlace* place : controller_->usePlaces[s]) {
      if (order.deco && place->SetRawMaterial && !place->SetDecoration)
        if (engine::GameObject* deco = Source(controller_->Go_DecoCreator[s])) return deco;
      if (place->SetBowl && !place->SetRawMaterial && !bowlOnly) bowlOnly = place;
      bowlMissing = bowlMissing || !place->SetBowl;
    }
    if (bowlOnly) {
      for (PlateCooker* cooker : controller_->useCookers[s])
        if (cooker->IsExpsure() && cooker->MaterialLevel() == 1) return ObjectOf(cooker->targetItem);
    } else if (bowlMissing) {
      if (engine::GameObject* bowl = Source(controller_->Go_BowlCreator[s])) return bowl;
    }
    return nullptr;
  }

  // A cooker started for each plate of a side still owed beyond what is cooking or plated.
  engine::GameObject* Feed(const int owed[2]) {
    for (int s = 0; s < 2; ++s) {
      int have = 0;
      bool idle = false;
      for (PlateCooker* cooker : controller_->useCookers[s]) {
        if (cooker->IsExpsure())
          ++have;
        else
          idle = true;
      }
      for (PlateServingPlace* place : controller_->usePlaces[s]) have += place->SetRawMaterial ? 1 : 0;
      if (idle && have < owed[s])
        if (engine::GameObject* source = Source(controller_->Go_MainCreator[s])) return source;
    }
    return nullptr;
  }

  PlateItemController* controller_ = nullptr;
  engine::GameObject* discarding_ = nullptr;
  std::string plate_;
  mutable std::string drink_;
  mutable std::string extra_;
};

std::unique_ptr<test::TouchPlan> MakePlatePlan() { return std::make_unique<PlatePlan>(); }

const test::TouchPlans::Registrar kCook(TycoonGameType::CookGame, MakePlatePlan);
const test::TouchPlans::Registrar kDessert(TycoonGameType::DessertGame, MakePlatePlan);

}  // namespace
