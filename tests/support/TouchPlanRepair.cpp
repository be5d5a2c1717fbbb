// The touch player's plan for the repair chapter. From the customers' open orders, least patient
// first, it serves what is ready (a board in a basket, a pot on its slot, a rope), then works on the
// rest: wood onto an idle bench and, once worked, into a basket, then the nail and the screw the
// board needs; one or two colours into the mixer and a touch on the mixer. A colour recipe, once
// begun, is finished. Only broken wood, or a pot nobody wants on a full mixer outside a Drop stage,
// is touched twice in a row: that throws it away.
#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonText.h"
#include "tycoon/Tycoon_Receiver.h"
#include "tycoon/chapters/PaintItem.h"
#include "tycoon/chapters/PaintMixer.h"
#include "tycoon/chapters/RepairGame_RawmaterialProcessor.h"
#include "tycoon/chapters/RepairGame_SettingPlace.h"
#include "tycoon/chapters/RepairGame_SettingPlaceItem.h"
#include "tycoon/chapters/RepairItemController.h"

namespace {

using test::TouchBoard;
using T = TycoonObjectType;

// One order read: the paint colour (-1 for none), the board's parts (0 none, 1 to 3) and the rope.
struct Want {
  int paint = -1;
  int parts = 0;
  bool rope = false;
};

Want Read(const std::string& text) {
  std::array<int, 5> f{-1, 0, 0, 0, 0};
  std::size_t start = 0;
  for (int& field : f) {
    const std::size_t bar = text.find('|', start);
    field = tycoon_text::ParseInt(std::string_view(text).substr(start, bar == std::string::npos ? bar : bar - start))
                .value_or(field);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return {f[0], f[1] > 0 ? 1 + (f[2] > 0) + (f[3] > 0) : 0, f[4] > 0};
}

bool Shown(const engine::Component* component) { return component && TouchBoard::Shown(component->gameObject()); }

bool Touchable(const engine::Component* item) {
  const auto* collider = item ? item->GetComponent<engine::BoxCollider>() : nullptr;
  return Shown(item) && (!collider || collider->enabled());
}

// The colours put in, in order, for a pot colour.
const std::array<int, 2>& Recipe(int colour) {
  static const std::array<std::array<int, 2>, 6> kRecipes = {{{0, -1}, {1, -1}, {2, -1}, {0, 1}, {1, 2}, {0, 2}}};
  return kRecipes[static_cast<std::size_t>(colour)];
}

class RepairPlan : public test::TouchPlan {
 public:
  engine::GameObject* Next(const TouchBoard& board) override {
    Find(board);
    if (!controller_) return nullptr;
    if (discarding_) {
      engine::GameObject* again = discarding_;
      discarding_ = nullptr;
      return again;
    }
    SortOrders(board);
    if (engine::GameObject* object = Serve(board)) return object;
    if (engine::GameObject* object = ThrowAway()) return object;
    if (engine::GameObject* object = Paint(board)) return object;
    return Board(board);
  }

 private:
  // The chapter's objects, once per stage.
  void Find(const TouchBoard& board) {
    TycoonGameManager* session = TycoonGameManager::Instance();
    if (session == session_) return;
    session_ = session;
    controller_ = session ? dynamic_cast<RepairItemController*>(session->controller) : nullptr;
    wood_ = nail_ = screw_ = nullptr;
    colours_.fill(nullptr);
    for (TycoonGameUserTouchObject* source : board.sources) {
      if (source->type == T::REPAIR_wood) wood_ = source->gameObject();
      if (source->type == T::REPAIR_nail) nail_ = source->gameObject();
      if (source->type == T::REPAIR_screw) screw_ = source->gameObject();
      if (source->type == T::REPAIR_paint && source->Index >= 0 && source->Index < 3)
        colours_[static_cast<std::size_t>(source->Index)] = source->gameObject();
    }
    recipe_ = -1;
    discarding_ = nullptr;
  }

  // The open orders, least patient customer first.
  void SortOrders(const TouchBoard& board) {
    count_ = 0;
    for (const TouchBoard::Order& order : board.orders)
      if (count_ < orders_.size()) orders_[count_++] = {&order, Read(*order.data)};
    const auto patience = [&](const Entry& e) {
      return board.customers[static_cast<std::size_t>(e.order->slot)]->PgBar_Wait.Value();
    };
    std::stable_sort(orders_.begin(), orders_.begin() + static_cast<std::ptrdiff_t>(count_),
                     [&](const Entry& a, const Entry& b) { return patience(a) < patience(b); });
  }

  bool Wanted(const std::string& data) const {
    for (std::size_t i = 0; i < count_; ++i)
      if (*orders_[i].order->data == data) return true;
    return false;
  }

  engine::GameObject* Serve(const TouchBoard&) {
    for (RepairGame_SettingPlace* basket : controller_->UseSettingPlace) {
      RepairGame_SettingPlaceItem* board = basket->childItem;
      if (board && !board->Data.empty() && Touchable(board) &&
          Wanted(TycoonGameQuestionData::Chapter1SettingPlaceData(board->Data)))
        return board->gameObject();
    }
    if (PaintMixer* mixer = controller_->mixer)
      for (PaintItem* pot : mixer->Items)
        if (pot && pot->Exposure && Touchable(pot) && Wanted(TycoonGameQuestionData::Chapter1PaintData(pot->Index)))
          return pot->gameObject();
    if (TycoonGameObjectCreator* rope = controller_->auto_creator; Shown(rope) && Wanted(TycoonGameQuestionData::Chapter1RopeData()))
      for (TycoonGameCreatedObject* item : rope->Items)
        if (Touchable(item)) return item->gameObject();
    return nullptr;
  }

  engine::GameObject* Discard(engine::GameObject* item) {
    discarding_ = item;
    return item;
  }

  engine::GameObject* ThrowAway() {
    for (RepairGame_RawmaterialProcessor* bench : controller_->UseFixers)
      if (bench->IsExpsure() && bench->level >= 2 && Touchable(bench->targetItem)) return Discard(bench->targetItem->gameObject());
    PaintMixer* mixer = controller_->mixer;
    if (!Shown(mixer) || mixer->Valid() || session_->NotUseTrashcanMode()) return nullptr;
    for (PaintItem* pot : mixer->Items)
      if (pot && pot->Exposure && Touchable(pot) && !Wanted(TycoonGameQuestionData::Chapter1PaintData(pot->Index)))
        return Discard(pot->gameObject());
    return nullptr;
  }

  engine::GameObject* Paint(const TouchBoard&) {
    PaintMixer* mixer = controller_->mixer;
    if (!Shown(mixer) || mixer->IsMixing) return nullptr;
    if (recipe_ < 0) {
      if (!mixer->Valid()) return nullptr;
      for (std::size_t i = 0; i < count_ && recipe_ < 0; ++i) {
        const int colour = orders_[i].want.paint;
        if (colour < 0 || colour > 5 || PotOut(colour)) continue;
        if (Recipe(colour)[1] >= 0 && mixer->mix_block_value < 2) continue;
        recipe_ = colour;
      }
      if (recipe_ < 0) return nullptr;
    }
    // The next colour of the recipe, or the mixer once the recipe is in.
    const std::array<int, 2>& recipe = Recipe(recipe_);
    const std::size_t in = mixer->ColorIndexes.size();
    if (in < recipe.size() && recipe[in] >= 0) return colours_[static_cast<std::size_t>(recipe[in])];
    recipe_ = -1;
    return mixer->gameObject();
  }

  bool PotOut(int colour) const {
    for (PaintItem* pot : controller_->mixer->Items)
      if (pot && pot->Exposure && pot->Index == colour) return true;
    return false;
  }

  engine::GameObject* Board(const TouchBoard&) {
    // The boards wanted, by their parts; a basket that holds one of them has been served already.
    std::array<int, 4> wanted{};
    for (std::size_t i = 0; i < count_; ++i) ++wanted[static_cast<std::size_t>(orders_[i].want.parts)];
    const int boards = wanted[1] + wanted[2] + wanted[3];
    // A nail goes to the first basket with wood and no nail, a screw to the first with a nail and none.
    RepairGame_SettingPlace* empty = nullptr;
    RepairGame_SettingPlace* forNail = nullptr;
    RepairGame_SettingPlace* forScrew = nullptr;
    RepairGame_SettingPlace* orphan = nullptr;
    int started = 0;
    for (RepairGame_SettingPlace* basket : controller_->UseSettingPlace) {
      if (!basket->SetRawMaterial) {
        if (!empty) empty = basket;
        continue;
      }
      if (!basket->SetNail && !forNail) forNail = basket;
      if (basket->SetNail && !basket->SetScrew && !forScrew) forScrew = basket;
      // Nobody wants it as it is or with more parts.
      const int parts = 1 + basket->SetNail + basket->SetScrew;
      bool useful = false;
      for (int p = parts; p <= 3; ++p) useful = useful || wanted[static_cast<std::size_t>(p)] > 0;
      if (useful)
        ++started;
      else if (!orphan)
        orphan = basket;
    }
    if (forNail && TouchBoard::Shown(nail_) && wanted[2] + wanted[3] > 0) return nail_;
    if (forScrew && TouchBoard::Shown(screw_) && wanted[3] > 0) return screw_;
    // Every basket holds a board nobody wants: throw one away, where that is no failure.
    if (!empty && orphan && orphan->childItem && !session_->NotUseTrashcanMode()) return Discard(orphan->childItem->gameObject());

    int benches = 0;
    bool idle = false;
    for (RepairGame_RawmaterialProcessor* bench : controller_->UseFixers) {
      if (!bench->IsExpsure()) {
        idle = true;
        continue;
      }
      if (bench->level == 1 && empty && Touchable(bench->targetItem)) return bench->targetItem->gameObject();
      if (bench->level <= 1) ++benches;
    }
    if (idle && TouchBoard::Shown(wood_) && started + benches < boards) return wood_;
    return nullptr;
  }

  struct Entry {
    const TouchBoard::Order* order = nullptr;
    Want want;
  };
  std::array<Entry, 16> orders_{};
  std::size_t count_ = 0;
  TycoonGameManager* session_ = nullptr;
  RepairItemController* controller_ = nullptr;
  engine::GameObject* wood_ = nullptr;
  engine::GameObject* nail_ = nullptr;
  engine::GameObject* screw_ = nullptr;
  std::array<engine::GameObject*, 3> colours_{};
  int recipe_ = -1;
  engine::GameObject* discarding_ = nullptr;
};

const test::TouchPlans::Registrar kRepair(TycoonGameType::FixGame,
                                          [] { return std::unique_ptr<test::TouchPlan>(new RepairPlan); });

}  // namespace
