// Scene 8's objects: the board's art and layout, bound to the manager as the scene file binds them.
#include <array>
#include <string>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/FurnitureSkinItemType.h"
#include "profile/CurrencyEffect.h"
#include "shell/FadeAndChangeText.h"
#include "shell/FlatSceneCamera.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/TextMeshProTimer.h"
#include "shop/LiveOpsCharacterManager.h"
#include "shop/LiveOpsDailyRewardProgressItem.h"
#include "shop/LiveOpsData.h"
#include "shop/LiveOpsManager.h"
#include "shop/LiveOpsRewardItem.h"
#include "shop/LiveOpsSuccessEffect.h"

namespace {

// The path climbs to the right, turns back at spots 3 and 4, and turns once more to the last.
constexpr std::array<engine::Vec3, LiveOpsData::BoardSpotCount> kSpots = {{
    {-470, -235, 0}, {-300, -205, 0}, {-130, -165, 0}, {-210, -40, 0}, {-400, 30, 0}, {-240, 140, 0}}};
// The board's centre, shared by Go_Board and the fireworks. At 560 wide the board spans x 20 to
// 580, which keeps it clear of the path: the rightmost spot, at -130 and 120 wide, ends at -70.
constexpr float kBoardX = 300;

// The position is relative to the parent, so whatever hangs below Go_Board is laid out around the
// board's own centre and moves with it.
engine::GameObject* Group(engine::Transform* parent, std::string name, engine::Vec3 local) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

// Each sprite gets an object of its own. The component is returned, and callers that need to
// switch the object on and off take its gameObject().
engine::ui::PackedSprite* Sprite(engine::Transform* parent, std::string name, engine::Vec3 local, const char* sprite,
                                 engine::Vec2 size) {
  return Group(parent, std::move(name), local)->AddComponent<engine::ui::PackedSprite>(sprite, size);
}

// A packed sprite whose frames (0, 1, ...) are the given sprite names.
engine::ui::PackedSprite* Frames(engine::Transform* parent, std::string name, engine::Vec3 local,
                                 std::initializer_list<const char*> frames, engine::Vec2 size) {
  // The first name also serves as the starting sprite, so the list must hold at least one entry.
  auto* sprite = Sprite(parent, std::move(name), local, *frames.begin(), size);
  engine::ui::SpriteAnimation look{"look", {}};
  for (const char* frame : frames) look.frames.emplace_back(frame);
  sprite->AddAnimation(std::move(look));
  sprite->PlayAnim(0);
  return sprite;
}

// All sizes follow from size. At 160 the icon scale is 1.6 and the pet pivot's is 1; at 70 they
// are 0.7 and 0.4375. SetReward later gives the pet a scale of 160 under that pivot, so its
// combined scale comes out equal to size.
LiveOpsRewardItem* Reward(engine::Transform* parent, std::string name, engine::Vec3 local, float size, bool withTexts) {
  auto* root = Group(parent, std::move(name), local);
  auto* item = root->AddComponent<LiveOpsRewardItem>();
  engine::Transform* tf = root->transform();
  // Go_Normal and Go_Furniture lie on the same spot, because SetReward shows one and hides the
  // other.
  item->Go_Normal = Group(tf, "Go_Normal", {0, 0, 0});
  auto* icon = Group(item->Go_Normal->transform(), "Sk_NormalReward", {0, 0, -1});
  item->Sk_NormalReward = icon->AddComponent<engine::SkeletonAnimation>();
  item->Sk_NormalReward->Initialize("CurrencyEffect");
  icon->transform()->SetLocalScale({size / 100, size / 100, 1});
  item->Text_NormalRewardCount =
      PopupTemplates::Text(item->Go_Normal->transform(), "Text_NormalRewardCount", {0, -size * 0.45f, -2}, size * 0.25f, {}, true);
  item->Tf_PetPivot = Group(item->Go_Normal->transform(), "Tf_PetPivot", {0, -size * 0.35f, -1})->transform();
  item->Tf_PetPivot->SetLocalScale({size / 160, size / 160, 1});
  item->Go_Furniture = Group(tf, "Go_Furniture", {0, 0, 0});
  // One icon set per furniture type; the frames are the type's skins.
  for (int type = 1; type < FurnitureSkinItemTypeCount; ++type) {
    const std::string typeName(FurnitureSkinItemTypeName(static_cast<FurnitureSkinItemType>(type)));
    auto* sprite = Sprite(item->Go_Furniture->transform(), "Ps_" + typeName, {0, 0, -1}, "", {size, size});
    engine::ui::SpriteAnimation look{"look", {}};
    // The frame number has to equal the skin number, since SetReward hands val2 straight to
    // SetFrame. The six frames cover skins 0 to 5.
    for (int skin = 0; skin < 6; ++skin) look.frames.emplace_back("skin_" + typeName + "_" + std::to_string(skin));
    sprite->AddAnimation(std::move(look));
    sprite->PlayAnim(0);
    // Hidden until SetReward finds the entry whose type matches; otherwise the icons of all types
    // would be stacked on each other.
    sprite->gameObject()->SetActive(false);
    item->Skin_Furnitures.push_back({static_cast<FurnitureSkinItemType>(type), sprite});
  }
  // The small day items pass false and have no name line; SetReward checks Text_Furniture before
  // writing to it.
  if (withTexts)
    item->Text_Furniture = PopupTemplates::Text(item->Go_Furniture->transform(), "Text_Furniture", {0, -size * 0.6f, -2}, 24, {}, true);
  return item;
}

// The system is stopped as soon as it is set up, so building the scene starts no effect. A looping
// one runs in cycles of 5 seconds, a single burst lasts 1.5.
engine::ParticleSystem* Particles(engine::Transform* parent, const char* name, bool loop) {
  auto* system = Group(parent, name, {0, 0, 0})->AddComponent<engine::ParticleSystem>();
  system->main.loop = loop;
  system->main.duration = loop ? 5.0f : 1.5f;
  system->Stop();
  return system;
}

}  // namespace

// Creates the camera and the manager first, then the parts from back to front. The manager has to
// exist early because the buttons take it as their target and the finished parts are stored in its
// fields.
void LiveOpsManager::BuildScene() {
  engine::Camera* camera = FlatSceneCamera::Create();
  camera->SetBackgroundColor({0.98f, 0.86f, 0.62f, 1});

  auto* root = engine::GameObject::Create("LiveOpsManager");
  auto* manager = root->AddComponent<LiveOpsManager>();
  engine::Transform* tf = root->transform();
  // A smaller z is nearer the viewer: the background lies at 50, the board at -1, the guide at
  // -900 and the fade at -990.
  Sprite(tf, "Ps_Background", {0, 0, 50}, "liveops_back", {1280, 720});

  // The path, its coin markers and the character.
  auto* path = Group(tf, "Tf_LevelPositions", {0, 0, 0});
  auto* characterObject = Group(tf, "LiveOpsCharacter", {0, 0, -5});
  auto* skeleton = characterObject->AddComponent<engine::SkeletonAnimation>();
  skeleton->Initialize(LiveOpsCharacterManager::SkeletonModel);
  auto* character = characterObject->AddComponent<LiveOpsCharacterManager>();
  character->petAnimation = skeleton;
  manager->charManager = character;
  // Spots and coins are pushed in the same pass, so index i means the same place in both lists.
  // Coin 0 hangs 70 above spot 0, at y -165. The coins are children of the root, not of the path,
  // and line up only while Tf_LevelPositions stays at the origin.
  for (std::size_t i = 0; i < kSpots.size(); ++i) {
    auto* spot = Sprite(path->transform(), "Spot" + std::to_string(i), kSpots[i], "liveops_spot", {120, 60});
    character->Tf_LevelPositions.push_back(spot->transform());
    auto* coin = Sprite(tf, "Go_EffectCashStart" + std::to_string(i), kSpots[i] + engine::Vec3{0, 70, -2}, "icon_cash", {48, 48});
    manager->Go_EffectCashStartObjs.push_back(coin->gameObject());
  }

  // The board: date line, time left, the large reward and the five days.
  auto* board = Group(tf, "Go_Board", {kBoardX, 0, -1});
  engine::Transform* bt = board->transform();
  Sprite(bt, "Ps_BoardBack", {0, 0, 1}, "liveops_board", {560, 600});
  manager->Text_Date = PopupTemplates::Text(bt, "Text_Date", {0, 250, -1}, 44, {}, true);
  // The effect sits on the date text's own object and still needs the text assigned to its field.
  manager->changeTextEffect = manager->Text_Date->gameObject()->AddComponent<FadeAndChangeText>();
  manager->changeTextEffect->Text = manager->Text_Date;
  auto* remain = PopupTemplates::Text(bt, "Text_RemainTime", {0, 200, -1}, 26);
  manager->remainTimeText = remain->gameObject()->AddComponent<TextMeshProTimer>();
  manager->remainTimeText->TMPRO = remain;
  manager->remainTimeText->showDay = true;
  manager->rewardUI = Reward(bt, "rewardUI", {0, 70, -1}, 160, true);
  // With five days the frames stand at x -220, -110, 0, 110 and 220, leaving gaps of 10 and ending
  // at 270, inside the board's half width of 280. dailyRewardUI has five slots, so FullDateCount
  // must not exceed 5.
  for (int i = 0; i < LiveOpsData::FullDateCount; ++i) {
    auto* frame = Frames(bt, "Day" + std::to_string(i + 1), {-220.0f + 110.0f * i, -120, -1},
                         {"liveops_day", "liveops_day_current", "liveops_day_last"}, {100, 130});
    auto* day = frame->gameObject()->AddComponent<LiveOpsDailyRewardProgressItem>();
    day->Ps_Frame = frame;
    day->Text_Date = PopupTemplates::Text(frame->transform(), "Text_Date", {0, 45, -1}, 22);
    day->reward = Reward(frame->transform(), "reward", {0, -10, -1}, 70, false);
    day->Go_Check = Sprite(frame->transform(), "Go_Check", {30, -40, -3}, "icon_check", {40, 40})->gameObject();
    manager->dailyRewardUI[static_cast<std::size_t>(i)] = day;
  }
  // The handler is given by name, so renaming PlayLiveOpsMode means changing this text too. The
  // same holds for the exit, guide and overlay buttons.
  auto* play = PopupTemplates::Button(bt, "Go_PlayBtn", {0, -245, -2}, manager, "PlayLiveOpsMode", "btn_play", {260, 90});
  manager->Go_PlayBtn = play->gameObject();
  manager->Btn_Play = play;
  PopupTemplates::Text(play->transform(), "Text_Play", {0, 0, -1}, 34, "UI_Play", true);
  // A child of the play button, so the countdown keeps its place 55 below the button's centre
  // wherever the button is moved.
  manager->Go_PlayBtnTimer = Sprite(play->transform(), "Go_PlayBtnTimer", {0, -55, -1}, "timer_back", {200, 40})->gameObject();
  auto* nextDay = PopupTemplates::Text(manager->Go_PlayBtnTimer->transform(), "Timer_NextDay", {0, 0, -1}, 24, {}, true);
  manager->Timer_NextDay = nextDay->gameObject()->AddComponent<TextMeshProTimer>();
  manager->Timer_NextDay->TMPRO = nextDay;
  manager->Go_PlayBtnTimer->SetActive(false);

  PopupTemplates::Button(tf, "Btn_Exit", {-590, 250, -2}, manager, "ExitToMain", "btn_back", {80, 80});
  PopupTemplates::Button(tf, "Btn_Guide", {-500, 250, -2}, manager, "ShowLobbyGuide", "btn_guide", {80, 80});

  // CurrencyEffect builds its own object, which is then moved under the root. The position is set
  // after the parent because it is a local one.
  auto* cash = CurrencyEffect::Build();
  cash->transform()->SetParent(tf, false);
  cash->transform()->SetLocalPosition({0, 0, -20});
  manager->effect_Cash = cash->GetComponent<CurrencyEffect>();

  // Hangs on the root rather than on the board, hence the explicit kBoardX. At z -30 it lies in
  // front of the cash effect at -20.
  auto* fireworks = Group(tf, "Fireworks", {kBoardX, 150, -30});
  manager->Fireworks = fireworks->AddComponent<LiveOpsSuccessEffect>();
  manager->Fireworks->OneTimeEffect = Particles(fireworks->transform(), "OneTimeEffect", false);
  manager->Fireworks->InfinityEffect = Particles(fireworks->transform(), "InfinityEffect", true);

  // The guide overlay: a tap anywhere closes it.
  auto* guide = PopupTemplates::Button(tf, "Go_Tutorial", {0, 0, -900}, manager, "EndGuide", "popup_backblack", {2560, 1440});
  guide->SetColor({0, 0, 0, 0.6f});
  manager->Go_Tutorial = guide->gameObject();
  auto* lobbyPage = Group(guide->transform(), "Go_LobbyTutorial", {0, 0, -1});
  manager->Go_LobbyTutorial = lobbyPage;
  auto* lobbyNote = Sprite(lobbyPage->transform(), "Tuto_Board", {0, 0, -1}, "bubble_info", {620, 200});
  PopupTemplates::Text(lobbyNote->transform(), "Text_LobbyTuto", {0, 30, -1}, 20, "UI_LiveOpsTuto0_0");
  manager->Text_LobbyStartTutoText = PopupTemplates::Text(lobbyNote->transform(), "Text_LobbyStartTutoText", {0, -40, -1}, 24);
  auto* lobbyPointer = Sprite(lobbyPage->transform(), "Tuto_PlayPointer", {0, 0, -2}, "tuto_pointer", {90, 90});
  // The order counts for code that goes by index: the note is item 0, the pointer item 1.
  manager->Tf_LobbyTutoItems = {lobbyNote->transform(), lobbyPointer->transform()};
  auto* startPage = Group(guide->transform(), "Go_StartTutorial", {0, 0, -1});
  manager->Go_StartTutorial = startPage;
  auto* startPointer = Sprite(startPage->transform(), "Tuto_StartPointer", {0, 0, -2}, "tuto_pointer", {90, 90});
  PopupTemplates::Text(startPointer->transform(), "Text_StartTuto", {0, 110, -1}, 26, "UI_LiveOpsTuto1_0", true);
  manager->Tf_StartTutoItems = {startPointer->transform()};
  // Left active, the overlay would darken the scene and lie over the play, exit and guide buttons.
  manager->Go_Tutorial->SetActive(false);

  // The fade sprite, black and opaque until the scene fades in.
  manager->blockSprite = Sprite(tf, "blockSprite", {0, 0, -990}, "fade_black",
                                {ResolutionController::ReferenceResolution.x * 2, ResolutionController::ReferenceResolution.y * 2});
  // Its z of -990 puts it in front of the guide overlay as well, so a fade covers everything built
  // here.
  manager->blockSprite->SetColor({0, 0, 0, 1});
}
