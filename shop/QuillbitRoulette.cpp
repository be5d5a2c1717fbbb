/*
 * Builds the wheel popup and runs a spin from the rewarded video to the payout. The video's
 * callback calls StartRoulette, Update turns and slows the wheel, ShowResult flashes the lights,
 * and PayOut grants the slot nearest the needle and refreshes the popup. The pet for reaching the
 * spin goal takes its own path, from ReceiveCountReward to CompleteRewardPet when the pet's
 * animation completes. The flags behind Busy hand over from one stage to the next, so a new spin,
 * a pet claim and closing by Exit are refused until the payout is done.
 */
#include "shop/QuillbitRoulette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/TrackEntry.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "pets/Effect_CreatePet.h"
#include "pets/Grid.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/EffectListItem.h"
#include "shell/FrequencyFunction.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/TextMeshProTimer.h"
#include "shop/AdvertiseManager.h"

namespace {

// The slots sit at 0.7 of this radius, 133 units from the wheel's middle.
constexpr float kWheelRadius = 190;
constexpr const char* kFrameOn = "On";

engine::GameObject* Child(engine::Transform* parent, const std::string& name, engine::Vec3 local) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(local);
  return object;
}

engine::GameObject* Build() {
  auto* root = PopupTemplates::Root("QuillbitRoulette");
  auto* popup = root->AddComponent<QuillbitRoulette>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_Title", {0, 300, -1}, 44, "UI_RouletteTitle", true);

  auto* wheel = Child(tf, "Tf_Circle", {-150, -10, -1});
  wheel->AddComponent<engine::ui::PackedSprite>("roulette_wheel", engine::Vec2{440, 440});
  popup->Tf_Circle = wheel->transform();
  // The six slots clockwise from the top, in the order of the wheel's data.
  for (int i = 0; i < 6; ++i) {
    // Starts at the top and goes back 60 degrees per slot: slot 0 at 90 degrees, slot 1 at 30,
    // slot 3 at -90, the bottom.
    const float angle = static_cast<float>(std::numbers::pi) / 2 - static_cast<float>(i) * static_cast<float>(std::numbers::pi) / 3;
    // A child of the wheel, so turning the wheel carries the slot along; NearestSlot depends on
    // that.
    auto* slot = Child(wheel->transform(), "Item" + std::to_string(i),
                       {kWheelRadius * 0.7f * std::cos(angle), kWheelRadius * 0.7f * std::sin(angle), -1});
    QuillbitRoulette::Item& item = popup->Items[static_cast<std::size_t>(i)];
    item.Index = i;
    item.Tf_My = slot->transform();
    auto* icon = Child(slot->transform(), "Sk_Reward", {0, 10, 0});
    item.Sk_Reward = icon->AddComponent<engine::SkeletonAnimation>();
    item.Sk_Reward->Initialize("EffectListObject");
    item.Text_Count = PopupTemplates::Text(slot->transform(), "Text_Count", {0, -40, -1}, 26, {}, true);
  }
  auto* frame = Child(tf, "Sk_Frame", {-150, -10, -0.5f});  // the lights ring behind the wheel
  popup->Sk_Frame = frame->AddComponent<engine::SkeletonAnimation>();
  popup->Sk_Frame->Initialize("RouletteFrame");
  auto* needle = Child(tf, "Tf_Needle", {-150, 230, -4});
  needle->AddComponent<engine::ui::PackedSprite>("roulette_needle", engine::Vec2{60, 80});
  popup->Tf_Needle = needle->transform();
  popup->Particle_Heart = Child(tf, "Particle_Heart", {-150, -10, -5})->AddComponent<engine::ParticleSystem>();

  // The spin button and the countdown shown instead of it.
  auto* valid = PopupTemplates::Button(tf, "Go_ValidBtn", {280, -60, -1}, popup, "DoRoulette", "btn_common", {260, 100});
  popup->Go_ValidBtn = valid->gameObject();
  popup->Ps_ButtonBack = valid;
  popup->Ps_Icon = Child(valid->transform(), "Ps_Icon", {-80, 0, -1})
                       ->AddComponent<engine::ui::PackedSprite>("icon_video", engine::Vec2{50, 50});
  PopupTemplates::Text(valid->transform(), "Text_Spin", {20, 0, -1}, 30, "UI_RouletteSpin", true);
  popup->Go_BtnFreeBackGlow = Child(valid->transform(), "Go_BtnFreeBackGlow", {0, 0, 0.5f});
  popup->Go_BtnFreeBackGlow->AddComponent<engine::ui::PackedSprite>("white", engine::Vec2{280, 120});
  // A plain sprite without a handler, at the spin button's place; SetBtn shows one of the two.
  popup->Go_TimerBtn = Child(tf, "Go_TimerBtn", {280, -60, -1});
  popup->Go_TimerBtn->AddComponent<engine::ui::PackedSprite>("btn_common", engine::Vec2{260, 100});
  auto* timerText = PopupTemplates::Text(popup->Go_TimerBtn->transform(), "Text_Timer", {0, 0, -1}, 30, {}, true);
  popup->Text_Timer = timerText->gameObject()->AddComponent<TextMeshProTimer>();
  popup->Text_Timer->TMPRO = timerText;

  // The fifty-spin pet.
  auto* prize = Child(tf, "Go_CountRewardParent", {280, 130, -1});
  popup->Go_CountRewardParent = prize;
  auto* pet = Child(prize->transform(), "Sk_RewardPet", {0, 30, -1});
  popup->Sk_RewardPet = pet->AddComponent<engine::SkeletonAnimation>();
  popup->Sk_RewardPet->Initialize("Pet_21");
  popup->Sk_RewardPet->SetSkin("normal");
  popup->Text_CountReward = PopupTemplates::Text(prize->transform(), "Text_CountReward", {0, -40, -1}, 28, {}, true);
  auto* receive = PopupTemplates::Button(prize->transform(), "Go_CountRewardReceiveBtn", {0, -100, -1}, popup,
                                         "ReceiveCountReward", "btn_common", {200, 70});
  PopupTemplates::Text(receive->transform(), "Text_Receive", {0, 0, -1}, 26, "UI_ReceiveRewardButton", true);
  popup->Go_CountRewardReceiveBtn = receive->gameObject();
  // The greyed look-alike of the receive button, also without a handler, shown while the pet
  // cannot be claimed.
  popup->Go_CountRewardInvalidReceiveBtn = Child(prize->transform(), "Go_CountRewardInvalidReceiveBtn", {0, -100, -1});
  popup->Go_CountRewardInvalidReceiveBtn->AddComponent<engine::ui::PackedSprite>("btn_common", engine::Vec2{200, 70})
      ->material()
      .SetFloat("_EffectAmount", 1.0f);
  PopupTemplates::Text(popup->Go_CountRewardInvalidReceiveBtn->transform(), "Text_Receive", {0, 0, -1}, 26,
                       "UI_ReceiveRewardButton", true);

  PopupTemplates::Button(tf, "Btn_Exit", {560, 300, -1}, popup, "Exit", "btn_close", {80, 80});
  return root;
}
ENGINE_TEMPLATE(QuillbitRoulette::TemplatePath, Build);

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Grey(engine::ui::PackedSprite* sprite, bool grey) {
  if (sprite) sprite->material().SetFloat("_EffectAmount", grey ? 1.0f : 0.0f);
}

float MainCameraZ() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->transform()->position().z : 0;
}

}  // namespace

const engine::HandlerTable& QuillbitRoulette::Handlers() const {
  static const auto table = engine::MakeHandlers<QuillbitRoulette>({
      {"DoRoulette", &QuillbitRoulette::DoRoulette},
      {"ReceiveCountReward", &QuillbitRoulette::ReceiveCountReward},
      {"Exit", &QuillbitRoulette::Exit},
  });
  return table;
}

void QuillbitRoulette::Initialize(std::function<void()> /*dieCallback*/) {
  SetItemInformations();
  AddBackKey("Exit");
  OpenPopup(false, true, nullptr);
}

void QuillbitRoulette::IdleFrame() {
  if (!Sk_Frame) return;
  Sk_Frame->SetTimeScale(0.2f);
  Sk_Frame->state().SetAnimation(0, kFrameOn, true);
}

// Brings the whole popup in line with the saved state; it runs on opening, after a payout and
// after the pet is received.
void QuillbitRoulette::SetItemInformations() {
  const auto wheel = UserCV::GetRouletteItemInfo();
  for (std::size_t i = 0; i < Items.size(); ++i) {
    Item& item = Items[i];
    if (item.Sk_Reward) item.Sk_Reward->SetSkin(UserCV::RewardIconSkinName(wheel[i].rewardType, wheel[i].amount));
    // A single item gets no number: an amount of 1 leaves the text empty, 5 gives "x5".
    if (item.Text_Count) item.Text_Count->SetText(wheel[i].amount < 2 ? "" : engine::Format("x{0}", wheel[i].amount));
    item.Index = static_cast<int>(i);
  }
  SetBtn();
  IdleFrame();
  // The pet is given once, so an owner sees no prize block and the counts below are not needed.
  if (PetManager::IsExist(UserCV::RouletteReward_PetIndex)) {
    Show(Go_CountRewardParent, false);
    return;
  }
  const int played = UserManager::user ? UserManager::user->roulettePlayCount : 0;
  const int goal = UserCV::RouletteRewardPlayCount;
  // The shown count stops at the goal: with a goal of 50, 53 spins read "50/50", while the buttons
  // below compare the unclamped count.
  if (Text_CountReward) Text_CountReward->SetText(engine::Format("{0}/{1}", std::clamp(played, 0, goal), goal));
  Show(Go_CountRewardReceiveBtn, played >= goal);
  Show(Go_CountRewardInvalidReceiveBtn, played < goal);
}

// Chooses between the spin button and the countdown. When the countdown ends it calls this again,
// which either brings the button back or starts a new countdown from the time still remaining.
void QuillbitRoulette::SetBtn() {
  if (UserManager::IsOpenValidFreeRoulette()) {
    Show(Go_ValidBtn, true);
    Show(Go_TimerBtn, false);
    Grey(Ps_ButtonBack, false);
    Grey(Ps_Icon, false);
    return;
  }
  Show(Go_ValidBtn, false);
  Show(Go_TimerBtn, true);
  if (Text_Timer)
    Text_Timer->Init(UserManager::RemainFreeRouletteTime(), [self = engine::Ref<QuillbitRoulette>(this)] {
      if (self) self->SetBtn();
    });
}

void QuillbitRoulette::DoRoulette() {
  // The spin button stays on screen, greyed, during a spin, so taps on it must be turned away
  // here.
  if (Busy() || !UserManager::IsOpenValidFreeRoulette()) return;
  if (AdvertiseManager* ads = AdvertiseManager::Instance())
    ads->ShowRewardVideo(
        [self = engine::Ref<QuillbitRoulette>(this)] {
          if (self) self->StartRoulette();
        },
        "roulette");
}

void QuillbitRoulette::StartRoulette() {
  Show(Go_BtnFreeBackGlow, false);
  Grey(Ps_ButtonBack, true);
  Grey(Ps_Icon, true);
  if (Sk_Frame) Sk_Frame->SetTimeScale(3);
  if (Particle_Heart) Particle_Heart->Play();
  // The turn per displayed frame. Both sound marks below are twice this value, which Update relies
  // on; change the three together.
  rouletteSpeed = 30;
  soundPlayIndexer = 60;
  soundPlayStandradIndex = 60;
  isWheeling = true;
  isReceiveResult = false;
  isStopParticle = false;
  // Swaps the receive button for its grey copy during the spin; SetItemInformations sets the right
  // one again after the payout. An owner's hidden block is left alone.
  if (Go_CountRewardParent && Go_CountRewardParent->activeSelf()) {
    Show(Go_CountRewardReceiveBtn, false);
    Show(Go_CountRewardInvalidReceiveBtn, true);
  }
  StartCoroutine(SlowDownLater());
}

// Lets the wheel run at full speed for two seconds, then draws the factor that Update multiplies
// the speed by in each frame.
engine::Routine QuillbitRoulette::SlowDownLater() {
  co_await engine::Seconds(2);
  slowDownSpeed = engine::Random::Range(0.97f, 0.99f);
  isStopping = true;
}

// The wheel moves a fixed angle per displayed frame; only the slow-down factor's decay follows the
// frame's duration, so a spin lasts as many frames at any frame rate.
void QuillbitRoulette::Update() {
  if (!isWheeling) return;
  if (Tf_Circle) Tf_Circle->RotateZ(-rouletteSpeed);
  if (isStopping) {
    // The lights slow by the same factor as the wheel.
    if (Sk_Frame) Sk_Frame->SetTimeScale(Sk_Frame->timeScale() * slowDownSpeed);
    rouletteSpeed *= slowDownSpeed;
    // The factor itself falls by 0.01 per second, so the braking grows stronger: a draw of 0.98 is
    // about 0.97 one second later.
    slowDownSpeed -= 0.01f * engine::Time::deltaTime();
  }
  // The flag makes this a single stop per spin, at the first frame with a speed of 10 or less.
  if (rouletteSpeed <= 10 && !isStopParticle) {
    if (Particle_Heart) Particle_Heart->Stop();
    isStopParticle = true;
  }
  // Multiplying by a factor never brings the speed exactly to zero, so a small threshold ends the
  // spin. ShowResult sets isReceiveEffecting in the same call, which keeps Busy true without a
  // gap.
  if (rouletteSpeed < 0.05f) {
    isWheeling = false;
    isStopping = false;
    ShowResult();
    return;
  }
  // Clicks thin out as the wheel slows. At full speed v is 60, equal to the standard mark, and
  // each frame clicks. With a factor of 0.98 the next values are 58.8 and about 57.6, below the
  // marks 60 and 59, so both click and the mark drops to 58. Once v loses less than 1 per frame,
  // it falls behind the mark's steps and some frames stay silent.
  const float v = 2 * rouletteSpeed;
  if (v == soundPlayStandradIndex || v < soundPlayIndexer) {
    FrequencyFunction::OneShotAudio("Sounds/click_tap");
    if (v != soundPlayStandradIndex) soundPlayIndexer -= 1;
  }
}

// Pays once per spin: isReceiveResult stays set until StartRoulette clears it. isReceiveEffecting
// covers the flash and the pause until PayOut clears it.
void QuillbitRoulette::ShowResult() {
  if (isReceiveResult) return;
  isReceiveResult = true;
  isReceiveEffecting = true;
  FrequencyFunction::OneShotAudio("Sounds/popup_specialsale");
  if (Sk_Frame) Sk_Frame->SetTimeScale(3);
  StartCoroutine(FrameFlash(2));
}

engine::Routine QuillbitRoulette::FrameFlash(int repeats) {
  if (Sk_Frame) {
    // Ends the looping idle animation before the single flashes are played.
    Sk_Frame->state().ClearTracks();
    for (int i = 0; i < repeats; ++i) {
      Sk_Frame->state().SetAnimation(0, kFrameOn, false);
      const float scale = Sk_Frame->timeScale();
      // The track's duration is in unscaled time, so it is divided by the speed: at a time scale
      // of 3, a 1.5 second animation is waited on for 0.5 seconds. A scale of zero or less counts
      // as 1 to avoid a division by zero.
      co_await engine::Seconds(Sk_Frame->state().Duration(kFrameOn) / (scale > 0 ? scale : 1));
    }
  }
  co_await engine::Seconds(0.5f);
  PayOut();
}

// Compares world positions, since the slots' local positions do not change as the wheel turns. The
// result thus follows from where the wheel stopped, not from a draw made beforehand. Slots without
// a marker are skipped; without a needle or any marker the first slot's index is returned.
int QuillbitRoulette::NearestSlot() const {
  if (!Tf_Needle) return Items[0].Index;
  const engine::Vec3 needle = Tf_Needle->position();
  const Item* best = nullptr;
  float nearest = 0;
  for (const Item& item : Items) {
    if (!item.Tf_My) continue;
    const float distance = engine::Vec3::Distance(item.Tf_My->position(), needle);
    // Strictly nearer, so of two slots at equal distance the earlier one wins.
    if (!best || distance < nearest) {
      best = &item;
      nearest = distance;
    }
  }
  return best ? best->Index : Items[0].Index;
}

void QuillbitRoulette::PayOut() {
  const auto wheel = UserCV::GetRouletteItemInfo();
  // The slot index also indexes the reward data, so both must keep the same order; the clamp holds
  // it within the six entries.
  const RouletteItemInfo& won = wheel[static_cast<std::size_t>(std::clamp(NearestSlot(), 0, 5))];
  UserManager::AddItemForRewardType(won.rewardType, won.amount, "reward", "roulette", true, true);
  FrequencyFunction::OneShotAudio("Sounds/item_bowl_start");
  if (auto* reveal = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath)) {
    reveal->transform()->SetLocalPosition({0, 0, MainCameraZ() + 50});
    reveal->Initialize(nullptr, EffectListItem(won.rewardType, won.amount), false, nullptr, 0.7f, "");
  }
  isReceiveEffecting = false;
  // Comes before the refresh, which reads the play count and whether a free spin is open.
  UserManager::PlayedRoulette();
  SetItemInformations();
  IdleFrame();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetRouletteAlert();
}

// Plays the pet's animation first and grants the pet when it completes. The flag keeps Busy true
// meanwhile, so a second tap cannot add a second listener.
void QuillbitRoulette::ReceiveCountReward() {
  if (Busy() || PetManager::IsExist(UserCV::RouletteReward_PetIndex) || !Sk_RewardPet) return;
  isReceivingToCountReward = true;
  engine::Ref<QuillbitRoulette> self(this);
  completeListener_ = Sk_RewardPet->state().Complete.Add([self](engine::TrackEntry& e) {
    if (self) self->CompleteRewardPet(e);
  });
  listening_ = true;
  Sk_RewardPet->state().SetAnimation(0, "lovely", false);
  // Queued behind the single "lovely" run, so the pet goes on standing in a loop afterwards.
  Sk_RewardPet->state().AddAnimation(0, "idle_stand", true, 0);
}

void QuillbitRoulette::CompleteRewardPet(engine::TrackEntry& e) {
  // The listener hears completions of other animations on this skeleton too, such as the idle
  // loop; only "lovely" grants the pet.
  if (e.animationName() != "lovely") return;
  // Removed before the grant, so a later completion cannot create the pet again.
  if (listening_ && Sk_RewardPet) Sk_RewardPet->state().Complete.Remove(completeListener_);
  listening_ = false;
  Pet* pet = PetManager::Create(UserCV::RouletteReward_PetIndex, false);
  QuillbitGenerator* factory = QuillbitGenerator::Instance();
  // The last entry of the pet list is taken to be the pet just created, so nothing may add another
  // in between.
  if (pet && factory && !PetManager::Pets.empty()) {
    Grid* grid = Grid::Instance();
    factory->CreatePetAI(*PetManager::Pets.back(), grid ? grid->GetMoveValidVector() : engine::Vec3{});
  }
  UserManager::Save(true);
  if (auto* reveal = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath)) {
    reveal->transform()->SetLocalPosition({0, 0, MainCameraZ() + 50});
    const float scale = ResolutionController::Scale();
    reveal->transform()->SetLocalScale({scale, scale, 1});
    reveal->Initialize(true, UserCV::RouletteReward_PetIndex, nullptr);
  }
  // Hides the prize block once the pet exists.
  SetItemInformations();
  isReceivingToCountReward = false;
}

void QuillbitRoulette::Exit() {
  // Closing waits for the spin and its payout, which run on this popup and would be lost with it.
  if (Busy()) return;
  ClickAndDie();
}

void QuillbitRoulette::DieListener() {
  // Covers a popup that dies during the pet's animation. listening_ tells whether the stored
  // listener id is in use; the id alone cannot, as its initial 0 is not marked as invalid.
  if (listening_ && Sk_RewardPet) Sk_RewardPet->state().Complete.Remove(completeListener_);
  listening_ = false;
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetRouletteAlert();
  RemoveBackKeyAndDestroy();
}
