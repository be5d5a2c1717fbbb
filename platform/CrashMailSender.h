#pragma once
// Sends the crash report on a worker thread, one mail at a time, so no frame waits for the mail
// server. The result comes back on the main thread, in the frame after the send ends.
#include <functional>
#include <string>

#include "sdk/mail/SmtpMailer.h"

struct CrashMailSender {
  // False (and nothing sent) while an earlier send still runs.
  static bool Start(sdk::mail::SmtpSettings settings, std::string subject, std::string body,
                    std::function<void(const sdk::mail::SmtpResult&)> done);
  static bool IsSending();
  // Waits for the send in progress (bounded by its time-outs).
  static void Wait();
};
