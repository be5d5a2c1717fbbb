/*
 * Builds the mail settings from a single JSON source: the operator's file in the persistent data
 * folder if it is usable, otherwise the metadata file. The two are never merged, so an operator
 * file must name each value it needs.
 */
#include "platform/CrashMailSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/MetadataFile.h"

namespace {

std::string Text(const engine::Json& json, const char* name) {
  return json.contains(name) && json[name].is_string() ? json[name].get<std::string>() : std::string();
}

// A value outside the range gives the fallback, not the nearest bound: port 70000 keeps the
// default. The test is made on the double, before a cast that could overflow, and a fraction is
// cut off, so 25.9 becomes 25.
long Number(const engine::Json& json, const char* name, long fallback, long low, long high) {
  if (!json.contains(name) || !json[name].is_number()) return fallback;
  const double value = json[name].get<double>();
  return value >= low && value <= high ? static_cast<long>(value) : fallback;
}

std::optional<engine::Json> OperatorFile() {
  const std::filesystem::path path =
      std::filesystem::path(engine::Application::persistentDataPath) / CrashMailSettings::OperatorFileName;
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns parse exceptions off; bad text comes back as a discarded value, which
  // is then handled like a missing file, with a warning added.
  auto json = engine::Json::parse(text.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    engine::Log::Warning("crash mail settings unreadable: " + path.string());
    return std::nullopt;
  }
  return json;
}

}  // namespace

sdk::mail::SmtpSettings CrashMailSettings::Load() {
  sdk::mail::SmtpSettings settings;
  auto json = OperatorFile();
  if (!json) json = engine::MetadataFile::Load("Settings/CrashMail");
  if (!json) return settings;
  settings.host = Text(*json, "host");
  settings.port = static_cast<int>(Number(*json, "port", settings.port, 1, 65535));
  settings.sender = Text(*json, "sender");
  settings.recipient = Text(*json, "recipient");
  settings.account = Text(*json, "account");
  settings.password = Text(*json, "password");
  settings.caFile = Text(*json, "caFile");
  settings.connectTimeoutSeconds = Number(*json, "connectTimeoutSeconds", settings.connectTimeoutSeconds, 1, 300);
  settings.totalTimeoutSeconds = Number(*json, "totalTimeoutSeconds", settings.totalTimeoutSeconds, 1, 600);
  return settings;
}
