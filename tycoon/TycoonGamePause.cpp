/*
 * Builds the pause panel and runs it from opening to one of two exits. Initialize fills in the
 * texts and toggles, then starts the slide-in. ReturnMyGame slides the panel out, runs the
 * callbacks and destroys it, while OpenOutItem swaps the body for the confirmation, from which
 * GoMain leaves the stage. IsOutMode, IsOut and sliding_ record how far this has gone and make
 * repeated presses harmless. Both exits run the back key's end callback through RunBackKeyEnd.
 */
#include "tycoon/TycoonGamePause.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "profile/User.h"
#include "profile/UserManager.h"
#include "shell/BGMManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shell/Screen.h"
#include "shell/StaticSetting.h"
#include "shop/QuillbitEventManager.h"
#include "tycoon/TycoonGameManager.h"

namespace {

constexpr int kHouseScene = 3;
constexpr int kLiveOpsScene = 8;
constexpr float kDimmerAlpha = 0.75f;

ENGINE_TEMPLATE(TycoonGamePause::TemplatePath, [] { return TycoonGamePause::Build(); });

// A toggle sprite: frame 0 off, frame 1 on.
engine::ui::PackedSprite* Toggle(engine::Transform* parent, const char* name, engine::Vec3 local, const char* off,
                                 const char* on) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(local);
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>(off, engine::Vec2{90, 90});
  // The order of these two calls fixes the frame numbers that ShowToggle plays, so "off" has to be
  // added first.
  sprite->AddAnimation({"off", {off}});
  sprite->AddAnimation({"on", {on}});
  return sprite;
}

void ShowToggle(engine::ui::PackedSprite* sprite, bool on) {
  if (sprite) sprite->PlayAnim(on ? 1 : 0);
}

// Either source is enough: unlimited time left on the user, or a running unlimited energy event.
bool FreeToLeave() {
  if (UserManager::user && UserManager::user->RemainTime_InfinityGamePlayCurrency() > 0) return true;
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  return events && events->IsAvailable(QuillbitEventType::InfinityEnergy);
}

void Leave() {
  // Leaving from the pause panel counts as a failed stage, whether or not energy was paid.
  ++StaticSetting::GameFailCount;
  TycoonGameManager::LeaveTo(StaticSetting::IsEnterLiveOpsToGame ? kLiveOpsScene : kHouseScene, 0);
}

}  // namespace

engine::GameObject* TycoonGamePause::Build() {
  auto* root = PopupTemplates::NewRoot("TycoonGamePause");
  auto* pause = root->AddComponent<TycoonGamePause>();
  engine::Transform* tf = root->transform();

  // The dimmer behind the confirmation covers the screen; it takes touches so nothing below does.
  auto* dimmer = engine::GameObject::Create("Btn_BackBlock", tf);
  dimmer->transform()->SetLocalPosition({0, 0, 1});
  pause->Btn_BackBlock = dimmer->AddComponent<engine::ui::Button>("white", engine::Vec2{2600, 1500});

  // The body slides in from the left; its content stands centred once it reaches half the width.
  pause->Tf_Parent = engine::GameObject::Create("Tf_Parent", tf)->transform();
  pause->Tf_Parent->SetLocalPosition({0, 0, -1});
  auto* body = engine::GameObject::Create("Go_Body", pause->Tf_Parent);
  body->transform()->SetLocalPosition({-640, 0, 0});
  body->AddComponent<engine::ui::PackedSprite>("pause_back", engine::Vec2{520, 560});
  engine::Transform* content = body->transform();
  pause->Text_Round = PopupTemplates::Text(content, "Text_Round", {0, 220, -1}, 40, {}, true);
  PopupTemplates::Button(content, "Btn_Return", {0, 90, -1}, pause, "ReturnMyGame", "btn_pause_return");
  PopupTemplates::Button(content, "Btn_OutItem", {0, -30, -1}, pause, "OpenOutItem", "btn_pause_out");
  PopupTemplates::Button(content, "Btn_Music", {-90, -170, -1}, pause, "Music", "btn_round", {100, 100});
  PopupTemplates::Button(content, "Btn_Sound", {90, -170, -1}, pause, "Sound", "btn_round", {100, 100});
  // The icons share x and y with the round buttons and sit one step nearer, at -2, so they show on
  // top of them.
  pause->Ps_Music = Toggle(content, "Ps_Music", {-90, -170, -2}, "icon_music_off", "icon_music_on");
  pause->Ps_Sound = Toggle(content, "Ps_Sound", {90, -170, -2}, "icon_sound_off", "icon_sound_on");

  // The leave confirmation.
  pause->Go_OutItem = engine::GameObject::Create("Go_OutItem", tf);
  pause->Go_OutItem->transform()->SetLocalPosition({0, 0, -2});
  engine::Transform* out = pause->Go_OutItem->transform();
  out->gameObject()->AddComponent<engine::ui::PackedSprite>("popup_back", engine::Vec2{620, 400});
  pause->Text_OutMent = PopupTemplates::Text(out, "Text_OutMent", {0, 40, -1}, 30);
  pause->Go_InfinityItem = engine::GameObject::Create("Go_InfinityItem", out);
  pause->Go_InfinityItem->transform()->SetLocalPosition({0, -40, -1});
  pause->Go_InfinityItem->AddComponent<engine::ui::PackedSprite>("icon_energy_infinity", engine::Vec2{64, 64});
  PopupTemplates::Button(out, "Btn_Yes", {-130, -130, -1}, pause, "GoMain");
  PopupTemplates::Button(out, "Btn_No", {130, -130, -1}, pause, "ReturnMyGame");
  return root;
}

// The names must match the strings given to the buttons in Build. The table is static, so it is
// built on the first call and shared by later panels.
const engine::HandlerTable& TycoonGamePause::Handlers() const {
  static const auto table = engine::MakeHandlers<TycoonGamePause>({{"ReturnMyGame", &TycoonGamePause::ReturnMyGame},
                                                                   {"OpenOutItem", &TycoonGamePause::OpenOutItem},
                                                                   {"GoMain", &TycoonGamePause::GoMain},
                                                                   {"Music", &TycoonGamePause::Music},
                                                                   {"Sound", &TycoonGamePause::Sound}});
  return table;
}

void TycoonGamePause::SetDimmer(float alpha) {
  if (Btn_BackBlock) Btn_BackBlock->SetColor({0, 0, 0, alpha});
}

void TycoonGamePause::Initialize(int stageIndex, int subStageIndex, std::function<void()> callback) {
  FrequencyFunction::OneShotAudio("Sounds/ui_in");
  // Decided once on opening and reused by GoMain, so the player pays what the note said even if
  // unlimited energy starts or ends while the panel is open.
  IsFree = FreeToLeave();
  if (Text_OutMent)
    Text_OutMent->SetText(IsFree ? Localization::Get("UI_PauseOutNoteInfinity")
                                 : engine::Format(Localization::Get("UI_PauseOutNote"), 1));
  if (Go_InfinityItem) Go_InfinityItem->SetActive(IsFree);
  if (Go_OutItem) Go_OutItem->SetActive(false);
  // The dimmer is only made transparent, not switched off, so it still takes touches.
  SetDimmer(0);
  ReturnCallback = std::move(callback);
  // With a screen width of 1280 this is 640, which cancels the body's local offset of -640.
  x = static_cast<float>(Screen::width) * 0.5f;
  if (Tf_Parent) startPos = Tf_Parent->position();
  ShowToggle(Ps_Music, StaticSetting::IsBGM);
  ShowToggle(Ps_Sound, StaticSetting::IsSOUND);
  // Both indices count from zero: 0 and 2 are shown as 1 and 3. A live-ops stage has no label.
  if (Text_Round)
    Text_Round->SetText(StaticSetting::IsEnterLiveOpsToGame
                            ? std::string()
                            : engine::Format(Localization::Get("TycoonGameStageSubNumber"), stageIndex + 1,
                                             subStageIndex + 1));
  // Checked last, so a panel without a body still has its texts, toggles and callback. SlideIn
  // relies on this check and uses Tf_Parent without testing it.
  if (!Tf_Parent) {
    engine::Log::Warning("TycoonGamePause: no Tf_Parent; the panel does not slide");
    return;
  }
  StartCoroutine(SlideIn());
}

engine::Routine TycoonGamePause::SlideIn() {
  float elapsed = 0;
  while (elapsed < SlideSeconds) {
    Tf_Parent->SetPosition({startPos.x + (x - startPos.x) * (elapsed / SlideSeconds), startPos.y, startPos.z});
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  // The loop's last step falls short of the full span, so the exact end position is set here.
  Tf_Parent->SetPosition({x, startPos.y, startPos.z});
}

engine::Routine TycoonGamePause::SlideOut(std::function<void()> completion) {
  // In the confirmation the body is already hidden, so there is nothing to move and only the same
  // length of time passes before completion.
  if (IsOutMode) {
    FrequencyFunction::OneShotAudio("Sounds/popup_closed");
    co_await engine::Seconds(SlideSeconds);
  } else {
    FrequencyFunction::OneShotAudio("Sounds/ui_out");
    if (Tf_Parent) {
      const engine::Vec3 from = Tf_Parent->position();
      float elapsed = 0;
      while (elapsed < SlideSeconds) {
        // Moves on to the right by x from wherever the body stands: from 640 with x at 640 it ends
        // near 1280.
        Tf_Parent->SetPosition({from.x + elapsed / SlideSeconds * x, from.y, from.z});
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
      }
      Tf_Parent->SetPosition(startPos);
    }
  }
  // Reached on every path. With no body to move outside the confirmation, it runs without any
  // wait.
  if (completion) completion();
}

void TycoonGamePause::RunBackKeyEnd() {
  // The callback is moved out and the member cleared before the call, so it runs at most once even
  // if it leads back here.
  if (auto end = std::move(EndCallback_ForAndroidBackBtn)) {
    EndCallback_ForAndroidBackBtn = nullptr;
    end();
  }
}

// Serves both the return button and the confirmation's "No". The latter goes back to the game, not
// to the pause body.
void TycoonGamePause::ReturnMyGame() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // One way back, however often it is pressed while the panel slides out.
  if (sliding_ || IsOut) return;
  sliding_ = true;
  if (Go_OutItem) Go_OutItem->SetActive(false);
  SetDimmer(0);
  // The slide ends later, and the panel may have been destroyed by then. The reference lets the
  // completion notice that and do nothing.
  engine::Ref<TycoonGamePause> self(this);
  StartCoroutine(SlideOut([self] {
    if (!self) return;
    if (self->ReturnCallback) self->ReturnCallback();
    self->RunBackKeyEnd();
    // Destruction comes last, as the callbacks before it are members of this panel.
    engine::Destroy(self->gameObject());
  }));
}

void TycoonGamePause::OpenOutItem() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  // Nothing in this class sets the flag back, so the confirmation opens once in a panel's life.
  if (IsOutMode) return;
  IsOutMode = true;
  if (Tf_Parent) Tf_Parent->gameObject()->SetActive(false);
  if (Go_OutItem) Go_OutItem->SetActive(true);
  SetDimmer(kDimmerAlpha);
  FrequencyFunction::OneShotAudio("Sounds/popup_open");
  if (Go_OutItem)
    engine::Tweens::PunchScale(Go_OutItem->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 2, 1.0f)->SetEase(engine::Ease::OutBack);
}

void TycoonGamePause::GoMain() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (!IsOutMode || IsOut) return;
  // Set before anything is spent. A second press would otherwise spend the boosters and energy
  // again, and ReturnMyGame is blocked by it too.
  IsOut = true;
  RunBackKeyEnd();
  TycoonGameManager::SpendArmedBoosters();
  if (IsFree) {
    Leave();
    return;
  }
  // Leaving does not wait for the spend to succeed.
  UserManager::UseGamePlayCurrency(1, [](bool) { Leave(); });
}

void TycoonGamePause::Music() { Switch(true); }
void TycoonGamePause::Sound() { Switch(false); }

void TycoonGamePause::Switch(bool music) {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  BGMManager* player = BGMManager::Instance();
  if (!player) return;
  engine::Ref<TycoonGamePause> self(this);
  // The toggle is redrawn from the setting inside the callback, not flipped here, so it shows the
  // state in force at that moment. The reference covers a panel closed in between.
  player->SoundOnOff(music, [self, music] {
    if (self) ShowToggle(music ? self->Ps_Music : self->Ps_Sound, music ? StaticSetting::IsBGM : StaticSetting::IsSOUND);
  });
}

void TycoonGamePause::OpenOutItemForBackButton(std::function<void()> endCallback) {
  // Stored before opening. If the confirmation is already up, OpenOutItem changes nothing but the
  // new callback still replaces the old one.
  EndCallback_ForAndroidBackBtn = std::move(endCallback);
  OpenOutItem();
}
