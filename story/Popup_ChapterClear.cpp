/*
 * Builds the chapter-clear popup in code and fills it for one chapter. The builder is registered
 * under TemplatePath and stores the created texts and icon in the component's public fields, so
 * Initialize has to run on an instance made from that template. Initialize writes the texts and
 * then opens the popup. Both buttons lead to ClickAndDie, and DieListener finally destroys the
 * object.
 */
#include "story/Popup_ChapterClear.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "profile/CurrencyEffect.h"
#include "profile/CurrencyType.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

namespace {
engine::GameObject* BuildChapterClear() {
  auto* root = PopupTemplates::Root("Popup_ChapterClear");
  auto* popup = root->AddComponent<Popup_ChapterClear>();
  engine::Transform* tf = root->transform();
  popup->Text_Description = PopupTemplates::Text(tf, "Text_Description", {0, 120, -1}, 32);
  PopupTemplates::Boxed(popup->Text_Description, {620, 120});
  popup->Text_RewardTitle = PopupTemplates::Text(tf, "Text_RewardTitle", {-120, 20, -1}, 28);
  auto* icon = engine::GameObject::Create("RewardIcon", tf);
  icon->transform()->SetLocalPosition({40, 20, -2});
  // The skeleton is attached before the CurrencyEffect on the same object, and the effect is
  // initialized here, so that Popup_ChapterClear::Initialize can call Set on it straight away.
  icon->AddComponent<engine::SkeletonAnimation>()->Initialize("CurrencyEffect");
  popup->RewardIcon = icon->AddComponent<CurrencyEffect>();
  popup->RewardIcon->Initialize();
  popup->Text_CurrentGoldTitle = PopupTemplates::Text(tf, "Text_CurrentGoldTitle", {-120, -50, -1}, 28);
  popup->Text_CurrentGold = PopupTemplates::Text(tf, "Text_CurrentGold", {100, -50, -1}, 28);
  // Buttons find their method by name: "Confirm" and "Exit" must match the entries in Handlers.
  auto* confirm = PopupTemplates::Button(tf, "Go_Confirm", {0, -160, -1}, popup, "Confirm");
  PopupTemplates::Text(confirm->transform(), "Text_Confirm", {0, 0, -1}, 32, "UI_Ok", true);
  PopupTemplates::Button(tf, "Go_Exit", {320, 190, -1}, popup, "Exit", "btn_close", {70, 70});
  return root;
}
ENGINE_TEMPLATE(Popup_ChapterClear::TemplatePath, BuildChapterClear);
}  // namespace

// The table is built on the first call and shared by all instances; it holds member pointers, not
// objects.
const engine::HandlerTable& Popup_ChapterClear::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_ChapterClear>(
      {{"Confirm", &Popup_ChapterClear::Confirm}, {"Exit", &Popup_ChapterClear::Exit}});
  return table;
}

void Popup_ChapterClear::Initialize(int chapter) {
  // The chapter number is appended to the key, so chapter 3 looks up "UI_ChapterGameName3"; a new
  // chapter needs its own localized entry.
  const std::string chapterName = Localization::Get("UI_ChapterGameName" + std::to_string(chapter));
  if (Text_Description) Text_Description->SetText(engine::Format(Localization::Get("UI_ChapterClearMent"), chapterName));
  if (Text_RewardTitle) Text_RewardTitle->SetText(engine::Format("{0} :", Localization::Get("UI_Reward")));
  if (Text_CurrentGoldTitle)
    Text_CurrentGoldTitle->SetText(engine::Format("{0} :", Localization::Get("UI_CurrentGoldTitle")));
  // Without a loaded user the popup still opens and shows 0.
  const int gold = UserManager::user ? UserManager::user->upgradeCurrency : 0;
  if (Text_CurrentGold) Text_CurrentGold->SetText(engine::FormatGroupedForDevice(gold));
  if (RewardIcon) RewardIcon->Set(CurrencyType::Cash, true, true);
  OpenPopup(true, true, nullptr);
}

void Popup_ChapterClear::Confirm() { ClickAndDie(); }

void Popup_ChapterClear::Exit() { ClickAndDie(); }

// Initialize adds no back key, so there is none to remove before the object is destroyed.
void Popup_ChapterClear::DieListener() { engine::Destroy(gameObject()); }
