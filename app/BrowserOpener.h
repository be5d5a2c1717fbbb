#pragma once
// Hands a web address to the desktop's browser through xdg-open (Debian's xdg-utils), started
// without a shell and with the address as its one argument, so no text of the address is ever
// read as a command. A missing xdg-open is a log line.
#include <string>

namespace app {

void OpenInBrowser(const std::string& url);

}  // namespace app
