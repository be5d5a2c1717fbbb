// Admin mail: the download, the lookups, receiving one or all, and crediting what was delivered.
#include <algorithm>

#include "backend/BackendManager.h"
#include "engine/Json.h"
#include "pets/Grid.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendClient.h"

namespace {
namespace json = engine::json;
}  // namespace

void BackendManager::DownloadMails() {
  sdk::BackendClient* client = Client();
  if (!client || !IsConnectedInternet() || !IsLoggedIn) {
    MailDownloadCompleteCallback.Invoke();
    return;
  }
  MailList.clear();
  engine::Ref<BackendManager> self(this);
  client->GetPostList([self](const sdk::BackendResult& answer) {
    if (!self) return;
    const engine::Json& posts = json::Get(answer.body, "fromAdmin");
    if (answer.isSuccess && posts.is_array())
      for (const engine::Json& post : posts) self->MailList.emplace_back(post);
    self->MailDownloadCompleteCallback.Invoke();
  });
}

MailInformation* BackendManager::GetTargetMail(const std::string& indate) {
  MailInformation* found = nullptr;
  for (MailInformation& mail : MailList) {
    if (mail.indate != indate) continue;
    if (found) return nullptr;  // an id held twice names no one mail
    found = &mail;
  }
  return found;
}

void BackendManager::RemoveMailList(const MailInformation& info) {
  const std::string indate = info.indate;  // info may be an element of the list
  auto at = std::find_if(MailList.begin(), MailList.end(), [&](const MailInformation& m) { return m.indate == indate; });
  if (at != MailList.end()) MailList.erase(at);
}

void BackendManager::RemoveAllMail() { MailList.clear(); }

void BackendManager::ReceiveMail(const std::string& mail_indate, std::function<void(bool)> callback) {
  sdk::BackendClient* client = Client();
  if (!client) {
    if (callback) callback(false);
    return;
  }
  engine::Ref<BackendManager> self(this);
  client->ReceiveAdminPostItem(mail_indate, [self, mail_indate, callback](const sdk::BackendResult& answer) {
    if (!self) return;
    sdk::BackendResult delivered = answer;
    // One post's answer is the post itself; an answer without its id still names the one asked for.
    if (answer.isSuccess) {
      if (json::TypedString(delivered.body, "inDate").empty()) delivered.body["inDate"] = json::S(mail_indate);
      delivered.body = engine::Json{{"items", engine::Json::array({delivered.body})}};
    }
    const bool ok = self->TakeDelivered(delivered);
    if (callback) callback(ok);
  });
}

void BackendManager::ReceiveAllMail(std::function<void(bool)> callback) {
  sdk::BackendClient* client = Client();
  if (!client) {
    if (callback) callback(false);
    return;
  }
  engine::Ref<BackendManager> self(this);
  client->ReceiveAdminPostAll([self, callback](const sdk::BackendResult& answer) {
    if (!self) return;
    const bool ok = self->TakeDelivered(answer);
    if (callback) callback(ok);
  });
}

bool BackendManager::TakeDelivered(const sdk::BackendResult& answer) {
  if (!answer.isSuccess) return false;
  // What the service says it delivered is what is credited: an expired mail of the cached list is
  // not, a post that arrived after the download is.
  std::vector<MailInformation> delivered;
  const engine::Json& items = json::Get(answer.body, "items");
  if (items.is_array())
    for (const engine::Json& item : items) {
      MailInformation mail(item);
      if (const MailInformation* known = GetTargetMail(mail.indate)) {
        mail.Title = known->Title;
        mail.Description = known->Description;
        mail.expireDate = known->expireDate;
      }
      delivered.push_back(std::move(mail));
    }
  // Credited and saved before anything is shown, so closing the mailbox during a reveal loses nothing.
  CreditMails(delivered);
  for (const MailInformation& mail : delivered) RemoveMailList(mail);
  ReceivedMailList = std::move(delivered);
  DebugLog("ReceiveMail : " + std::to_string(ReceivedMailList.size()) + " delivered");
  return true;
}

void BackendManager::CreditMails(const std::vector<MailInformation>& mails) {
  for (const MailInformation& mail : mails) {
    if (mail.type != RewardType::pet) {
      UserManager::AddItemForRewardType(mail.type, mail.rewardCount, "", "", true, true);
      continue;
    }
    Pet* pet = PetManager::Create(mail.rewardCount, false);
    if (!pet) continue;
    if (QuillbitGenerator* generator = QuillbitGenerator::Instance()) {
      Grid* grid = Grid::Instance();
      generator->CreatePetAI(*pet, grid ? grid->GetMoveValidVector() : engine::Vec3{});
    }
  }
  UserManager::Save(false);
}
