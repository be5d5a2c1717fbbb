#pragma once
// Where the crash report is mailed. Nothing of it ships: the operator puts "CrashMail.json" in the
// program's data folder ({"host", "port", "sender", "recipient", "account", "password", "caFile",
// "connectTimeoutSeconds", "totalTimeoutSeconds"}); the shipped "Settings/CrashMail" holds the
// same members, empty. Without a host, mailing is off.
#include <string>

#include "sdk/mail/SmtpMailer.h"

struct CrashMailSettings {
  static constexpr const char* OperatorFileName = "CrashMail.json";
  // The operator's file when there is one, else the shipped empty settings.
  static sdk::mail::SmtpSettings Load();
};
