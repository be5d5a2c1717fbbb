/*
 * Turns one mail element from the service into a reward with its texts, and words the time left
 * until it is deleted.
 */
#include "backend/MailInformation.h"

#include "backend/BackendManager.h"
#include "engine/text/Format.h"
#include "shell/Localization.h"
#include "shell/Utilities.h"

namespace json = engine::json;

MailInformation::MailInformation(const engine::Json& element) {
  indate = json::TypedString(element, "inDate");
  // The item is a map nested under "M", and the count below is a number held as text under "N".
  const engine::Json& item = json::Get(json::Get(element, "item"), "M");
  type = BackendManager::CodeToRewardType(json::TypedString(item, "code"));
  rewardCount = BackendManager::DecimalOrZero(json::GetString(json::Get(element, "itemCount"), "N"));
  if (auto date = engine::DateTime::ParseIsoToLocal(json::TypedString(element, "expirationDate"))) expireDate = *date;
  Title = json::TypedString(element, "title");
  Description = json::TypedString(element, "content");
}

std::string MailInformation::DateOfDeleteText() const {
  return engine::Format(Localization::Get("UI_DateOfDelete"),
                        Utilities::ConvertToLastTime(expireDate, BackendManager::DateTimeNow()));
}
