#pragma once
// The mailbox: the list of admin mails not yet expired, a read view of one mail, and receiving
// one or all. What the service delivers is credited by BackendManager before the popup shows it,
// so the reveals here only show, one pet at a time and then the other rewards together.
#include <optional>
#include <string>
#include <vector>

#include "backend/MailInformation.h"
#include "engine/Routine.h"
#include "shell/EffectListItem.h"
#include "shell/PopupManager.h"

class MailListContainer;
namespace engine {
class SkeletonGraphic;
class TextMesh;
class Transform;
namespace ui {
class Button;
class ScrollList;
}  // namespace ui
}  // namespace engine

class Popup_MailBox : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_MailBox";

  // List view.
  engine::GameObject* Go_List = nullptr;
  engine::ui::ScrollList* ScList = nullptr;
  int listIndex = 0;
  std::vector<engine::Ref<MailListContainer>> containers;
  engine::GameObject* Go_NoMailMsg = nullptr;
  engine::TextMesh* Text_MailCount = nullptr;
  engine::ui::Button* Btn_ReceiveAll = nullptr;
  // Read view.
  engine::GameObject* Go_Read = nullptr;
  engine::TextMesh* Text_Title = nullptr;
  engine::TextMesh* Text_Content = nullptr;
  engine::TextMesh* Text_EndDate = nullptr;
  engine::TextMesh* Text_RewardText = nullptr;
  engine::SkeletonGraphic* Sk_Reward = nullptr;
  engine::TextMesh* Text_RewardCount = nullptr;
  engine::Transform* Tf_Pivot = nullptr;
  engine::Ref<engine::GameObject> petAnim;
  // A copy of the mail being read: the list it came from changes as mails are received.
  std::optional<MailInformation> SelectedMailInformation;

  void Initialize();
  void ReceiveAll();
  void Receive();
  void ReadExit();
  void Exit();
  // An empty id shows the list (rebuilt when reload), any other id reads that mail.
  void Refresh(const std::string& mail_indate, bool reload);
  void OnSelectMailContainer(const std::string& mail_indate);
  // Shows what was delivered: each pet's reveal in turn, awaited, then the rest in one reveal.
  engine::Routine GetReward(std::vector<MailInformation> infoList);
  void GetPetReward(int index, std::function<void()> callback);
  void GetNormalReward(const std::vector<EffectListItem>& list);
  // Same kinds summed, the summed entry moved to the end.
  static std::vector<EffectListItem> ConfirmAndMergeRewardList(const std::vector<EffectListItem>& list);
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  void CreateContainer(const MailInformation& mail);
  void ShowMail(const MailInformation& mail);
  void ShowEndDate(const MailInformation& mail);
  void Received(bool success, bool all);
};
