/*
 * Writes a scene description as JSON text and supplies the classes that text names, so that a
 * session can be entered on it. At play a tap reaches the controller, which either starts a
 * station or wraps the touched item in a record and relays it to a customer or to the plate. The
 * plate answers 0, 1 or 2 through a callback, and that number decides whether the item is taken,
 * kept or thrown away. Stations are found by object name, so the names in the JSON, the controller
 * and the tutorial have to agree.
 */
#pragma once
// A test chapter built on the station bases, on the cooking scene: an automatic water creator, a
// processing jug creator, a meat source, one oven and one plate. Its controller routes taps as a
// chapter does and records what each hook saw; its tutorial script leads taps by name. Header-only
// so the benchmark can build the same chapter.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameCreatedObject.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/TycoonGameQuestionData.h"
#include "tycoon/TycoonGameRawmaterial.h"
#include "tycoon/TycoonGameRawmaterialProcessor.h"
#include "tycoon/TycoonGameSettingPlace.h"
#include "tycoon/TycoonGameSettingPlaceItem.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameUserTouchObject.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonStationParts.h"

namespace stations_test {

// The plate stores this text and the tests compare against it, so both must get it from here.
inline std::string MeatBowlData() {
  return TycoonGameQuestionData::Chapter2SettingPlaceData(
      TycoonGameQuestionData::SetChapter2SettingPlaceDefaultData(true, true, true, false));
}
inline std::string WaterData() { return TycoonGameQuestionData::Chapter2WaterData(); }
// The cooked meat's text on its way to the plate: its level decides what the plate answers.
inline std::string MeatData(int level) { return "meat" + std::to_string(level); }

class TestCooker : public TycoonGameRawmaterialProcessor {
 public:
  // One entry for each cooking that ended, true when the food burnt and false when it was taken or
  // stopped at done.
  std::vector<bool> ends;
  int dones = 0;
  int starts = 0;

 protected:
  void ProcessStartListener() override {
    ++starts;
    // The last argument is the highest level the food may reach: with the immunity booster it
    // stops at 1, done, and without it goes on to 2, burnt. The flag is read at each start, so a
    // change does not touch food already cooking.
    ProcessCoroutineStart(TycoonCV::ObjectCreateTime(TycoonObjectType::COOK_meatCreator, -1),
                          TycoonCV::GetOverTime(TycoonObjectType::COOK_meatCreator),
                          TycoonGameInformation::IsUseBrokenImmunityItem ? 1 : 2);
  }
  void ProcessDoneListener() override { ++dones; }
  void ProcessEndListener(bool fail) override {
    ends.push_back(fail);
    if (!fail) return;
    TycoonGameManager* session = TycoonGameManager::Instance();
    // A burn fails the stage only in DontFailMode and while the game runs; otherwise it is just
    // recorded above.
    if (session && session->DontFailMode() && session->IsGame)
      session->GameFail(TycoonGameFailType::Broken, TycoonGameObjectTypeForDrop::Meat_Chapter2);
    // Called whether or not the stage has just failed; the tutorial manager's own guards decide if
    // anything plays.
    if (TycoonGameTutorialManager* tutorial = TycoonGameTutorialManager::Instance())
      tutorial->PlayBrokenTutorial(TycoonGameTutorialManager::BrokenTutorialIndex, transform());
  }
};

// Takes cooked meat onto an empty plate (0), refuses a second piece (1) and raw or burnt meat is of
// no use here (2). A scripted answer replaces the rule.
class TestPlace : public TycoonGameSettingPlace {
 public:
  // -1 leaves the rule in force, while 0, 1 or 2 is given as the answer whatever arrives. A
  // scripted 0 still fills the plate, since the filling depends on the answer and not on the rule.
  int scriptedAnswer = -1;
  std::vector<int> answers;

 protected:
  // Asked before Receive: an item of another type is passed over and never gets an answer. The
  // overload that takes only a type must keep the same rule.
  void CheckValidRelay(const TycoonCompleteItemInfo& info) override {
    _ValidRelay = info.type == TycoonCompleteItemType::RawMaterial_chapter2;
  }
  void CheckValidRelay(TycoonCompleteItemType type) override {
    _ValidRelay = type == TycoonCompleteItemType::RawMaterial_chapter2;
  }
  void ReceiveListener(TycoonCompleteItemType, const std::string& data,
                       const std::function<void(int)>& callback) override {
    int answer = scriptedAnswer;
    // The text is looked at before the plate: "meat0" or "meat2" gives 2 even on a full plate,
    // "meat1" gives 0 on an empty plate and 1 on a full one.
    if (answer < 0) answer = data != MeatData(1) ? 2 : Item->Data.empty() ? 0 : 1;
    if (answer == 0) {
      Item->Data = MeatBowlData();
      Item->gameObject()->SetActive(true);
    }
    // Noted before the callback, which may remove the item's record and free the station it came
    // from.
    answers.push_back(answer);
    callback(answer);
  }
  void InitListener() override { Item->gameObject()->SetActive(false); }
  // Deals with the look alone; with hide false the item stays visible.
  void Callback_ResetAndHideListener(bool hide) override {
    if (hide) Item->gameObject()->SetActive(false);
  }
};

class TestController : public TycoonItemController {
 public:
  // Entries read "kind:name" in the order the taps were handled, and each is written before the
  // tap takes effect.
  std::vector<std::string> hits;
  std::vector<bool> flags;

  // Takes the first station whose name matches exactly and gives null when there is none, so a
  // caller that dereferences the result must be sure the object exists.
  template <typename T>
  static T* Named(const std::string& name) {
    for (T* station : engine::FindObjectsOfType<T>(true))
      if (station->gameObject()->name() == name) return station;
    return nullptr;
  }
  TestCooker* Cooker() const { return cooker_; }
  TestPlace* Place() const { return place_; }

  void InitializeListener(const std::vector<bool>& values) override {
    flags = values;
    for (auto* cooker : engine::FindObjectsOfType<TycoonGameRawmaterialProcessor>(true)) cooker->Initialize();
    for (auto* place : engine::FindObjectsOfType<TycoonGameSettingPlace>(true)) place->Initialize();
    // Looked up once every station is initialised. Only the plainly named pair is kept, so a
    // crowd's "Oven1" or "Plate1" is initialised and paused but never reached by SetCooker.
    cooker_ = Named<TestCooker>("Oven");
    place_ = Named<TestPlace>("Plate");
  }

 protected:
  void TouchedReadyObject(const engine::RaycastHit& hit) override {
    engine::GameObject* object = hit.gameObject();
    hits.push_back("ready:" + object->name());
    // The two checks are independent: a creator starts making an item, a touch source puts its own
    // type on the cooker, and an object with neither leaves just the record in hits.
    if (auto* creator = object->GetComponent<TycoonGameObjectCreator>()) creator->AddItem();
    if (auto* source = object->GetComponent<TycoonGameUserTouchObject>()) SetCooker(source->type);
  }
  void TouchedCompleteObject(const engine::RaycastHit& hit) override {
    engine::GameObject* object = hit.gameObject();
    hits.push_back("complete:" + object->name());
    if (auto* made = object->GetComponent<TycoonGameCreatedObject>()) {
      // Every creator's product is sent with the water text, so the type is what sets a cookie
      // apart from water.
      RelayToReceiver(CreateItemInfo(made->MyCompleteType, WaterData(), object), made);
    } else if (auto* raw = object->GetComponent<TycoonGameRawmaterial>()) {
      // The level is turned into text at the moment of the tap, so meat touched while raw goes out
      // as "meat0" and the plate has no use for it.
      RelayToSettingPlace(CreateItemInfo(TycoonCompleteItemType::RawMaterial_chapter2, MeatData(raw->Level), object), raw);
    } else if (auto* plated = object->GetComponent<TycoonGameSettingPlaceItem>(); plated && !plated->Data.empty()) {
      // An empty plate is noted in hits but not relayed, as there is nothing to hand over.
      RelayToReceiver(CreateItemInfo(TycoonCompleteItemType::SettingItem_chapter2, plated->Data, object), plated);
    }
  }
  void TouchedNormal(const engine::RaycastHit& hit) override { hits.push_back("normal:" + hit.gameObject()->name()); }
  void PauseListener(bool state) override {
    for (auto* creator : engine::FindObjectsOfType<TycoonGameObjectCreator>(true)) creator->Pause(state);
    for (auto* cooker : engine::FindObjectsOfType<TycoonGameRawmaterialProcessor>(true)) cooker->Pause(state);
  }
  void RealyToSettingPlaceListener(TycoonCompleteItemInfo& info, TycoonGameCompleteObjParent* callbackObj) override {
    for (auto* place : engine::FindObjectsOfType<TycoonGameSettingPlace>()) {
      if (!place->ValidRelay(info)) continue;
      // The callback holds the record by pointer, so the record has to live until the answer
      // comes; TestPlace answers before Receive returns.
      TycoonCompleteItemInfo* held = &info;
      place->Receive(info.type, info.data, [this, held, callbackObj](int answer) {
        if (answer == 0) {
          callbackObj->ReceiveSuccessCallback();
          RemoveItemInfo(held);
        } else if (answer == 1) {
          // The record stays in the list after a refusal, ready to be reused when the same item is
          // tapped again.
          callbackObj->ReceiveFailCallback();
        } else if (held->ValidDrop()) {
          // Reached only when ValidDrop agrees. The first useless touch arms the discard and keeps
          // the record, since that record is what remembers the arming; a second touch soon after
          // gets here.
          RemoveItemInfo(held);
          callbackObj->DeleteCallback(TycoonGameObjectTypeForDrop::Meat_Chapter2);
        }
      });
      // Only the first place that accepts the type is asked; its refusal does not pass the item on
      // to another.
      return;
    }
  }
  void SetCookerListener(TycoonObjectType type) override {
    // Other types are ignored, and so is a tap in a chapter built without an "Oven".
    if (type == TycoonObjectType::COOK_meat && cooker_)
      cooker_->Processing(TycoonCV::UpgradeItemSpriteIndex(TycoonObjectType::COOK_meat));
  }

 private:
  TestCooker* cooker_ = nullptr;
  TestPlace* place_ = nullptr;
};

// Its targets call the chapter's operations by name, and each call is recorded.
class TestTutorial : public TycoonGameTutorialManager {
 public:
  static constexpr int Index = 16;
  std::vector<std::string> calls;
  std::vector<int> asked;

  void SetCooker_Meat() {
    calls.push_back("SetCooker_Meat");
    if (auto* controller = TestController::Named<TestController>("ItemController"))
      controller->SetCooker(TycoonObjectType::COOK_meat);
  }
  // The cooked meat onto the plate, as a tap on it would.
  void SendToPlate_Meat() {
    calls.push_back("SendToPlate_Meat");
    auto* controller = TestController::Named<TestController>("ItemController");
    // Null when the controller, the oven or its item is absent; the call has been recorded by then
    // but nothing is relayed.
    TycoonGameRawmaterial* meat = controller && controller->Cooker() ? controller->Cooker()->targetItem : nullptr;
    if (!meat) return;
    controller->RelayToSettingPlace(
        controller->CreateItemInfo(TycoonCompleteItemType::RawMaterial_chapter2, MeatData(meat->Level), meat->gameObject()),
        meat);
  }
  // The names here are the strings SetTutorialData gives its targets, so renaming one side means
  // renaming the other. The table is built on the first call and shared afterwards.
  const engine::HandlerTable& Handlers() const override {
    static const auto table = engine::MakeHandlers<TestTutorial>(
        {{"SetCooker_Meat", &TestTutorial::SetCooker_Meat}, {"SendToPlate_Meat", &TestTutorial::SendToPlate_Meat},
         {"ShowBlockMsg", &TestTutorial::ShowBlockMsg}});
    return table;
  }

 protected:
  void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                       std::vector<engine::Transform*>&) override {
    // Noted before the index is checked, so an empty list proves that a tutorial was turned away
    // before its targets were asked for.
    asked.push_back(tutorialIndex);
    if (tutorialIndex != Index) return;
    // Finds an object through any of its components; an unknown name gives the origin, so the step
    // would point at the middle of the scene.
    auto at = [](const char* name) {
      auto* object = TestController::Named<engine::Component>(name);
      return object ? object->transform()->position() : engine::Vec3{};
    };
    // The stage stands still while a step waits for its tap; the wait after the first tap lets the oven cook.
    bigList.emplace_back(at("MeatSource"), this, "SetCooker_Meat", 4.0f);
    // The 4 s wait of the step before outlasts the oven's 3 s by one, so the meat is at level 1
    // when this step asks for it. Nothing follows this step, so it waits for nothing.
    bigList.emplace_back(at("Oven"), this, "SendToPlate_Meat", 0.0f);
  }
};

inline void RegisterClasses() {
  // The static's initialiser runs on the first call only, so Description can be called many times
  // while each class is registered once.
  static const bool done = [] {
    TycoonSceneBuilder::RegisterController(
        "TestStationsController", [](engine::GameObject* o) -> TycoonItemController* { return o->AddComponent<TestController>(); });
    TycoonSceneClasses<TycoonGameRawmaterialProcessor>::Register<TestCooker>("TestStationsCooker");
    TycoonSceneClasses<TycoonGameSettingPlace>::Register<TestPlace>("TestStationsPlace");
    TycoonSceneClasses<TycoonGameTutorialManager>::Register<TestTutorial>("TestStationsTutorial");
    return true;
  }();
  (void)done;
}

// The balance rows the chapter reads: times in seconds and the creators' caps.
inline const char* kTimeTable =
    "COOK_meatCreator,3,3,3,3,3\nCOOK_waterCreator,2,2,2,2,2\nPLANT_water_creator,2,2,2,2,2\nCOOK_oven,2,2,2,2,2";
// Water may show 2 items although it has three slots, so its cap can be told from its slot count;
// the jug may show 1.
inline const char* kAmountTable = "COOK_waterCreator,2,2,2,2,2\nPLANT_water_creator,1,1,1,1,1\nCOOK_oven,2,2,2,2,2";

// The cooking scene's description with the test chapter's controller and stations; more of each kind
// for the benchmark's crowd, the first of each named plainly.
inline std::string Description(int creators = 3, int cookers = 1, int places = 1) {
  // The description names these classes as text, so they have to be registered before anything
  // builds a scene from it.
  RegisterClasses();
  engine::OrderedJson description =
      *engine::json::ParseOrdered(*engine::Resources::LoadText("Scenes/Tycoon/CookGame"), "CookGame");
  description["controller"] = {{"class", "TestStationsController"}};
  // Index 0 gives "Oven" and index 1 gives "Oven1"; the tests and the tutorial rely on the first
  // having no number.
  auto suffix = [](int i) { return i == 0 ? std::string() : std::to_string(i); };
  // Creators turn over three kinds: automatic water, a processing jug, cookies made by a tap.
  const char* kinds[] = {
      R"({"name": "Water", "isAuto": true, "type": "COOK_waterCreator", "childType": "COOK_water", "completeType": 6,
          "slots": [[-60, -80, -1], [0, -80, -1], [60, -80, -1]]})",
      R"({"name": "Jug", "processing": true, "type": "PLANT_water_creator", "childType": "PLANT_water_aperture",
          "completeType": 19, "destroySound": "Sounds/tap_trash", "trashBar": {"position": [0, 70, -1]},
          "slots": [[0, -80, -1]]})",
      R"({"name": "Cookies", "type": "COOK_oven", "childType": "COOK_cookie", "completeType": 9,
          "slots": [[-30, -80, -1], [30, -80, -1]]})"};
  engine::OrderedJson creatorList = engine::OrderedJson::array();
  for (int i = 0; i < creators; ++i) {
    engine::OrderedJson creator = engine::OrderedJson::parse(kinds[i % 3]);
    creator["name"] = creator["name"].get<std::string>() + suffix(i / 3);
    creator["size"] = {100, 100};
    creator["readyBar"] = {{"position", {0, 70, -1}}};
    creator["item"] = {{"size", {50, 50}}};
    // The remainder picks the column and the quotient the row, each row being shifted a little.
    // For i = 4, the second jug "Jug1", x is -520 + 250 + 30 = -240 and y is 100 - 260 = -160.
    creator["position"] = {-520 + 250 * (i % 3) + 30 * (i / 3), 100 - 260 * (i / 3) , 0};
    creatorList.push_back(creator);
  }
  description["creators"] = creatorList;
  engine::OrderedJson cookerList = engine::OrderedJson::array();
  for (int i = 0; i < cookers; ++i) {
    // The two items are look levels 0 and 1; a higher level falls back to the last of them.
    cookerList.push_back(engine::OrderedJson::parse(R"({"class": "TestStationsCooker", "size": [120, 60],
        "soundPath": "Sounds/star_start", "readyBar": {"position": [0, 80, -1]}, "trashBar": {"position": [0, 80, -1]},
        "completeEffect": {"position": [0, 0, -2]},
        "items": [{"frames": ["meat0_raw", "meat0_done", "meat0_burnt"], "position": [0, 0, -1]},
                  {"frames": ["meat1_raw", "meat1_done", "meat1_burnt"], "position": [0, 0, -1]}]})"));
    cookerList.back()["name"] = "Oven" + suffix(i);
    // Extra ovens step 40 right and 10 down from one another, so a crowd overlaps but no two share
    // a spot.
    cookerList.back()["position"] = {0 + 40 * i, -150 - 10 * i, 0};
  }
  description["cookers"] = cookerList;
  engine::OrderedJson placeList = engine::OrderedJson::array();
  for (int i = 0; i < places; ++i) {
    placeList.push_back(engine::OrderedJson::parse(R"({"class": "TestStationsPlace", "size": [140, 80],
        "item": {"position": [0, 0, -1], "size": [100, 60]}})"));
    placeList.back()["name"] = "Plate" + suffix(i);
    placeList.back()["position"] = {250 + 40 * i, -150 - 10 * i, 0};
  }
  description["settingPlaces"] = placeList;
  // This type is passed to SetCooker when the source is tapped, so it has to be the one
  // SetCookerListener accepts.
  description["touchSources"] = engine::OrderedJson::parse(
      R"([{"name": "MeatSource", "type": "COOK_meat", "position": [500, -150, 0], "size": [80, 80]}])");
  description["tutorialManager"] = engine::OrderedJson::parse(
      R"({"class": "TestStationsTutorial", "warning": {"position": [0, 200, 0], "size": [1280, 720]}})");
  return description.dump();
}

}  // namespace stations_test
