#pragma once
// One row of the mailbox's list: the mail's title, its reward (a pet picture or the reward icon)
// and the time left until the service deletes it; touching it opens the mail.
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/ui/ListItem.h"

class MailInformation;
namespace engine {
class GameObject;
class SkeletonGraphic;
class TextMesh;
class Transform;
}  // namespace engine

class MailListContainer : public engine::ui::ListItem {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/MailListContainer";

  MailListContainer() : engine::ui::ListItem({660, 120}) {}

  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_EndDate = nullptr;
  engine::TextMesh* Text_Count = nullptr;
  engine::Transform* Tf_PetPivot = nullptr;
  engine::SkeletonGraphic* Sk_Reward = nullptr;
  std::string indate;
  std::function<void(const std::string&)> OpenMailCallback;
  engine::Ref<engine::GameObject> petAnim;

  void Initialize(const MailInformation& mail, std::function<void(const std::string&)> _OpenMailCallback);
  void OpenMail();
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();
};
