// Coupons: redemption, the reward codes shared with admin mail, and the payment.
#include <charconv>

#include "backend/BackendManager.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsCatalog.h"
#include "platform/AnalyticsManager.h"
#include "profile/Effect_GetReward.h"
#include "profile/UserManager.h"
#include "sdk/backend/BackendClient.h"
#include "shell/ResolutionController.h"

namespace {

namespace json = engine::json;

// Redeems a coupon code and credits the player with what it stands for. UseCoupon asks the
// service, then derives a reward type and an amount either from the item in the answer or, when
// that item has no code, from the title of the matching coupon in the service's list. Both routes
// translate short codes through the table below and end in CouponPayment, which credits first and
// only then shows a reveal and records analytics. The service calls here return their results
// directly, so redemption runs start to finish in one call.
struct CodeEntry {
  std::string_view code;
  RewardType type;
};
constexpr CodeEntry kRewardCodes[] = {
    {"C", RewardType::Currency_Cash},
    {"G", RewardType::Currency_Upgrade},
    {"E", RewardType::Currency_GamePlay},
    {"NB", RewardType::Item_NotBreak},
    {"XM", RewardType::Item_DoubleUpgradeCurrency},
    {"IC", RewardType::Item_ImmediatelyCreate},
    {"AC", RewardType::Item_AddCustomer},
    {"AT", RewardType::Item_AddTime},
    {"CA", RewardType::Item_CureAll},
    {"CO", RewardType::Item_CureOne},
    {"IE", RewardType::Buff_InfinityGamePlayCurrency},
    {"P", RewardType::pet},
    {"S", RewardType::StoryCurrency},
    {"D", RewardType::Currency_Decoration},
};

// Keeps empty pieces, so positions stay fixed: "G__x" gives "G", "" and "x", and an empty text
// gives one empty piece. The pieces are views into text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

int BackendManager::DecimalOrZero(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number that fits an int. "120" gives 120, while "120a", "", " 5"
  // and an overflowing value all give 0; a leading minus is accepted.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

RewardType BackendManager::CodeToRewardType(std::string_view code) {
  for (const CodeEntry& entry : kRewardCodes)
    if (entry.code == code) return entry.type;
  // An unlisted code is not an error: it pays out as the same type as "G". The match is exact and
  // case-sensitive, so "g" ends here too.
  return RewardType::Currency_Upgrade;
}

void BackendManager::UseCoupon(const std::string& code, std::function<void(KeyboardConfirmFailType)> callback) {
  const auto report = [&callback](KeyboardConfirmFailType type) {
    if (callback) callback(type);
  };
  if (!IsConnectedInternet()) {
    // Nothing could be redeemed: reporting None would close the entry as if it had been.
    DebugLog("SetPromotionCode Not Checked - not connect internet.");
    return;
  }
  if (code.empty()) {
    DebugLog("SetPromotionCode Not Checked - invalid parameter.");
    report(KeyboardConfirmFailType::None);
    return;
  }
  sdk::BackendClient* client = Client();
  if (!client) return;
  const sdk::BackendResult answer = client->UseCoupon(code);
  if (!answer.isSuccess) {
    // Only a 404 is reported as an invalid coupon.
    if (answer.statusCode == "404") {
      DebugLog(answer.message);
      report(KeyboardConfirmFailType::InvalidCoupon);
    }
    return;
  }
  RewardType type = RewardType::Currency_Upgrade;
  int amount = 0;
  const engine::Json& items = json::Get(answer.body, "items");
  // The type sits inside items, but the amount is read from itemsCount beside it, at the top of
  // the answer.
  if (json::Has(items, "code")) {
    type = CodeToRewardType(json::GetString(items, "code"));
    amount = json::GetInt(answer.body, "itemsCount");
  } else if (!CouponRewardFromTitle(json::GetString(answer.body, "uuid"), type, amount)) {
    report(KeyboardConfirmFailType::InvalidCoupon);
    return;
  }
  CouponPayment(type, amount);
  report(KeyboardConfirmFailType::None);
}

// Finds the redeemed coupon by uuid and reads the reward from its title. "C_500_Spring" sets type
// to Currency_Cash and amount to 500. The outputs are written only when the result is true.
bool BackendManager::CouponRewardFromTitle(const std::string& uuid, RewardType& type, int& amount) {
  sdk::BackendClient* client = Client();
  if (!client) return false;
  const sdk::BackendResult list = client->GetCouponList();
  if (!list.isSuccess) return false;
  const engine::Json& rows = json::Get(list.body, "rows");
  if (!rows.is_array()) return false;
  for (const engine::Json& row : rows) {
    const std::string id = json::TypedString(row, "uuid");
    DebugLog("coupon uuid's : " + id);
    if (id != uuid) continue;
    const std::string title = json::TypedString(row, "title");
    DebugLog("사용된 쿠폰 이름 : " + title);
    // CODE_AMOUNT_NAME: at least three parts.
    const std::vector<std::string_view> parts = SplitAt(title, '_');
    if (parts.size() < 3) return false;
    type = CodeToRewardType(parts[0]);
    // An amount that does not parse becomes 0 and still counts as a found reward; CouponPayment
    // then shows no reveal for it unless the type is pet.
    amount = DecimalOrZero(parts[1]);
    return true;
  }
  return false;
}

// For a pet, count names which pet it is; for the other types it is a quantity.
void BackendManager::CouponPayment(RewardType type, int count) {
  UserManager::AddItemForRewardType(type, count, "reward", "use_coupon", true, true);
  const float scale = ResolutionController::Scale();
  if (type == RewardType::pet) {
    // Asked after the credit above, so a count of one means that no such pet was held before.
    // Moving this ahead of the credit would change the answer.
    const bool firstOfItsKind = PetManager::Count(count) == 1;
    if (auto* reveal = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath)) {
      reveal->transform()->SetLocalPosition({0, 0, -950});
      reveal->transform()->SetLocalScale({scale, scale, 1});
      reveal->Initialize(firstOfItsKind, count, nullptr);
    }
    return;
  }
  // Credited, but there is nothing worth showing or counting.
  if (count <= 0) return;
  if (auto* reveal = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath)) {
    reveal->transform()->SetPosition({0, 0, -950});
    reveal->Initialize(nullptr, EffectListItem(type, count), true, nullptr, 0.7f, "");
  }
  // Only these three currencies are sent as resource events; other rewards are credited and
  // revealed without one.
  const bool counted = type == RewardType::Currency_Cash || type == RewardType::Currency_Upgrade ||
                       type == RewardType::Currency_Decoration;
  if (counted)
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(false, std::string(AnalyticsCatalog::CurrencyName(type)), static_cast<float>(count),
                                  "reward", "coupon");
}
