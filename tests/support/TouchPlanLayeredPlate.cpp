// The touch player's plan for the flower pot and seafood chapters: build the plate an open order asks
// for layer by layer (its stations read back from the order text), serve it, fetch the water (drink)
// by starting the processing creator and taking its filled item in time, dress a small plant (rice)
// before serving it dressed. A plate or dressed item is touched twice within the double-touch time only
// to throw it away.
#include <array>
#include <memory>
#include <string>

#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "tycoon/TycoonCompleteItemInfo.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameSettingPlace.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonText.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlace.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

namespace {

using test::TouchBoard;


bool Touchable(const TycoonGameCreatedObject* item) {
  return item && TouchBoard::Shown(item->gameObject()) && (!item->myCollider || item->myCollider->enabled());
}

// A plate order read back from its text: first layer, the three optional layers, the sub layer.
struct Layers {
  int first = -1;
  std::array<bool, 3> optional{};
  int sub = -1;
};

bool ReadPlate(const std::string& text, Layers& layers) {
  std::array<std::string_view, 7> f{};
  if (tycoon_text::SplitInto(text, '|', f) != 7) return false;
  layers.first = tycoon_text::ParseInt(f[0]).value_or(-1);
  if (layers.first < 0) return false;
  for (int i = 0; i < 3; ++i) layers.optional[i] = f[1 + i] == "1";
  layers.sub = tycoon_text::ParseInt(f[4]).value_or(-1);
  return true;
}

class LayeredPlatePlan : public test::TouchPlan {
 public:
  explicit LayeredPlatePlan(const LayeredPlateChapter& chapter) : c_(chapter) {
    processed_ = c_.ProcessedData();
    plain_ = c_.AutoData(false);
    dressed_ = c_.AutoData(true);
  }

  engine::GameObject* Next(const TouchBoard& board) override {
    Bind(board);
    // A chapter tutorial leads the stations itself; they take no touch meanwhile.
    if (const TycoonGameTutorialManager* script = TycoonGameTutorialManager::Instance(); script && script->IsTutorial)
      return nullptr;
    if (engine::GameObject* object = Filled()) return Touched(object, board);
    if (engine::GameObject* object = Plate(board)) return Touched(object, board);
    if (engine::GameObject* object = Processed(board)) return Touched(object, board);
    if (engine::GameObject* object = AutoItems(board)) return Touched(object, board);
    return nullptr;
  }

 private:
  void Bind(const TouchBoard& board) {
    if (board.places.empty() || (plate_ && board.places.front() == plate_)) return;
    plate_ = dynamic_cast<LayeredPlateSettingPlace*>(board.places.front());
    for (engine::GameObject*& station : stations_) station = nullptr;
    for (TycoonGameUserTouchObject* source : board.sources) {
      const TycoonObjectType t = source->type;
      if (t == c_.baseStation) stations_[0] = source->gameObject();
      for (int i = 0; i < 3; ++i) {
        if (t == c_.firstStations[i]) stations_[1 + i] = source->gameObject();
        if (t == c_.optionalStations[i]) stations_[4 + i] = source->gameObject();
      }
      for (int i = 0; i < 2; ++i)
        if (t == c_.subStations[i]) stations_[7 + i] = source->gameObject();
      if (t == c_.dressStation) stations_[9] = source->gameObject();
    }
    processing_ = autoCreator_ = nullptr;
    for (TycoonGameObjectCreator* creator : board.creators) {
      if (creator->myType == c_.processingCreator) processing_ = creator;
      if (creator->myType == c_.autoCreator) autoCreator_ = creator;
    }
    last_ = nullptr;
  }

  // Keeps a serve from becoming the second touch of a throw.
  engine::GameObject* Touched(engine::GameObject* object, const TouchBoard& board) {
    last_ = object;
    lastTime_ = board.time;
    return object;
  }
  bool Rested(const engine::GameObject* object, const TouchBoard& board) const {
    return object != last_ || board.time - lastTime_ > TycoonCompleteItemInfo::DropTouchInterval + 0.1;
  }

  // The plate: serve it when it is wanted, else the next layer of an order it can still become;
  // a plate no open order can become is thrown away.
  engine::GameObject* Plate(const TouchBoard& board) {
    if (!plate_ || !plate_->plateItem() || !TouchBoard::Shown(plate_->gameObject())) return nullptr;
    LayeredPlateSettingPlaceItem& item = *plate_->plateItem();
    engine::GameObject* plateObject = item.gameObject();
    if (!item.Data.empty() && board.Wants(c_.PlateData(item.Data))) return Rested(plateObject, board) ? plateObject : nullptr;
    bool anyPlate = false, becomes = false;
    for (const TouchBoard::Order& order : board.orders) {
      Layers want;
      if (!ReadPlate(*order.data, want)) continue;
      anyPlate = true;
      if (!CanBecome(want)) continue;
      becomes = true;
      if (engine::GameObject* station = NextLayer(want)) return station;
    }
    if (!anyPlate || becomes || !plate_->baseSet) return nullptr;
    // Nothing open can be made of it: two touches in a row throw it away, but never where a throw
    // fails the stage.
    const TycoonGameManager* session = TycoonGameManager::Instance();
    if (session && session->NotUseTrashcanMode()) return nullptr;
    return plateObject;
  }

  bool CanBecome(const Layers& want) const {
    const LayeredPlateSettingPlaceItem& item = *plate_->plateItem();
    if (plate_->firstSet && item.FirstIndex() != want.first) return false;
    for (int i = 0; i < 3; ++i)
      if (plate_->optionalSet[i] && !want.optional[i]) return false;
    if (plate_->subSet && want.sub < 0) return false;
    if (plate_->subSet && want.sub >= 0) {
      // Which wrapping (sauce) is on shows in the plate's text.
      std::array<std::string_view, 5> f{};
      tycoon_text::SplitInto(item.Data, '|', f);
      if (tycoon_text::ParseInt(f[4]).value_or(-1) != want.sub) return false;
    }
    return true;
  }

  engine::GameObject* NextLayer(const Layers& want) const {
    auto open = [](engine::GameObject* station) { return TouchBoard::Shown(station) ? station : nullptr; };
    if (!plate_->baseSet) return open(stations_[0]);
    // The first layer before the rest: the flower pots need it, the dishes do not mind.
    if (!plate_->firstSet) return open(stations_[1 + (want.first == 0 ? 0 : want.first == 1 ? 1 : 2)]);
    for (int i = 0; i < 3; ++i)
      if (want.optional[i] && !plate_->optionalSet[i]) return open(stations_[4 + i]);
    if (want.sub >= 0 && !plate_->subSet) return open(stations_[7 + (want.sub == 0 ? 0 : 1)]);
    return nullptr;
  }

  // A filled water (drink) is taken before it overflows, wanted or not: once one is out the creator
  // fills the next by itself while it has room.
  engine::GameObject* Filled() const {
    if (!processing_ || !TouchBoard::Shown(processing_->gameObject())) return nullptr;
    const bool overTime = processing_->TryingToCoroutine && processing_->creatingLevel == 1 &&
                          processing_->IsValidUserTouch && !processing_->userTouch;
    return overTime ? processing_->gameObject() : nullptr;
  }

  // The water (drink): served when wanted, started when one is wanted and none is out or coming.
  engine::GameObject* Processed(const TouchBoard& board) const {
    if (!processing_ || !TouchBoard::Shown(processing_->gameObject()) || !board.Wants(processed_)) return nullptr;
    bool shown = false;
    for (TycoonGameCreatedObject* item : processing_->Items) {
      if (Touchable(item)) return item->gameObject();
      shown = shown || (item && TouchBoard::Shown(item->gameObject()));
    }
    if (shown || processing_->TryingToCoroutine) return nullptr;  // flying into its slot, or being made
    return processing_->gameObject();
  }

  // Small plants (rice): served plain or dressed as wanted; one is dressed first when needed.
  engine::GameObject* AutoItems(const TouchBoard& board) const {
    if (!autoCreator_ || !TouchBoard::Shown(autoCreator_->gameObject())) return nullptr;
    const bool wantsPlain = board.Wants(plain_), wantsDressed = board.Wants(dressed_);
    bool undressedShown = false;
    for (TycoonGameCreatedObject* item : autoCreator_->Items) {
      if (!Touchable(item) || !Rested(item->gameObject(), board)) continue;
      if (item->IsSetSkin ? wantsDressed : wantsPlain) return item->gameObject();
      if (!item->IsSetSkin) undressedShown = true;
    }
    if (wantsDressed && undressedShown && TouchBoard::Shown(stations_[9])) return stations_[9];
    return nullptr;
  }

  const LayeredPlateChapter& c_;
  std::string processed_, plain_, dressed_;
  LayeredPlateSettingPlace* plate_ = nullptr;
  // The base, three first-layer, three optional-layer and two sub-layer stations, the dressing station.
  std::array<engine::GameObject*, 10> stations_{};
  TycoonGameObjectCreator* processing_ = nullptr;
  TycoonGameObjectCreator* autoCreator_ = nullptr;
  engine::GameObject* last_ = nullptr;
  double lastTime_ = 0;
};

const test::TouchPlans::Registrar kPlants(TycoonGameType::PlantsGame, [] {
  return std::unique_ptr<test::TouchPlan>(new LayeredPlatePlan(LayeredPlateChapter::Plants()));
});
const test::TouchPlans::Registrar kSeafood(TycoonGameType::SeafoodGame, [] {
  return std::unique_ptr<test::TouchPlan>(new LayeredPlatePlan(LayeredPlateChapter::Seafood()));
});

}  // namespace
