/*
 * Builds the mailbox row and fills it from one mail. Build creates the parts once as a template;
 * Initialize then sets the texts, the reward picture and the callback, and can be called again on
 * the same row. A touch reaches OpenMail through the handler table and hands the mail's id to that
 * callback.
 */
#include "backend/MailListContainer.h"

#include "backend/MailInformation.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/text/TextMesh.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "pets/QuillbitGenerator.h"
#include "profile/UserCV.h"
#include "shell/EffectListObject.h"
#include "shell/PopupTemplates.h"

engine::GameObject* MailListContainer::Build() {
  auto* root = engine::GameObject::Create("MailListContainer");
  auto* row = root->AddComponent<MailListContainer>();
  engine::Transform* tf = root->transform();
  // The button finds its method by the name "OpenMail", which must match the entry in Handlers.
  PopupTemplates::Button(tf, "Btn_Open", {0, 0, -1}, row, "OpenMail", "mail_row", row->size());
  row->Text_Title = PopupTemplates::Text(tf, "Text_Title", {40, 22, -2}, 28);
  row->Text_EndDate = PopupTemplates::Text(tf, "Text_EndDate", {40, -26, -2}, 22);
  row->Text_Count = PopupTemplates::Text(tf, "Text_Count", {-230, -40, -3}, 22);
  auto* pivot = engine::GameObject::Create("Tf_PetPivot", tf);
  pivot->transform()->SetLocalPosition({-250, 0, -2});
  row->Tf_PetPivot = pivot->transform();
  auto* icon = engine::GameObject::Create("Sk_Reward", tf);
  icon->transform()->SetLocalPosition({-250, 0, -2});
  row->Sk_Reward = icon->AddComponent<engine::SkeletonGraphic>();
  row->Sk_Reward->Initialize(EffectListObject::SkeletonModel);
  return root;
}
ENGINE_TEMPLATE(MailListContainer::TemplatePath, MailListContainer::Build);

const engine::HandlerTable& MailListContainer::Handlers() const {
  static const auto table = engine::MakeHandlers<MailListContainer>({{"OpenMail", &MailListContainer::OpenMail}});
  return table;
}

void MailListContainer::Initialize(const MailInformation& mail,
                                   std::function<void(const std::string&)> _OpenMailCallback) {
  OpenMailCallback = std::move(_OpenMailCallback);
  indate = mail.indate;
  if (Text_Title) Text_Title->SetText(mail.Title);
  // A row filled before may still carry a pet picture, which would otherwise stay beside the new
  // reward.
  if (petAnim) engine::Destroy(petAnim.get());
  petAnim = nullptr;
  if (mail.type == RewardType::pet) {
    if (Sk_Reward) Sk_Reward->gameObject()->SetActive(false);
    QuillbitGenerator* generator = QuillbitGenerator::Instance();
    // For a pet the reward count is the pet kind. Without a generator or a graphic for that kind
    // the row shows no picture, as the icon is already hidden.
    if (engine::SkeletonGraphic* pet = generator ? generator->GetInstantiatedPetGraphic(mail.rewardCount) : nullptr) {
      engine::Transform* t = pet->transform();
      t->SetParent(Tf_PetPivot, false);
      // The picture may arrive with a pose of its own, so position, rotation, scale and facing are
      // reset under the pivot.
      t->SetLocalPosition({0, 0, 0});
      t->SetLocalRotation(engine::Quaternion::identity());
      t->SetLocalScale({1, 1, 1});
      pet->skeleton().scaleX = 1;
      engine::Layers::SetLayerByName(pet->gameObject(), "UI");
      petAnim = pet->gameObject();
    }
  } else if (Sk_Reward) {
    Sk_Reward->gameObject()->SetActive(true);
    Sk_Reward->SetSkin(UserCV::RewardIconSkinName(mail.type, mail.rewardCount));
  }
  if (Text_EndDate) Text_EndDate->SetText(mail.DateOfDeleteText());
}

void MailListContainer::OpenMail() {
  // Calls a copy, so the function stays alive if the callback replaces OpenMailCallback while it
  // runs.
  if (auto open = OpenMailCallback) open(indate);
}
