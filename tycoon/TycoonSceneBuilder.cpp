/*
 * Builds a chapter's scene from a JSON description. BuildFromText parses the text, creates the
 * session with its managers, and then hands each top-level key, in the order of the text, to the
 * part function registered for it. The parts share one TycoonSceneParts record: each reads what it
 * needs from there and stores what it made, so a part that uses another part's result depends on
 * key order. Steps that must not depend on that order, such as the fallback camera and the UI
 * layer, run after the last key. Controller classes and parts can be added to the lookup tables
 * before a build.
 */
#include "tycoon/TycoonSceneBuilder.h"

#include <map>
#include <memory>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/OnceLog.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasImage.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "shell/CircleProgressBar.h"
#include "shell/Utilities.h"
#include "tycoon/TycoonCombo.h"
#include "tycoon/TycoonEffectManager.h"
#include "tycoon/TycoonGameGuideManager.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonCustomerSlotBuilder.h"
#include "tycoon/TycoonSceneJson.h"
#include "tycoon/TycoonScreenParts.h"
#include "tycoon/TycoonStationParts.h"
#include "tycoon/chapters/DessertItemController.h"
#include "tycoon/chapters/FoodItemController.h"
#include "tycoon/chapters/GardenPartyItemController.h"
#include "tycoon/chapters/GardenPartyParts.h"
#include "tycoon/chapters/LayeredPlateClasses.h"
#include "tycoon/chapters/PlantsItemController.h"
#include "tycoon/chapters/PlateChapterParts.h"
#include "tycoon/chapters/RepairItemController.h"
#include "tycoon/chapters/RepairSceneParts.h"
#include "tycoon/chapters/SeafoodItemController.h"

namespace {

using engine::OrderedJson;

using namespace tycoon_scene;

// Makes a centred label at the described placement, with font size 32 unless the description gives
// one. The text itself is left for the caller or a manager to set.
engine::TextMesh* Text(const std::string& name, engine::Transform* parent, const OrderedJson& placement) {
  auto* text = Place(name, parent, placement)->AddComponent<engine::TextMesh>();
  text->SetFontSize(ReadFloat(placement, "fontSize", 32));
  text->SetAlignment(engine::TextAlignment::Center);
  return text;
}

// Position, size, depth and far plane come from the description, with the arguments or constants
// as fallbacks. Tag and culling mask are fixed by the caller, so a description cannot change which
// layers a camera sees. The default size of 360 is half the background's default height of 720.
engine::Camera* MakeCamera(const std::string& name, const char* tag, const OrderedJson& value, engine::Vec3 position,
                           int cullingMask, float depth) {
  auto* object = engine::GameObject::Create(name);
  object->SetTag(tag);
  object->transform()->SetPosition(ReadVec3(value, "position", position));
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(ReadFloat(value, "size", 360));
  camera->SetCullingMask(cullingMask);
  camera->SetDepth(ReadFloat(value, "depth", depth));
  // The camera's own value is the fallback, so a description without "far" leaves the far plane
  // unchanged.
  camera->SetFarClipPlane(ReadFloat(value, "far", camera->farClipPlane()));
  return camera;
}

// ---- The parts.

void GameTypePart(const OrderedJson& value, TycoonSceneParts& scene) {
  // A value that is not a string is treated like an unknown name. Both are logged and leave
  // scene.gameType as it was, and the build goes on with the next key.
  const auto type = value.is_string() ? Utilities::EnumUtil<TycoonGameType>::Parse(value.get<std::string>()) : std::nullopt;
  if (!type || *type == TycoonGameType::None) {
    engine::Log::Error(scene.path + ": \"gameType\" names no chapter");
    return;
  }
  scene.gameType = *type;
}

void MainCameraPart(const OrderedJson& value, TycoonSceneParts& scene) {
  // This mask is everything except the UI layer and the UI camera's is that layer alone, so no
  // layer is seen by both cameras.
  scene.mainCamera = MakeCamera("Main Camera", engine::Camera::kMainCameraTag, value, {0, 0, -1000},
                                engine::Layers::kEverything & ~engine::Layers::Mask(engine::Layers::UI), 0);
}

void UICameraPart(const OrderedJson& value, TycoonSceneParts& scene) {
  // Sees just the UI layer, which uiRoot and its children receive at the end of the build. A UI
  // object placed outside uiRoot does not get the layer from that step.
  scene.uiCamera = MakeCamera("UICamera", engine::Camera::kUICameraTag, value, {0, 0, -1500},
                              engine::Layers::Mask(engine::Layers::UI), 1);
}

void BackgroundPart(const OrderedJson& value, TycoonSceneParts& scene) {
  // Hangs from the root rather than uiRoot, so the closing layer step does not move it to the UI
  // layer.
  auto* sprite = Sprite("Background", scene.root->transform(), value, "tycoon_background", {1280, 720});
  auto* animator = sprite->gameObject()->AddComponent<engine::Animator>();
  animator->Initialize(ReadString(value, "animator", "TycoonBackground"));
  scene.session->Background = animator;
}

void PauseButtonPart(const OrderedJson& value, TycoonSceneParts& scene) {
  auto* object = Place("Btn_Pause", scene.uiRoot, value);
  auto* button = object->AddComponent<engine::ui::Button>(ReadString(value, "sprite", "btn_pause"),
                                                           ReadVec2(value, "size", {80, 80}));
  // The tap is bound by text, so the name must stay in step with the session's handler; the
  // compiler does not check it.
  button->SetHandler(scene.session, "PauseButton");
  scene.session->Ps_PauseBtnImg = button;
}

// Fills the score manager's widget fields. The manager already exists because MakeSession runs
// before any part. The widgets hang from Tf_Pivot, not from the panel itself, so moving the pivot
// shifts them together while the described panel position stays as it is.
void GoalPanelPart(const OrderedJson& value, TycoonSceneParts& scene) {
  TycoonGameScoreManager& score = *scene.scoreManager;
  const OrderedJson& widgets = Member(value, "widgets");
  auto* panel = Place("GoalPanel", scene.uiRoot, value);
  score.Tf_Pivot = engine::GameObject::Create("Tf_Pivot", panel->transform())->transform();
  engine::Transform* pivot = score.Tf_Pivot;
  score.Go_DefaultBack = Sprite("Go_DefaultBack", pivot, Member(widgets, "Go_DefaultBack"), "goal_back", {360, 90})->gameObject();
  score.Go_BonusModeBack =
      Sprite("Go_BonusModeBack", pivot, Member(widgets, "Go_BonusModeBack"), "goal_back_bonus", {360, 90})->gameObject();
  score.Go_ClockIcon = Sprite("Go_ClockIcon", pivot, Member(widgets, "Go_ClockIcon"), "icon_clock", {48, 48})->gameObject();
  score.Go_CustomerIcon =
      Sprite("Go_CustomerIcon", pivot, Member(widgets, "Go_CustomerIcon"), "icon_customer", {48, 48})->gameObject();
  score.Text_ClockOrCustomer = Text("Text_ClockOrCustomer", pivot, Member(widgets, "Text_ClockOrCustomer"));
  score.Text_ClockOrCustomer->gameObject()->AddComponent<engine::Animator>()->Initialize(
      ReadString(Member(widgets, "Text_ClockOrCustomer"), "animator", "TycoonLimitWarning"));

  const OrderedJson& icon = Member(widgets, "Ps_ClearIcon");
  score.Ps_ClearIcon = Sprite("Ps_ClearIcon", pivot, icon, "goal_score", {48, 48});
  // A frame is chosen by its place in this list: by default 0 is the score icon, 1 the relay icon
  // and 2 the like icon.
  engine::ui::SpriteAnimation frames{"goal", {"goal_score", "goal_relay", "goal_like"}};
  if (const OrderedJson& listed = Member(icon, "frames"); listed.is_array()) {
    // A listed array replaces the defaults completely and is not merged with them: a list of two
    // names leaves two frames, and an empty list leaves none.
    frames.frames.clear();
    // An entry that is not a string becomes an empty name instead of being dropped, so later
    // frames keep their index: in ["a", 5, "c"], "c" is still frame 2.
    for (const OrderedJson& frame : listed) frames.frames.push_back(frame.is_string() ? frame.get<std::string>() : "");
  }
  score.Ps_ClearIcon->AddAnimation(frames);
  // Must follow AddAnimation, since the animation has to exist before it can be played by index.
  score.Ps_ClearIcon->PlayAnim(0);

  const OrderedJson& bar = Member(widgets, "PgBar_Clear");
  auto* barObject = Place("PgBar_Clear", pivot, bar);
  score.PgBar_Clear = barObject->AddComponent<engine::ui::ProgressBar>(ReadVec2(bar, "size", {200, 20}),
                                                                       ReadString(bar, "sprite", "goal_bar"));
  score.Tf_CashIcon = Sprite("Tf_CashIcon", pivot, Member(widgets, "Tf_CashIcon"), "icon_cash", {48, 48})->transform();
  score.Text_Clear = Text("Text_Clear", pivot, Member(widgets, "Text_Clear"));
  score.Text_BonusMode_Clear = Text("Text_BonusMode_Clear", pivot, Member(widgets, "Text_BonusMode_Clear"));
}

// Builds the combo marks and the ring around them, then gives the finished combo to both the scene
// record and the score manager.
void ComboPart(const OrderedJson& value, TycoonSceneParts& scene) {
  auto* object = Place("Combo", scene.uiRoot, value);
  auto* combo = object->AddComponent<TycoonCombo>();
  const OrderedJson& marks = Member(value, "marks");
  const std::string markSprite = ReadString(value, "markSprite", "combo_mark");
  // Only a warning: the combo and its ring are still built, just without marks.
  if (!marks.is_array() || marks.empty()) engine::Log::Warning(scene.path + ": the combo has no \"marks\"");
  // The array test is repeated here because a JSON object also has a size. A "marks" object with
  // three members would otherwise enter the loop and be indexed by number.
  for (std::size_t i = 0; marks.is_array() && i < marks.size(); ++i) {
    // Each mark is a bare position, so it is wrapped in an object to give Sprite the same shape of
    // placement as other widgets.
    const OrderedJson placement = {{"position", marks[i]}};
    combo->Go_ComboBarItems.push_back(
        Sprite("Go_ComboBarItem" + std::to_string(i + 1), object->transform(), placement, markSprite, {24, 24})->gameObject());
  }
  const OrderedJson& bar = Member(value, "bar");
  auto* barObject = Place("PgBar", object->transform(), bar);
  // The ring, its image and its animator sit on one object. The image and animator are assigned by
  // hand before the ring is handed to the combo.
  auto* ring = barObject->AddComponent<CircleProgressBar>();
  ring->progress = barObject->AddComponent<engine::ui::CanvasImage>(ReadString(bar, "sprite", "combo_ring"),
                                                                     ReadVec2(bar, "size", {80, 80}));
  ring->progress->SetFillMethod(engine::ui::FillMethod::Radial360);
  ring->MyAnimator = barObject->AddComponent<engine::Animator>();
  ring->MyAnimator->Initialize("CircleProgressBar");
  ring->IsShowEndEffect = true;
  combo->PgBar = ring;
  scene.combo = combo;
  scene.scoreManager->comboSystem = combo;
}

// The chapter's station controller classes, by the name a description gives them.
std::map<std::string, TycoonSceneBuilder::ControllerMaker, std::less<>>& ControllerClasses() {
  // A function-local static is created on the first call, so a registration that runs during
  // program start-up finds the table ready whatever the order of other globals. The returned
  // reference is to this one table, and RegisterController writes into it.
  static std::map<std::string, TycoonSceneBuilder::ControllerMaker, std::less<>> classes = {
      {"RepairItemController", [](engine::GameObject* o) -> TycoonItemController* { return o->AddComponent<RepairItemController>(); }},
      {"FoodItemController", [](engine::GameObject* o) -> TycoonItemController* { return o->AddComponent<FoodItemController>(); }},
      {"PlantsItemController", [](engine::GameObject* o) -> TycoonItemController* { return o->AddComponent<PlantsItemController>(); }},
      {"DessertItemController", [](engine::GameObject* o) -> TycoonItemController* { return o->AddComponent<DessertItemController>(); }},
      {"SeafoodItemController", [](engine::GameObject* o) -> TycoonItemController* { return o->AddComponent<SeafoodItemController>(); }},
      {"GardenPartyItemController",
       [](engine::GameObject* o) -> TycoonItemController* { return o->AddComponent<GardenPartyItemController>(); }},
  };
  return classes;
}

// Adds the component only when the name is known; otherwise it returns null and leaves the object
// without a controller.
TycoonItemController* AddController(engine::GameObject* object, const std::string& name) {
  const auto found = ControllerClasses().find(name);
  return found == ControllerClasses().end() ? nullptr : found->second(object);
}

// Creates the chapter's station controller and gives it its tap masks and camera. With "camera":
// "ui" it takes the UI camera as it stands at this moment, so the "uiCamera" key must come before
// "controller"; in the other order the pointer is still null and the main camera is bound at the
// end instead. An unknown class name is logged and leaves the session without a controller from
// this part, while the build continues.
void ControllerPart(const OrderedJson& value, TycoonSceneParts& scene) {
  const std::string name = ReadString(value, "class", "");
  auto* object = engine::GameObject::Create("ItemController", scene.root->transform());
  TycoonItemController* controller = AddController(object, name);
  if (!controller) {
    engine::Log::Error(scene.path + ": \"controller\" names no station controller class ('" + name + "')");
    return;
  }
  // Both layers are looked up by name, so these names must match the layers the stations and
  // finished items are put on, or taps will not find them.
  const int ready = engine::Layers::NameToLayer(ReadString(value, "readyLayer", "TycoonReady"));
  const int complete = engine::Layers::NameToLayer(ReadString(value, "completeLayer", "TycoonComplete"));
  if (ready < 0 || complete < 0) engine::Log::Warning(scene.path + ": the controller names an unknown layer");
  controller->ReadyMask = engine::Layers::Mask(ready);
  controller->CompleteMask = engine::Layers::Mask(complete);
  // "camera": "main" (the default) or "ui"; bound once every part is built.
  controller->myCam = ReadString(value, "camera", "main") == "ui" ? scene.uiCamera : nullptr;
  scene.controller = controller;
  scene.session->controller = controller;
}

void CustomerSlotsPart(const OrderedJson& value, TycoonSceneParts& scene) { TycoonCustomerSlotBuilder::Build(value, scene); }

// Maps a top-level key of the description to the function that builds it. It is created on first
// use, like the controller table, and RegisterPart adds to it. The order of the rows has no effect
// on the build, which follows the order of keys in the description.
std::map<std::string, TycoonSceneBuilder::Part, std::less<>>& Parts() {
  static std::map<std::string, TycoonSceneBuilder::Part, std::less<>> parts = {
      {"gameType", GameTypePart},     {"mainCamera", MainCameraPart}, {"uiCamera", UICameraPart},
      {"background", BackgroundPart}, {"pauseButton", PauseButtonPart}, {"goalPanel", GoalPanelPart},
      {"combo", ComboPart},           {"controller", ControllerPart}, {"customerSlots", CustomerSlotsPart},
      // The effect pool's templates, the booster icons of the opening and the station guide.
      {"effectTemplates", TycoonEffectManager::TemplatesPart},
      {"boosterEffects", TycoonEffectManager::BoosterEffectsPart},
      {"guide", TycoonGameGuideManager::GuidePart},
      {"screen", ScreenPart},         {"failDisplay", FailDisplayPart},
      // The stations and the chapter's tutorial script.
      {"creators", TycoonStationParts::Creators},
      {"cookers", TycoonStationParts::Cookers},
      {"settingPlaces", TycoonStationParts::SettingPlaces},
      {"touchSources", TycoonStationParts::TouchSources},
      {"tutorialManager", TycoonStationParts::TutorialManager},
      // The garden party chapter's own stations.
      {"gardenParty", GardenPartyParts::Build},
  };
  return parts;
}

// The session and its managers, bound to one another.
void MakeSession(TycoonSceneParts& scene) {
  // Creates the objects first and links them afterwards, so no link is copied from a field that is
  // still null. The parts rely on the root, uiRoot, session and managers made here.
  scene.root = engine::GameObject::Create("TycoonGame");
  scene.uiRoot = engine::GameObject::Create("UIRoot", scene.root->transform())->transform();
  // With the root at the origin, this puts the UI 900 units from the UI camera's default place at
  // z -1500.
  scene.uiRoot->SetLocalPosition({0, 0, -600});
  auto* session = engine::GameObject::Create("TycoonGameManager", scene.root->transform());
  scene.session = session->AddComponent<TycoonGameManager>();
  // Gives each manager an object of its own under the session's object, so they belong to the
  // session in the scene tree.
  auto part = [&](const char* name) { return engine::GameObject::Create(name, session->transform()); };
  scene.scoreManager = part("TycoonGameScoreManager")->AddComponent<TycoonGameScoreManager>();
  scene.uiManager = part("TycoonGameUIManager")->AddComponent<TycoonGameUIManager>();
  scene.effectManager = part("TycoonEffectManager")->AddComponent<TycoonEffectManager>();
  scene.receiverSpawner = part("TycoonGameReceiverSpawner")->AddComponent<TycoonGameReceiverSpawner>();
  scene.guideManager = part("TycoonGameGuideManager")->AddComponent<TycoonGameGuideManager>();
  // The score manager and the session point at each other; for the other managers this function
  // sets only the session's pointer.
  scene.scoreManager->gameManager = scene.session;
  scene.session->scoreManager = scene.scoreManager;
  scene.session->uiManager = scene.uiManager;
  scene.session->effectManager = scene.effectManager;
  scene.session->receiverSpawner = scene.receiverSpawner;
  scene.session->guideManager = scene.guideManager;
}

}  // namespace

// Just joins the folder and the name: "Repair" gives "Scenes/Tycoon/Repair". No extension is
// added, so the caller's name must include one if the resource has it.
std::string TycoonSceneBuilder::DescriptionPath(std::string_view name) { return "Scenes/Tycoon/" + std::string(name); }

bool TycoonSceneBuilder::RegisterController(std::string name, ControllerMaker maker) {
  // Adds the name or replaces the maker already held under it, so a built-in class can be
  // overridden. It affects descriptions whose "controller" key is handled after this call.
  ControllerClasses()[std::move(name)] = std::move(maker);
  return true;
}

bool TycoonSceneBuilder::RegisterPart(std::string key, Part part) {
  // Replaces the part already registered under the same key, including a built-in one. The
  // constant true result lets a registration be written as the initialiser of a static variable.
  Parts()[std::move(key)] = std::move(part);
  return true;
}

// Loads the description by name and builds from it. A missing description is logged and creates no
// objects.
void TycoonSceneBuilder::Build(std::string_view name) {
  const std::string path = DescriptionPath(name);
  const auto text = engine::Resources::LoadText(path);
  if (!text) {
    engine::Log::Error("tycoon scene description " + path + " is missing; the scene has no session");
    return;
  }
  // The result can be ignored here because BuildFromText logs its own failure.
  BuildFromText(path, *text);
}

// Returns false only for text that does not parse to a JSON object, and does so before creating
// anything, so no half-built scene is left. True means the description was walked to its end;
// parts may still have logged errors or been skipped.
bool TycoonSceneBuilder::BuildFromText(std::string_view path, std::string_view text) {
  const auto description = engine::json::ParseOrdered(text, path);
  if (!description || !description->is_object()) {
    engine::Log::Error("tycoon scene description " + std::string(path) + " is malformed; the scene has no session");
    return false;
  }
  // The chapter classes are registered before the keys are walked, so the lookups made by the
  // parts can find them.
  LayeredPlateClasses::Register();
  RepairSceneParts::RegisterClasses();
  // The static makes this registration run once in the program, on the first build that gets this
  // far, while the two calls above run on each build.
  static const bool chapterClasses = PlateChapterParts::Register();
  (void)chapterClasses;
  TycoonSceneParts scene;
  scene.path = std::string(path);
  // Must come before the loop: parts use the session, the score manager and uiRoot without testing
  // them for null.
  MakeSession(scene);
  // Lives for one build, so a later build reports its unknown keys again.
  engine::OnceLog unknown;
  // The ordered parser keeps the keys as written, so the author of a description controls the
  // build order.
  for (const auto& [key, value] : description->items()) {
    const auto found = Parts().find(key);
    if (found == Parts().end()) {
      unknown.Warn(key, scene.path + ": unknown key \"" + key + "\" is skipped");
      continue;
    }
    found->second(value, scene);
  }
  // Without a chapter script the stage has the plain tutorial manager.
  if (!scene.tutorialManager)
    scene.tutorialManager =
        engine::GameObject::Create("TycoonGameTutorialManager", scene.session->transform())->AddComponent<TycoonGameTutorialManager>();
  // Done after the loop so that "controller" may stand before "mainCamera" in the description. A
  // camera already bound by "camera": "ui" is kept.
  if (scene.controller && !scene.controller->myCam) scene.controller->myCam = scene.mainCamera;
  // Runs last because it reaches just the objects that hang from uiRoot at this moment. Done
  // earlier, it would miss widgets built by later keys, and the UI camera would not show them.
  scene.uiRoot->gameObject()->SetLayerRecursively(engine::Layers::UI);
  return true;
}
