#pragma once
// One admin mail: its id, one reward, the date the service deletes it, title and text.
#include <string>

#include "engine/DateTime.h"
#include "engine/Json.h"
#include "profile/RewardType.h"

class MailInformation {
 public:
  MailInformation() = default;
  // From one element of the service's "fromAdmin" list (typed values); what is missing reads
  // empty, 0 or the earliest date.
  explicit MailInformation(const engine::Json& element);

  // "Deleted in ..." with the time left on the server clock.
  std::string DateOfDeleteText() const;

  std::string indate;
  RewardType type = RewardType::Currency_Upgrade;
  // For a pet the pet kind, for the infinite-energy buff seconds.
  int rewardCount = 0;
  engine::DateTime expireDate;
  std::string Title;
  std::string Description;
};
