/*
 * Shows the backend's mails as a scroll list, opens one for reading, and reveals the rewards of
 * received mails. Refresh is the switch between the two views: an empty indate means the list, any
 * other the mail to read. Receive and ReceiveAll ask the backend and come back through Received,
 * which starts the reveals, removes the mails and draws the list again. GetReward plays pet
 * reveals one at a time and then shows the other rewards merged in one. SelectedMailInformation
 * holds the mail being read and is empty in the list view.
 */
#include "backend/Popup_MailBox.h"

#include <algorithm>
#include <memory>

#include "backend/BackendManager.h"
#include "backend/MailListContainer.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollList.h"
#include "house/MainUIManager.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetAnimation.h"
#include "pets/PetCV.h"
#include "pets/QuillbitGenerator.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/EffectListObject.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"

namespace {

// Used only for the count text, as in "7/50". Nothing in this popup holds the list to that number.
constexpr int kMailBoxCapacity = 50;

// Falls back to 0 without a main camera. The reveals are placed 50 beyond this value, so a camera
// at -100 puts them at -50.
float MainCameraZ() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? camera->transform()->position().z : 0.0f;
}

}  // namespace

// Puts both views under one root and stores the parts that Refresh and ShowMail change later. It
// is a member function so that the template can be registered with it by name below.
engine::GameObject* Popup_MailBox::Build() {
  engine::GameObject* root = PopupTemplates::Root("Popup_MailBox");
  auto* popup = root->AddComponent<Popup_MailBox>();
  engine::Transform* tf = root->transform();
  PopupTemplates::Text(tf, "Text_MailBoxTitle", {0, 200, -1}, 40, "UI_MailBoxTitle", true);
  PopupTemplates::Button(tf, "Btn_Exit", {320, 200, -1}, popup, "Exit", "btn_close", {70, 70});

  auto* list = engine::GameObject::Create("Go_List", tf);
  popup->Go_List = list;
  auto* scroll = engine::GameObject::Create("ScList", list->transform());
  scroll->transform()->SetLocalPosition({0, 10, -1});
  popup->ScList = scroll->AddComponent<engine::ui::ScrollList>();
  popup->ScList->SetViewableArea(680, 300);
  popup->ScList->SetItemSpacing(8);
  auto* empty = engine::GameObject::Create("Go_NoMailMsg", list->transform());
  popup->Go_NoMailMsg = empty;
  PopupTemplates::Text(empty->transform(), "Text_NoMail", {0, 10, -1}, 30, "UI_NoMail");
  popup->Text_MailCount = PopupTemplates::Text(list->transform(), "Text_MailCount", {-250, -190, -1}, 26);
  popup->Btn_ReceiveAll =
      PopupTemplates::Button(list->transform(), "Btn_ReceiveAll", {180, -190, -1}, popup, "ReceiveAll");
  PopupTemplates::Text(popup->Btn_ReceiveAll->transform(), "Text_ReceiveAll", {0, 0, -1}, 28, "UI_ReceiveAll", true);

  auto* read = engine::GameObject::Create("Go_Read", tf);
  popup->Go_Read = read;
  engine::Transform* r = read->transform();
  popup->Text_Title = PopupTemplates::Text(r, "Text_Title", {0, 130, -1}, 32);
  popup->Text_Content = PopupTemplates::Text(r, "Text_Content", {0, 50, -1}, 24);
  PopupTemplates::Boxed(popup->Text_Content, {600, 120});
  popup->Text_EndDate = PopupTemplates::Text(r, "Text_EndDate", {0, -20, -1}, 22);
  popup->Text_RewardText = PopupTemplates::Text(r, "Text_RewardText", {-150, -90, -1}, 26);
  auto* icon = engine::GameObject::Create("Sk_Reward", r);
  icon->transform()->SetLocalPosition({0, -90, -1});
  popup->Sk_Reward = icon->AddComponent<engine::SkeletonGraphic>();
  // The skeleton gets its model here, once. ShowMail afterwards only picks a skin on it.
  popup->Sk_Reward->Initialize(EffectListObject::SkeletonModel);
  popup->Text_RewardCount = PopupTemplates::Text(r, "Text_RewardCount", {90, -90, -1}, 26);
  auto* pivot = engine::GameObject::Create("Tf_Pivot", r);
  pivot->transform()->SetLocalPosition({0, -110, -2});
  popup->Tf_Pivot = pivot->transform();
  auto* receive = PopupTemplates::Button(r, "Btn_Receive", {120, -190, -1}, popup, "Receive");
  PopupTemplates::Text(receive->transform(), "Text_Receive", {0, 0, -1}, 28, "UI_Receive", true);
  auto* back = PopupTemplates::Button(r, "Btn_ReadExit", {-160, -190, -1}, popup, "ReadExit");
  PopupTemplates::Text(back->transform(), "Text_ReadExit", {0, 0, -1}, 28, "UI_MailBack", true);
  // The read view starts hidden, and Refresh shows it when a mail is picked.
  read->SetActive(false);
  return root;
}
ENGINE_TEMPLATE(Popup_MailBox::TemplatePath, Popup_MailBox::Build);

const engine::HandlerTable& Popup_MailBox::Handlers() const {
  static const auto table = engine::MakeHandlers<Popup_MailBox>({
      {"ReceiveAll", &Popup_MailBox::ReceiveAll},
      {"Receive", &Popup_MailBox::Receive},
      {"ReadExit", &Popup_MailBox::ReadExit},
      {"Exit", &Popup_MailBox::Exit},
  });
  return table;
}

void Popup_MailBox::Initialize() {
  if (Text_RewardText) Text_RewardText->SetText(engine::Format("{0} : ", Localization::Get("UI_Reward")));
  Refresh("", true);
  // Refresh calls Die when there is no backend. Opening the popup or adding a back-key entry after
  // that would act on an object already queued for destruction.
  if (!gameObject() || gameObject()->destroyQueued()) return;
  OpenPopup(true, true, nullptr);
  AddBackKey("Exit");
}

// With an empty indate, reload decides whether the rows are rebuilt or kept as they are. With a
// mail's indate, reload has no effect.
void Popup_MailBox::Refresh(const std::string& mail_indate, bool reload) {
  BackendManager* backend = BackendManager::Instance();
  if (!backend) {
    Die(true);
    return;
  }
  if (mail_indate.empty()) {
    if (Go_List) Go_List->SetActive(true);
    if (Go_Read) Go_Read->SetActive(false);
    SelectedMailInformation.reset();
    if (reload) {
      // The insert position goes back to 0 together with the rows. Otherwise the first new row
      // would be inserted at an index past the end of the cleared list.
      listIndex = 0;
      containers.clear();
      if (ScList) ScList->ClearList(true);
      // Expired mails stay counted until the next download, but get no row.
      const engine::DateTime now = BackendManager::DateTimeNow();
      // The test is strict, so a mail with exactly 0 seconds left gets no row either.
      for (const MailInformation& mail : backend->MailList)
        if ((mail.expireDate - now).TotalSeconds() > 0) CreateContainer(mail);
      if (ScList) ScList->UpdateCamera();
    }
    // Emptiness and count come from the backend's list and not from the rows. With 5 mails of
    // which 2 have expired, 3 rows appear and the text reads "5/50".
    const bool empty = backend->MailList.empty();
    if (Go_NoMailMsg) Go_NoMailMsg->SetActive(empty);
    if (Text_MailCount)
      Text_MailCount->SetText(engine::Format("{0}/" + std::to_string(kMailBoxCapacity), static_cast<int>(backend->MailList.size())));
    // The button's effect is fully on when there is nothing to receive. ReceiveAll tests the list
    // again for itself, so the look alone doesn't block the click.
    if (Btn_ReceiveAll) Btn_ReceiveAll->material().SetFloat("_EffectAmount", empty ? 1.0f : 0.0f);
    return;
  }
  if (Go_List) Go_List->SetActive(false);
  if (Go_Read) Go_Read->SetActive(true);
  // Cleared before the lookup, so if the mail is no longer there, Receive finds nothing selected
  // and does nothing.
  SelectedMailInformation.reset();
  if (const MailInformation* mail = backend->GetTargetMail(mail_indate)) {
    // Keeps a copy, because the pointer leads into data the backend owns while the player may read
    // for any length of time.
    SelectedMailInformation = *mail;
    ShowMail(*mail);
  }
}

// Adds one row at listIndex. The index grows only after a row was made, so a failed template
// leaves no gap.
void Popup_MailBox::CreateContainer(const MailInformation& mail) {
  auto* row = engine::Resources::Instantiate<MailListContainer>(MailListContainer::TemplatePath);
  if (!row) return;
  if (ScList) ScList->InsertItem(row, listIndex);
  // The row's click callback holds a Ref, so it does nothing once the popup is gone.
  row->Initialize(mail, [self = engine::Ref<Popup_MailBox>(this)](const std::string& indate) {
    if (self) self->OnSelectMailContainer(indate);
  });
  ++listIndex;
  containers.emplace_back(row);
}

void Popup_MailBox::ShowMail(const MailInformation& mail) {
  if (Text_Title) Text_Title->SetText(mail.Title);
  if (Text_Content) Text_Content->SetText(mail.Description);
  // The read view is used again for each mail. The pet of the mail read before must go first, or
  // it would stay on the pivot beside the new one.
  if (petAnim) engine::Destroy(petAnim.get());
  petAnim = nullptr;
  // In a pet mail rewardCount is the pet's index and not an amount, which is why it is passed to
  // the generator and to GetPetScale.
  if (mail.type == RewardType::pet) {
    QuillbitGenerator* generator = QuillbitGenerator::Instance();
    if (PetAnimation* pet = generator ? generator->GetInstantiatedPetAnimation(mail.rewardCount, true) : nullptr) {
      pet->SetSkin("normal");
      pet->SetModelLayer("UI");
      engine::Transform* t = pet->transform();
      t->SetParent(Tf_Pivot, false);
      t->SetLocalPosition({0, 0, 0});
      t->SetLocalRotation(engine::Quaternion::identity());
      // The pet is drawn at half its usual scale: 1.2 becomes 0.6.
      const float scale = static_cast<float>(PetCV::GetPetScale(mail.rewardCount)) * 0.5f;
      t->SetLocalScale({scale, scale, 1});
      pet->Flip(false);
      pet->Stand();
      petAnim = pet->gameObject();
    }
    if (Sk_Reward) Sk_Reward->gameObject()->SetActive(false);
    // No count beside a pet; an earlier mail's must not stay.
    if (Text_RewardCount) Text_RewardCount->SetText("");
  } else {
    if (Sk_Reward) {
      Sk_Reward->gameObject()->SetActive(true);
      Sk_Reward->SetSkin(UserCV::RewardIconSkinName(mail.type, mail.rewardCount));
    }
    // The buff's rewardCount is divided by 60 and shown in minutes, so 5400 reads "90m". Other
    // types show it as an amount after an "x".
    if (Text_RewardCount)
      Text_RewardCount->SetText(mail.type == RewardType::Buff_InfinityGamePlayCurrency
                                    ? engine::Format("{0}m", mail.rewardCount / 60)
                                    : engine::Format("x{0:N0}", mail.rewardCount));
  }
  if (Text_EndDate) Text_EndDate->SetText(mail.DateOfDeleteText());
}

void Popup_MailBox::OnSelectMailContainer(const std::string& mail_indate) { Refresh(mail_indate, true); }

// Nothing was received on this way back, so the rows are kept and not rebuilt.
void Popup_MailBox::ReadExit() { Refresh("", false); }

void Popup_MailBox::Receive() {
  BackendManager* backend = BackendManager::Instance();
  // Without a selected mail there is no indate to send.
  if (!backend || !SelectedMailInformation) return;
  backend->ReceiveMail(SelectedMailInformation->indate, [self = engine::Ref<Popup_MailBox>(this)](bool success) {
    if (self) self->Received(success, false);
  });
}

void Popup_MailBox::ReceiveAll() {
  BackendManager* backend = BackendManager::Instance();
  if (!backend || backend->MailList.empty()) return;
  backend->ReceiveAllMail([self = engine::Ref<Popup_MailBox>(this)](bool success) {
    if (self) self->Received(success, true);
  });
}

// Common end of both receive calls. On failure it returns with the view and the selection
// unchanged, so the player can try again.
void Popup_MailBox::Received(bool success, bool all) {
  BackendManager* backend = BackendManager::Instance();
  if (!success || !backend) return;
  // Already credited and out of the list: what is left is to show it.
  StartCoroutine(GetReward(backend->ReceivedMailList));
  // Removal must come before Refresh, which empties SelectedMailInformation and builds the rows
  // from the backend's list.
  if (all)
    backend->RemoveAllMail();
  else if (SelectedMailInformation)
    backend->RemoveMailList(*SelectedMailInformation);
  Refresh("", true);
}

// The list is taken by value because the routine runs on over many frames. A reference would
// follow whatever the backend does to its list meanwhile. For a pet, 100 cash, another pet and 50
// cash, it shows the two pets in turn and then a single reveal with 150 cash.
engine::Routine Popup_MailBox::GetReward(std::vector<MailInformation> infoList) {
  std::vector<EffectListItem> collected;
  for (const MailInformation& mail : infoList) {
    if (mail.type != RewardType::pet) {
      collected.emplace_back(mail.type, mail.rewardCount);
      continue;
    }
    // Shared with the reveal's close callback, which may run after this routine has ended.
    auto closed = std::make_shared<bool>(false);
    // The wait below ends only when this callback runs, so GetPetReward has to call it on each of
    // its paths.
    GetPetReward(mail.rewardCount, [closed] { *closed = true; });
    while (!*closed) co_await engine::NextFrame();
  }
  if (!collected.empty()) GetNormalReward(collected);
}

void Popup_MailBox::GetPetReward(int index, std::function<void()> callback) {
  auto* reveal = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath);
  // Without a reveal the callback is called at once. Otherwise GetReward would wait forever and
  // the remaining rewards wouldn't be shown.
  if (!reveal) {
    if (callback) callback();
    return;
  }
  const float scale = ResolutionController::Scale();
  reveal->transform()->SetLocalPosition({0, 0, MainCameraZ() + 50});
  reveal->transform()->SetLocalScale({scale, scale, 1});
  reveal->Initialize(true, index, std::move(callback));
}

void Popup_MailBox::GetNormalReward(const std::vector<EffectListItem>& list) {
  auto* reveal = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath);
  // Simply returning is enough here: no routine waits for this reveal, and the rewards were
  // credited before it.
  if (!reveal) return;
  reveal->transform()->SetPosition({0, 0, MainCameraZ() + 50});
  reveal->Initialize(nullptr, ConfirmAndMergeRewardList(list), false,
                     [] {
                       // This callback captures nothing, so it doesn't depend on the mail popup
                       // still being open.
                       UserManager::UpdateCashCurrency();
                       UserManager::UpdateDecorationCurrency();
                     },
                     0.7f, "");
}

// Adds up entries of the same type, so that each type appears once. A merged entry moves to the
// end: A 10, B 1, A 5 becomes B 1, A 15.
std::vector<EffectListItem> Popup_MailBox::ConfirmAndMergeRewardList(const std::vector<EffectListItem>& list) {
  std::vector<EffectListItem> merged;
  for (const EffectListItem& entry : list) {
    auto same = std::find_if(merged.begin(), merged.end(), [&](const EffectListItem& m) { return m.type == entry.type; });
    if (same == merged.end()) {
      merged.push_back(entry);
      continue;
    }
    // Built before the erase, which makes the iterator same invalid.
    const EffectListItem summed(entry.type, same->count + entry.count);
    merged.erase(same);
    merged.push_back(summed);
  }
  return merged;
}

void Popup_MailBox::Exit() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  Die(true);
}

// Takes the back-key entry away before the object it points to is destroyed. The lobby's mail
// button is updated here because mails may have been received while the popup was open.
void Popup_MailBox::DieListener() {
  RemoveBackKey();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetMailBtn();
  engine::Destroy(gameObject());
}
