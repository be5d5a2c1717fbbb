// The lobby's objects: the title layer with its curtain, and the buttons of the lobby root with
// their badges and countdowns, each bound to its handler by name.
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/MainUIManager.h"
#include "house/PreventScopedStorage.h"
#include "shell/ObjectActiveTimer.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/TextMeshProEndTimer.h"
#include "shell/TextMeshProTimer.h"
#include "shop/QuillbitEventIconSpawner.h"
#include "shop/QuillbitEventTimer.h"
#include "shop/QuillbitEventTimerButton.h"
#include "shop/SpecialBuyBtn.h"

namespace {

constexpr engine::Vec2 RoundButton{90, 90};

// Creates the badge switched off, so a new button shows no alert until a rule or timer turns it
// on. The offset of 35 is 10 short of half the 90-unit round button, which puts the badge near a
// corner; a button of another size has to move it afterwards.
engine::GameObject* Badge(engine::GameObject* button, const char* name) {
  auto* badge = engine::GameObject::Create(name, button->transform());
  badge->transform()->SetLocalPosition({35, 35, -1});
  badge->AddComponent<engine::ui::PackedSprite>("icon_alert", engine::Vec2{30, 30});
  badge->SetActive(false);
  return badge;
}

engine::TextMesh* Label(engine::GameObject* parent, const char* name, engine::Vec3 local) {
  return PopupTemplates::Text(parent->transform(), name, local, 20);
}

}  // namespace

// Fills the manager's object fields as it goes, so it has to run before code that uses them. Each
// handler name passed to the button helper must be a key of the table in Handlers(), because the
// link is text and the compiler does not check it.
void MainUIManager::BuildLobby(engine::Transform* root) {
  const engine::Vec2 screen = ResolutionController::ReferenceResolution;
  const auto button = [this](engine::Transform* parent, const char* name, engine::Vec3 at, const char* handler,
                             const char* sprite, engine::Vec2 size = RoundButton) {
    return PopupTemplates::Button(parent, name, at, this, handler, sprite, size)->gameObject();
  };

  // The title over the house: the logo's anchor, the touch-to-start area and the social button.
  Go_TitleUI = engine::GameObject::Create("Go_TitleUI", root);
  // Depth decides what covers what, with the lower z in front: the lobby layer is at -200, the
  // title at -300, the curtain at -400, and the popups opened by the handlers start at -600.
  Go_TitleUI->transform()->SetLocalPosition({0, 0, -300});
  auto* logo = engine::GameObject::Create("Tf_LogoParent", Go_TitleUI->transform());
  logo->transform()->SetLocalPosition({0, 110, -1});
  Tf_LogoParent = logo->transform();
  // The touch area is as large as the reference screen and has zero alpha, so it is invisible and
  // a tap nearly anywhere reaches ManualGameStart. The social button below stands at z -2, in
  // front of this area, to get its own taps.
  button(Go_TitleUI->transform(), "Btn_TouchToStart", {0, 0, 0}, "ManualGameStart", "title_touch", screen)
      ->GetComponent<engine::ui::Button>()
      ->SetColor({1, 1, 1, 0});
  PopupTemplates::Text(Go_TitleUI->transform(), "Text_TouchToStart", {0, -220, -1}, 36, "UI_TouchToStart", true);
  Go_BtnFacebook = button(Go_TitleUI->transform(), "Go_BtnFacebook", {540, -280, -2}, "ConnectSocial", "btn_social_login");
  Go_FacebookReward = Badge(Go_BtnFacebook, "Go_FacebookReward");

  // The curtain covers the lobby and the title, under every popup; it starts covering the house.
  auto* curtain = engine::GameObject::Create("Btn_TitleBlock", root);
  curtain->transform()->SetLocalPosition({0, 0, -400});
  // Twice the reference size leaves half a screen of spare black on each side, so the house does
  // not show at the edges when the real screen has other proportions.
  Btn_TitleBlock = curtain->AddComponent<engine::ui::Button>("fade_black", screen * 2.0f);
  Btn_TitleBlock->SetOnClick([] {});
  Btn_TitleBlock->SetColor({0, 0, 0, 1});

  // The lobby root and its buttons.
  // Parked off screen until the lobby opens.
  Go_MainUI = engine::GameObject::Create("Go_MainUI", root);
  // The offset grows with the screen: at 1280 by 720 the root stands at 6400, 3600. It is hidden
  // by distance and stays active, so the objects under it keep their own active flags while the
  // lobby is out of sight.
  Go_MainUI->transform()->SetPosition(
      {5.0f * static_cast<float>(engine::Screen::width), 5.0f * static_cast<float>(engine::Screen::height), LobbyLayer});
  engine::Transform* ui = Go_MainUI->transform();

  Go_TycoonStartBtn = button(ui, "Go_TycoonStartBtn", {500, -290, 0}, "StartTycoon", "btn_tycoon_start", {220, 110});
  Go_TycoonStartBtnAlert = Badge(Go_TycoonStartBtn, "Go_TycoonStartBtnAlert");
  // The default badge place fits the round button only. For this 220 by 110 button, 95 and 40 are
  // each 15 short of half its size.
  Go_TycoonStartBtnAlert->transform()->SetLocalPosition({95, 40, -1});

  button(ui, "Go_OptionBtn", {-580, 250, 0}, "ShowOption", "btn_option");
  Go_Mailbtn = button(ui, "Go_Mailbtn", {-580, 150, 0}, "ShowMail", "btn_mail");
  Go_MailAlert = Badge(Go_Mailbtn, "Go_MailAlert");
  // The count hangs from the badge and not from the button, so switching the badge off hides the
  // number too.
  Text_MailCount = Label(Go_MailAlert, "Text_MailCount", {0, 0, -1});
  Go_MailAlert->SetActive(false);
  Go_Mailbtn->SetActive(false);
  auto* mission = button(ui, "Go_MissionBtn", {-580, 50, 0}, "ShowMission", "btn_mission");
  Go_MissionAlert = Badge(mission, "Go_MissionAlert");
  auto* roulette = button(ui, "Go_RouletteBtn", {-580, -50, 0}, "ShowRoulette", "btn_roulette");
  Go_RouletteAlert = Badge(roulette, "Go_RouletteAlert");
  // The timer is added to the label's own object, which is why GetComponent on the next line finds
  // the text it has to write to. The live-ops countdown and the event bubble are wired the same
  // way.
  RouletteTimer = Label(roulette, "RouletteTimer", {0, -45, -1})->gameObject()->AddComponent<TextMeshProTimer>();
  RouletteTimer->TMPRO = RouletteTimer->GetComponent<engine::TextMesh>();
  Go_CaptureBtn = button(ui, "Go_CaptureBtn", {-580, -150, 0}, "ShowCaptureUI", "btn_capture");
  Go_CaptureAlert = Badge(Go_CaptureBtn, "Go_CaptureAlert");
  Go_CaptureBtn->AddComponent<PreventScopedStorage>()->Go_CaptureBtn = Go_CaptureBtn;
  button(ui, "Go_StoreBtn", {-580, -270, 0}, "ShowStore", "btn_store");
  Go_MasternoteAlert = Badge(button(ui, "Go_MasternoteBtn", {-460, -290, 0}, "ShowMasternote", "btn_note"), "Go_MasternoteAlert");
  Go_MasternoteAlert->SetActive(false);
  button(ui, "Go_VisitBtn", {-340, -290, 0}, "GoRandomUserScene", "btn_visit");
  Go_TreatDispenserBtn = button(ui, "Go_TreatDispenserBtn", {-220, -290, 0}, "ShowTreatDispenser", "btn_dispenser");
  Go_TreatDispenserAlert = Badge(Go_TreatDispenserBtn, "Go_TreatDispenserAlert");
  Go_TreatDispenserBtn->SetActive(false);

  FreeVideoButton = button(ui, "FreeVideoButton", {560, 200, 0}, "ShowVideo", "btn_free_video");
  FreeVideoBtnIcon_Cash = engine::GameObject::Create("FreeVideoBtnIcon_Cash", FreeVideoButton->transform());
  FreeVideoBtnIcon_Cash->AddComponent<engine::ui::PackedSprite>("icon_cash", engine::Vec2{36, 36});
  FreeVideoBtnIcon_Cash->transform()->SetLocalPosition({-30, -30, -1});
  FreeVideoBtnIcon_Candy = engine::GameObject::Create("FreeVideoBtnIcon_Candy", FreeVideoButton->transform());
  FreeVideoBtnIcon_Candy->AddComponent<engine::ui::PackedSprite>("icon_candy", engine::Vec2{36, 36});
  // This is the same spot as the cash icon, so only one of the two may be on at a time. Both are
  // created active and are hidden just by the inactive button, so the choice has to be made by the
  // time the button is shown.
  FreeVideoBtnIcon_Candy->transform()->SetLocalPosition({-30, -30, -1});
  auto* videoAlert = engine::GameObject::Create("FreeVideoAlert", FreeVideoButton->transform());
  // The timer sits on a holder with the badge as its child, so switching the badge off leaves the
  // timer's own object active.
  FreeVideoAlert = videoAlert->AddComponent<ObjectActiveTimer>();
  FreeVideoAlert->Go_Object = Badge(videoAlert, "Go_FreeVideoAlert");
  FreeVideoButton->SetActive(false);

  // The title's social button calls the same handler, so a change to ConnectSocial affects both
  // places.
  Go_SocialLoginBtn = button(ui, "Go_SocialLoginBtn", {440, 200, 0}, "ConnectSocial", "btn_social_login");
  Go_SocialLoginRewardIcon = Badge(Go_SocialLoginBtn, "Go_SocialLoginRewardIcon");

  Go_LiveOpsBtn = button(ui, "Go_LiveOpsBtn", {560, 90, 0}, "StartLiveOpsMode", "btn_liveops");
  // A Button is also a PackedSprite, so the button's own component serves as the sprite to change.
  Ps_LiveOpsbtn = Go_LiveOpsBtn->GetComponent<engine::ui::Button>();
  LiveOpsTimer = Label(Go_LiveOpsBtn, "LiveOpsTimer", {0, -45, -1})->gameObject()->AddComponent<TextMeshProEndTimer>();
  LiveOpsTimer->TMPRO = LiveOpsTimer->GetComponent<engine::TextMesh>();
  Go_LiveOpsBtn->SetActive(false);

  Go_ChatBtn = button(ui, "Go_ChatBtn", {560, -200, 0}, "ShowChatUI", "btn_chat");
  Go_ChatAlert = Badge(Go_ChatBtn, "Go_ChatAlert");
  Go_ChatBtn->SetActive(false);

  // The offer row: each shown button takes the next place along it.
  auto* offers = engine::GameObject::Create("Tf_SpecialButtons", ui);
  offers->transform()->SetLocalPosition({-440, 250, 0});
  // Both arrays are read by the slot number of SpecialButtons, so the three must keep the same
  // order and length; a fifth slot without entries here would read past their ends. The spelling
  // ShowRaindeerPopup matches the handler table and must change in both places or in neither.
  const char* const handlers[] = {"ShowSpecial1Popup", "ShowFoxPopup", "ShowRaindeerPopup", "ShowOstrichPopup"};
  const char* const sprites[] = {"btn_special_sale", "btn_package_fox", "btn_package_reindeer", "btn_package_ostrich"};
  for (std::size_t slot = 0; slot < SpecialButtons.size(); ++slot) {
    // All offers are created at the start of the row and switched off. With a width of 140, the
    // spacing of 160 leaves 20 between neighbours once they are laid out.
    auto* offer = button(offers->transform(), ("SpecialButton" + std::to_string(slot)).c_str(), {0, 0, 0},
                         handlers[slot], sprites[slot], {140, 100});
    SpecialButtons[slot] = offer->AddComponent<SpecialBuyBtn>();
    SpecialButtons[slot]->Text_Timer = Label(offer, "Text_Timer", {0, -55, -1});
    offer->SetActive(false);
  }

  BuildEventIcons(root);
}

void MainUIManager::BuildEventIcons(engine::Transform* root) {
  // The price-event row lays its icons out in screen positions, so it hangs from the root and not
  // from the main screen, which is parked off screen while hidden. One icon per event kind, in kind order.
  auto* row = engine::GameObject::Create("QuillbitEventIconSpawner", root);
  eventIconSpawner = row->AddComponent<QuillbitEventIconSpawner>();
  eventIconSpawner->Go_Parent = row;
  // The loop includes DiscountPetDeco and takes it as the last kind, so a kind added after it gets
  // no icon. The number also picks the sprite: kind 0 uses icon_event_0.
  for (int kind = 0; kind <= static_cast<int>(QuillbitEventType::DiscountPetDeco); ++kind) {
    auto* icon = engine::GameObject::Create("EventIcon" + std::to_string(kind), row->transform());
    auto* opener = icon->AddComponent<QuillbitEventTimerButton>();
    opener->type = static_cast<QuillbitEventType>(kind);
    // The click goes to the icon's own opener and not to the lobby, so OpenTimer is looked up
    // there, and the type set above tells which event was tapped.
    icon->AddComponent<engine::ui::Button>("icon_event_" + std::to_string(kind), engine::Vec2{80, 80})
        ->SetHandler(opener, "OpenTimer");
    engine::TextMesh* value = Label(icon, "Text_Value", {0, -38, -1});
    eventIconSpawner->Icons.push_back({opener->type, icon->transform(), value});
    icon->SetActive(false);
  }

  auto* bubble = engine::GameObject::Create("QuillbitEventTimer", root);
  QuillbitEventTimer* timer = bubble->AddComponent<QuillbitEventTimer>();
  for (const bool onLeft : {true, false}) {
    auto* side = engine::GameObject::Create(onLeft ? "Left" : "Right", bubble->transform());
    side->transform()->SetLocalPosition({onLeft ? -110.0f : 110.0f, 0, 0});
    side->AddComponent<engine::ui::PackedSprite>("bubble_event_timer", engine::Vec2{180, 60});
    auto* countdown = Label(side, "Text_Timer", {0, 0, -1})->gameObject()->AddComponent<TextMeshProTimer>();
    countdown->TMPRO = countdown->GetComponent<engine::TextMesh>();
    // This has to be a reference: a copy would leave the timer's own left and right items unset.
    QuillbitEvtTimerItem& item = onLeft ? timer->left : timer->right;
    item.tf = side->transform();
    item.timer = countdown;
    // Zero scale hides the side while its object stays active, so showing it is a matter of
    // scaling it up.
    side->transform()->SetLocalScale({0, 0, 0});
  }
}
