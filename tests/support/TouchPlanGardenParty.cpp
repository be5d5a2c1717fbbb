// The touch player's plan for the garden party chapter: serves what is ready and wanted, assembles the
// chicken dish an open order asks for (a chop first when no piece is ready) and bakes it, fries and
// plates shrimp with the garnishes an order wants, makes cakes and drinks, and throws burnt food and
// unwanted dishes away. An object is touched again within 0.6 s only to throw its item away: the
// chapter reads any quicker second touch as a discard.
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/chapters/GardenPartyGame_ChickenGarnish1.h"
#include "tycoon/chapters/GardenPartyGame_ChickenRawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_ChickenSettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyGame_RawmaterialProcessor.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlace.h"
#include "tycoon/chapters/GardenPartyGame_SettingPlaceItem.h"
#include "tycoon/chapters/GardenPartyItemController.h"

namespace {

using T = TycoonObjectType;

constexpr double kRetouchGap = 0.6;

// Order texts of this chapter are ten one-digit fields.
bool Field(const std::string& text, std::size_t i) { return text.size() > 2 * i && text[2 * i] == '1'; }
// Field 0 decides first, so a text with both field 0 and field 5 set counts as chicken and not as
// shrimp.
bool IsChicken(const std::string& text) { return Field(text, 0); }
bool IsShrimp(const std::string& text) { return !IsChicken(text) && Field(text, 5); }

// Each call of Next yields at most one object to touch. Only the last touch and a pending discard
// are remembered between calls; the rest is read afresh from the board and the controller.
class GardenPartyPlan : public test::TouchPlan {
 public:
  engine::GameObject* Next(const test::TouchBoard& board) override {
    TycoonGameManager* session = TycoonGameManager::Instance();
    auto* controller = session ? dynamic_cast<GardenPartyItemController*>(session->controller) : nullptr;
    if (!controller) return nullptr;
    now_ = board.time;
    // The second half of a discard comes before anything else and skips Free, which would refuse
    // the same object so soon. The pointer is cleared first, so a discard gets just one extra
    // touch.
    if (discarding_) {
      engine::GameObject* again = discarding_;
      discarding_ = nullptr;
      return Touch(again);
    }
    // Throwing away and serving come before cooking, so finished or burnt food is dealt with
    // before new work starts. A step that returns null passes the turn to the next one.
    if (engine::GameObject* object = Throw(board, *controller)) return object;
    if (engine::GameObject* object = Serve(board, *controller)) return object;
    if (engine::GameObject* object = Chicken(board, *controller)) return object;
    if (engine::GameObject* object = Shrimp(board, *controller)) return object;
    return Made(board, *controller);
  }

 private:
  // Every object Next returns must pass through here, or Free would measure the gap from an older
  // touch.
  engine::GameObject* Touch(engine::GameObject* object) {
    last_ = object;
    lastTime_ = now_;
    return object;
  }
  // Accepts null, so callers can pass a failed Source lookup straight in. An object touched at 5.0
  // is refused at 5.4 and accepted at 5.7. Only the latest object is held back; touching another
  // one ends the wait.
  bool Free(const engine::GameObject* object) const {
    return object && test::TouchBoard::Shown(object) && (object != last_ || now_ - lastTime_ >= kRetouchGap);
  }
  // The first touch still has to respect the gap. discarding_ is set only once that touch is
  // granted, and the following Next call completes the pair.
  engine::GameObject* Discard(engine::GameObject* object) {
    if (!Free(object)) return nullptr;
    discarding_ = object;
    return Touch(object);
  }
  static engine::GameObject* Source(const GardenPartyItemController& controller, T type, int index,
                                    const test::TouchBoard& board) {
    // The index counts for chicken sources only: 0 is the main piece, 1 starts the chopping, 2 is
    // the chopped piece, and 3 to 5 are garnishes 2 to 4. Other types match on type alone.
    for (TycoonGameUserTouchObject* source : board.sources)
      if (source->type == type && (type != T::GARDENPARTY_chicken || source->Index == index)) return source->gameObject();
    (void)controller;
    return nullptr;
  }
  static int WantedCount(const test::TouchBoard& board, bool (*kind)(const std::string&)) {
    int count = 0;
    for (const test::TouchBoard::Order& order : board.orders) count += kind(*order.data) ? 1 : 0;
    return count;
  }

  // Burnt food, and baked dishes no one asks for.
  engine::GameObject* Throw(const test::TouchBoard& board, GardenPartyItemController& controller) {
    for (GardenPartyGame_RawmaterialProcessor* pan : controller.Use_Shrimp_Cookers)
      if (pan->IsExpsure() && pan->level >= 2 && pan->targetItem) return Discard(pan->targetItem->gameObject());
    for (GardenPartyGame_ChickenRawmaterialProcessor* oven : controller.Use_Chicken_Cookers) {
      if (!oven->IsExposure) continue;
      // Level 2 and up is burnt. An unwanted level 1 dish goes when no chicken order is open, or
      // when several ovens hold the same dish: with two alike one is thrown, then HeldBy gives 1
      // and the other may stay while some chicken order is open.
      if (oven->Level >= 2 || (oven->Level == 1 && !board.Wants(oven->Data) && WantedCount(board, IsChicken) == 0) ||
          (oven->Level == 1 && !board.Wants(oven->Data) && HeldBy(controller, oven->Data) > 1))
        return Discard(oven->gameObject());
    }
    return nullptr;
  }
  // Counts ovens still baking as well as done ones, but not burnt ones, since those can no longer
  // fill an order.
  static int HeldBy(const GardenPartyItemController& controller, const std::string& data) {
    int held = 0;
    for (const GardenPartyGame_ChickenRawmaterialProcessor* oven : controller.Use_Chicken_Cookers)
      held += oven->IsExposure && oven->Level <= 1 && oven->Data == data ? 1 : 0;
    return held;
  }

  engine::GameObject* Serve(const test::TouchBoard& board, GardenPartyItemController& controller) {
    for (GardenPartyGame_ChickenRawmaterialProcessor* oven : controller.Use_Chicken_Cookers)
      if (oven->IsExposure && oven->Level == 1 && board.Wants(oven->Data) && Free(oven->gameObject()))
        return Touch(oven->gameObject());
    for (GardenPartyGame_SettingPlace* plate : controller.UseShrimpSettingPlace)
      if (plate->Item && !plate->Item->Data.empty() && board.Wants(plate->Item->Data) && Free(plate->Item->gameObject()))
        return Touch(plate->Item->gameObject());
    for (TycoonGameObjectCreator* creator : {controller.cakeCreator, controller.drinkCreator}) {
      if (!creator) continue;
      for (TycoonGameCreatedObject* item : creator->Items) {
        // Slots can be null, and an item whose collider is missing or disabled is passed over.
        if (!item || !Free(item->gameObject()) || !item->myCollider || !item->myCollider->enabled()) continue;
        const bool cake = item->MyCompleteType == TycoonCompleteItemType::Cake_chapter6;
        if (board.Wants(cake ? "0|0|0|0|0|0|0|0|0|1" : "0|0|0|0|0|0|0|0|1|0")) return Touch(item->gameObject());
      }
    }
    return nullptr;
  }

  // The first open chicken order that no oven is already making.
  const std::string* ChickenTarget(const test::TouchBoard& board, const GardenPartyItemController& controller) const {
    for (const test::TouchBoard::Order& order : board.orders) {
      if (!IsChicken(*order.data)) continue;
      // Earlier orders for the same dish have first claim on the ovens. With two equal orders and
      // one oven holding that dish, the first gives 1 <= 0 and is skipped, the second gives 1 <= 1
      // and becomes the target.
      int same = 0;
      for (const test::TouchBoard::Order& other : board.orders) {
        // Compares addresses, not texts, so the count stops at this very order even when others
        // read the same.
        if (&other == &order) break;
        same += *other.data == *order.data ? 1 : 0;
      }
      if (HeldBy(controller, *order.data) <= same) return order.data;
    }
    return nullptr;
  }

  engine::GameObject* Chicken(const test::TouchBoard& board, GardenPartyItemController& controller) {
    GardenPartyGame_ChickenSettingPlace* plate = controller.chickenSettingPlace;
    if (!plate || !plate->Item) return nullptr;
    auto* item = static_cast<GardenPartyGame_ChickenSettingPlaceItem*>(plate->Item);
    const std::string* target = ChickenTarget(board, controller);
    bool freeOven = false;
    for (const GardenPartyGame_ChickenRawmaterialProcessor* oven : controller.Use_Chicken_Cookers)
      freeOven = freeOven || !oven->IsExposure;
    // A new dish is begun only when an order lacks one and an oven is free to take it.
    if (!plate->SetMain) {
      if (!target || !freeOven) return nullptr;
      engine::GameObject* source = Source(controller, T::GARDENPARTY_chicken, 0, board);
      return Free(source) ? Touch(source) : nullptr;
    }
    // Garnishes the order wants and the plate lacks; a plate nobody wants any more goes in as it is.
    if (target) {
      // flags[g - 1] belongs to text field g; field 0 is the chicken itself, so the loop starts at
      // 1.
      const bool flags[] = {plate->SetGarnish1, plate->SetGarnish2, plate->SetGarnish3, plate->SetGarnish4};
      for (std::size_t g = 1; g <= 4; ++g) {
        if (!Field(*target, g) || flags[g - 1]) continue;
        // Garnish 1 takes two touches: one starts the chopping, another takes the finished piece.
        // While the chopper is busy the method returns null, which leaves the turn to shrimp,
        // cakes and drinks.
        if (g == 1) {
          GardenPartyGame_ChickenGarnish1* chopper = plate->Go_Garnish1;
          if (!chopper) return nullptr;
          if (chopper->IsExistAndReturnObj()) {
            engine::GameObject* spot = Source(controller, T::GARDENPARTY_chicken, 2, board);
            return Free(spot) ? Touch(spot) : nullptr;
          }
          if (chopper->IsChopping()) return nullptr;
          engine::GameObject* chop = Source(controller, T::GARDENPARTY_chicken, 1, board);
          return Free(chop) ? Touch(chop) : nullptr;
        }
        engine::GameObject* source = Source(controller, T::GARDENPARTY_chicken, static_cast<int>(g) + 1, board);
        if (Free(source)) return Touch(source);
        // Garnishes go on strictly in field order, so one that can't be touched yet holds back the
        // later ones.
        return nullptr;
      }
    }
    // Reached when the target's garnishes are all on or no order needs the plate. Touching the
    // item sends it to the oven, so one must be free.
    if (!freeOven || item->Data.empty()) return nullptr;
    return Free(item->gameObject()) ? Touch(item->gameObject()) : nullptr;
  }

  engine::GameObject* Shrimp(const test::TouchBoard& board, GardenPartyItemController& controller) {
    int wanted = WantedCount(board, IsShrimp);
    if (wanted == 0) return nullptr;
    // Garnishes first: the first plate with a shrimp lacking one takes it.
    int plated = 0;
    int emptyPlates = 0;
    for (GardenPartyGame_SettingPlace* plate : controller.UseShrimpSettingPlace) {
      if (!plate->SetRawMaterial) {
        ++emptyPlates;
        continue;
      }
      ++plated;
      const std::string& data = plate->Item->Data;
      // A plate that already matches an order is left for Serve and gets no more garnish.
      if (board.Wants(data)) continue;
      for (const test::TouchBoard::Order& order : board.orders) {
        const std::string& want = *order.data;
        if (!IsShrimp(want)) continue;
        // Garnish 2 is added only after garnish 1, so an order with fields 6 and 7 set takes two
        // separate touches.
        if (Field(want, 6) && !plate->SetGarnish1) {
          engine::GameObject* source = Source(controller, T::GARDENPARTY_garnish1, 0, board);
          if (Free(source)) return Touch(source);
        } else if (Field(want, 7) && plate->SetGarnish1 && !plate->SetGarnish2) {
          engine::GameObject* source = Source(controller, T::GARDENPARTY_garnish2, 0, board);
          if (Free(source)) return Touch(source);
        }
      }
    }
    // A cooked shrimp onto a free plate.
    int frying = 0;
    bool freePan = false;
    for (GardenPartyGame_RawmaterialProcessor* pan : controller.Use_Shrimp_Cookers) {
      if (!pan->IsExpsure()) {
        freePan = true;
        continue;
      }
      // Any occupied pan counts here, whatever its level, because its shrimp still needs a plate
      // or has to be cleared.
      ++frying;
      if (pan->level == 1 && emptyPlates > 0 && pan->targetItem && Free(pan->targetItem->gameObject()))
        return Touch(pan->targetItem->gameObject());
    }
    // Fries no more than the orders need and the empty plates can hold. With 3 wanted, 1 plated, 1
    // frying and 2 empty plates, 2 < 3 and 1 < 2 start another; after that 3 < 3 stops it.
    if (freePan && plated + frying < wanted && frying < emptyPlates) {
      engine::GameObject* source = Source(controller, T::GARDENPARTY_shrimp, 0, board);
      if (Free(source)) return Touch(source);
    }
    return nullptr;
  }

  engine::GameObject* Made(const test::TouchBoard& board, GardenPartyItemController& controller) {
    const struct {
      TycoonGameObjectCreator* creator;
      const char* text;
    } kinds[] = {{controller.cakeCreator, "0|0|0|0|0|0|0|0|0|1"}, {controller.drinkCreator, "0|0|0|0|0|0|0|0|1|0"}};
    for (const auto& kind : kinds) {
      if (!kind.creator || !test::TouchBoard::Shown(kind.creator->gameObject()) || !board.Wants(kind.text)) continue;
      int shown = 0;
      // Counts every active item, even one Serve can't touch yet, so a second is not made while
      // the first is on its way out.
      for (const TycoonGameCreatedObject* item : kind.creator->Items) shown += item && item->gameObject()->activeSelf() ? 1 : 0;
      if (shown > 0 || kind.creator->TryingToCoroutine) continue;
      if (Free(kind.creator->gameObject())) return Touch(kind.creator->gameObject());
    }
    return nullptr;
  }

  double now_ = 0;
  engine::GameObject* last_ = nullptr;
  double lastTime_ = -10;
  // Set by Discard and cleared by the next Next call that finds the chapter's controller. Not
  // owned, like last_.
  engine::GameObject* discarding_ = nullptr;
};

// Registration happens in this object's constructor during static initialisation. Nothing else
// names the object, so this source must be linked in directly for the plan to be found.
const test::TouchPlans::Registrar kGardenParty(TycoonGameType::GardenPartyGame,
                                               [] { return std::unique_ptr<test::TouchPlan>(new GardenPartyPlan); });

}  // namespace
