#pragma once
// The chat screen of the lobby: at most `ChatMaxLength` lines in a scroll view, the channel's player
// count, an input field and a send button. While it is closed the client stays in its channel: lines
// wait in a queue and the lobby's chat button shows its alert; opening replays them.
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/ChatText.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class Button;
class InputField;
class ScrollRect;
}  // namespace ui
}  // namespace engine
namespace sdk {
class SoftKeyboard;
}
class BackendChatManager;
class BackendChatText;

class BackendChatUI : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Chat/BackendChatUI";
  static BackendChatUI* Instance();

  int ChatMaxLength = 30;
  engine::GameObject* Go_ChatUI = nullptr;
  engine::ui::ScrollRect* chatRect = nullptr;
  engine::Transform* Tf_Contents = nullptr;
  engine::Transform* Tf_Back = nullptr;
  // Where the line objects wait, outside the list, until first used.
  engine::Transform* Tf_Pool = nullptr;
  engine::ui::InputField* field = nullptr;
  // What the field holds, drawn on it (the field itself draws nothing).
  engine::TextMesh* Text_Input = nullptr;
  engine::ui::Button* sendBtn = nullptr;
  engine::TextMesh* Text_Send = nullptr;
  engine::TextMesh* Text_UserCount = nullptr;

  // The players in the channel as last counted, kept for the process.
  static inline int UserCount = 0;
  bool IsOpen = false;
  std::map<int, engine::Ref<BackendChatText>> Texts;
  int CurUseTextIndex = 0;
  std::deque<ChatText> disableChatQueue;

  void OpenChatUI();
  void CloseChatUI();
  void Send();
  void SetInteractableInputer(bool state);
  void SetMessage(ChatTextTarget target, const std::string& name, const std::string& msg, const std::string& time);

  void OnConnect(const std::string& channelName);
  void OnDisconnect();
  void OnRecentChat(const std::vector<ChatText>& chats);
  void OnChat(const ChatText& chat);
  void OnChatUserCount(int adder, bool replace);
  // A tap on the field: the device's keyboard opens on what the field holds; while it shows the field
  // follows it, and its end (Done or dismissed) ends the field's editing.
  void OpenKeyboard();

  void Awake() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;
  const engine::HandlerTable& Handlers() const override;

 private:
  void OnEndEdit(const std::string& text);
  // Lays the lines out top to bottom and shows the bottom, at the end of this frame (once however
  // many lines arrived in it).
  void ScrollToBottom();
  engine::Routine ScrollAtEndOfFrame();
  void LayoutLines();

  bool scrollPending_ = false;
  std::shared_ptr<sdk::SoftKeyboard> keyboard_;
  bool keyboardDone_ = false;  // the editing being ended is the keyboard's Done
  engine::Ref<BackendChatManager> client_;
  int connectId_ = 0, disconnectId_ = 0, recentId_ = 0, chatId_ = 0, countId_ = 0;
  int endEditId_ = 0;

  static engine::Ref<BackendChatUI> cache_;
};
