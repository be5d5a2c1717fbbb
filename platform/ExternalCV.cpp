#include "platform/ExternalCV.h"

#include <array>
#include <string_view>

#include "backend/BackendManager.h"
#include "engine/DateTime.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

namespace {
std::string Link(const char* name) {
  const auto text = engine::Resources::LoadText("Settings/ExternalLinks");
  const auto links = text ? engine::json::Parse(*text, "Settings/ExternalLinks") : std::nullopt;
  std::string url = links ? engine::json::GetString(*links, name) : std::string();
  if (url.empty()) engine::Log::Error(std::string("Settings/ExternalLinks names no ") + name);
  return url;
}
}  // namespace

std::string ExternalCV::QuillbitApplicationURL() { return Link("QuillbitApplicationURL"); }
std::string ExternalCV::TermsOfUseURL() { return Link("TermsOfUseURL"); }
std::string ExternalCV::PrivacyPolicyURL() { return Link("PrivacyPolicyURL"); }

bool ExternalCV::IsShowRecommandLogin() {
  const engine::DateTime now = BackendManager::DateTimeNow();
  const std::string stored = engine::Prefs::GetString("FBLoginWarning");
  auto marked = engine::DateTime::ParseExact(stored, "yyyyMMdd");
  if (!marked) marked = now.AddDays(-1).Date();
  return (now - *marked).TotalDays() >= 1;
}

void ExternalCV::SetRecommandFacebookLogin() {
  engine::Prefs::SetString("FBLoginWarning", BackendManager::DateTimeNow().ToString("yyyyMMdd"));
}

std::string ExternalCV::AnalyticsTycoonitemId(int type) {
  static constexpr std::array<std::string_view, 7> ids = {"Protection", "DoubleCoins",   "InstantComplete", "AddPet",
                                                          "AddTime",    "SpecialTreats", "Treats"};
  return type >= 0 && type < static_cast<int>(ids.size()) ? std::string(ids[static_cast<std::size_t>(type)]) : "";
}
