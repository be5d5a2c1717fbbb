#pragma once
// One message between friends. A sent message the game appends itself has no sender id or nickname.
#include <string>
#include <utility>

class BackendMessageInformation {
 public:
  std::string indate;
  std::string sender_indate;
  std::string sender_nickname;
  std::string contents;
  bool isRead = false;

  BackendMessageInformation(std::string indate_, std::string senderIndate, std::string senderNickname,
                            std::string contents_, bool read)
      : indate(std::move(indate_)),
        sender_indate(std::move(senderIndate)),
        sender_nickname(std::move(senderNickname)),
        contents(std::move(contents_)),
        isRead(read) {}
  void SetRead(bool state) { isRead = state; }
};
