/*
 * Builds the chat screen and moves the client's events onto a fixed ring of line objects. Awake
 * subscribes to the client and makes the lines. While the screen is open, a chat line goes through
 * SetMessage to the next object and is laid out at the end of the frame; while it is closed, chat
 * lines go to a queue that OpenChatUI replays. Typed text passes from the soft keyboard through
 * the field to Send, which hands it to the client and adds no line itself.
 */
#include "backend/BackendChatUI.h"

#include "backend/BackendChatManager.h"
#include "backend/BackendChatText.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ScrollRect.h"
#include "house/CameraManager.h"
#include "house/MainUIManager.h"
#include "sdk/keyboard/SoftKeyboard.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"

engine::Ref<BackendChatUI> BackendChatUI::cache_;

namespace {

constexpr float kViewportHeight = 440;

engine::GameObject* BuildChatUI() {
  auto* root = engine::GameObject::Create("BackendChatUI");
  auto* ui = root->AddComponent<BackendChatUI>();
  engine::Transform* tf = root->transform();

  // The backdrop only stops the house under the screen from taking taps: it draws nothing.
  auto* back = engine::GameObject::Create("Tf_Back", tf);
  back->AddComponent<engine::BoxCollider>()->SetSize({4000, 4000, 0});
  ui->Tf_Back = back->transform();

  auto* screen = engine::GameObject::Create("Go_ChatUI", tf);
  ui->Go_ChatUI = screen;
  // Under Go_ChatUI the backdrop is switched on and off with the screen; left under the root it
  // would go on taking taps while the chat is closed.
  back->transform()->SetParent(screen->transform(), false);
  engine::Transform* panel = screen->transform();
  panel->SetLocalPosition({0, 0, -600});
  engine::GameObject::Create("Ps_Panel", panel)
      ->AddComponent<engine::ui::PackedSprite>("chat_panel", engine::Vec2{1240, 680})
      ->SetColor({0, 0, 0, 0.75f});
  ui->Text_UserCount = PopupTemplates::Text(panel, "Text_UserCount", {0, 310, -1}, 26);

  auto* rect = engine::GameObject::Create("ChatRect", panel);
  rect->transform()->SetLocalPosition({0, 265, -1});
  ui->chatRect = rect->AddComponent<engine::ui::ScrollRect>();
  ui->chatRect->SetViewportHeight(kViewportHeight);
  ui->Tf_Contents = ui->chatRect->content();

  auto* input = engine::GameObject::Create("InputField", panel);
  input->transform()->SetLocalPosition({-110, -280, -1});
  input->AddComponent<engine::ui::Button>("chat_input", engine::Vec2{980, 70})->SetHandler(ui, "OpenKeyboard");
  ui->field = input->AddComponent<engine::ui::InputField>();
  ui->field->SetCharacterLimit(100);
  ui->Text_Input = PopupTemplates::Text(input->transform(), "Text_Input", {-470, 0, -1}, 26);
  ui->Text_Input->SetAlignment(engine::TextAlignment::Left);

  ui->sendBtn = PopupTemplates::Button(panel, "Btn_Send", {500, -280, -1}, ui, "Send", "btn_common", {200, 70});
  ui->Text_Send = PopupTemplates::Text(ui->sendBtn->transform(), "Text_Send", {0, 0, -1}, 30, "UI_ChatSend", true);

  auto* pool = engine::GameObject::Create("Tf_Pool", tf);
  // The inactive parent keeps unused lines hidden until SetMessage moves them into the list.
  pool->SetActive(false);
  ui->Tf_Pool = pool->transform();
  return root;
}
ENGINE_TEMPLATE(BackendChatUI::TemplatePath, BuildChatUI);

}  // namespace

BackendChatUI* BackendChatUI::Instance() { return engine::CachedInstance(cache_); }

const engine::HandlerTable& BackendChatUI::Handlers() const {
  // Buttons and the back button name their handlers as text, so a method renamed here has to be
  // renamed in BuildChatUI and OpenChatUI too.
  static const auto table = engine::MakeHandlers<BackendChatUI>(
      {{"OpenChatUI", &BackendChatUI::OpenChatUI}, {"CloseChatUI", &BackendChatUI::CloseChatUI},
       {"Send", &BackendChatUI::Send}, {"OpenKeyboard", &BackendChatUI::OpenKeyboard}});
  return table;
}

void BackendChatUI::Awake() {
  if (BackendChatManager* client = BackendChatManager::Instance()) {
    // The client outlives this screen and the lambdas hold a bare this, so the client and the ids
    // are kept for OnDestroy to take the listeners off again.
    client_ = engine::Ref<BackendChatManager>(client);
    connectId_ = client->OnConnectListener.Add([this](const std::string& name) { OnConnect(name); });
    disconnectId_ = client->OnDisconnectListener.Add([this] { OnDisconnect(); });
    recentId_ = client->OnRecentChatListener.Add([this](const std::vector<ChatText>& chats) { OnRecentChat(chats); });
    chatId_ = client->OnChatListener.Add([this](const ChatText& chat) { OnChat(chat); });
    countId_ = client->OnChatUserCountListener.Add([this](int adder, bool replace) { OnChatUserCount(adder, replace); });
  }
  // Typing and sending stay off until OnConnect reports a channel.
  SetInteractableInputer(false);
  if (field) endEditId_ = field->onEndEdit.Add([this](const std::string& text) { OnEndEdit(text); });
  Texts.clear();
  for (int i = 0; i < ChatMaxLength; ++i) {
    // A line that could not be made leaves its slot out of the map; SetMessage then drops the
    // message due there but still moves on to the next slot.
    auto* line = engine::Resources::Instantiate<BackendChatText>(BackendChatText::TemplatePath, Tf_Pool);
    if (line) Texts[i] = engine::Ref<BackendChatText>(line);
  }
  if (Go_ChatUI) Go_ChatUI->SetActive(false);
}

void BackendChatUI::OnDestroy() {
  if (BackendChatManager* client = client_.get()) {
    client->OnConnectListener.Remove(connectId_);
    client->OnDisconnectListener.Remove(disconnectId_);
    client->OnRecentChatListener.Remove(recentId_);
    client->OnChatListener.Remove(chatId_);
    client->OnChatUserCountListener.Remove(countId_);
  }
}

void BackendChatUI::SetInteractableInputer(bool state) {
  if (field) field->SetInteractable(state);
  if (sendBtn) sendBtn->SetInteractable(state);
  if (Text_Send) Text_Send->SetColor({1, 1, 1, state ? 1.0f : 0.5f});
}

void BackendChatUI::OpenChatUI() {
  if (IsOpen) return;
  IsOpen = true;
  if (Go_ChatUI) Go_ChatUI->SetActive(true);
  if (Tf_Back) {
    const engine::Camera* camera = engine::Camera::main();
    Tf_Back->SetPosition({0, 0, (camera ? camera->transform()->position().z : 0) + 1});
  }
  if (field) field->SetText("");
  if (BackendChatManager* client = BackendChatManager::Instance()) client->Connect();
  // Adding 0 leaves the count as it is and only draws it, since UserCount is static and may be
  // older than this screen's text object.
  OnChatUserCount(0, false);
  // Replayed once: the queue is emptied as it is shown.
  std::deque<ChatText> queued;
  queued.swap(disableChatQueue);
  for (const ChatText& chat : queued) SetMessage(chat.target, chat.name, chat.msg, chat.time);
  ScrollToBottom();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetChatAlert(false);
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Add(this, "CloseChatUI");
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = true;
}

void BackendChatUI::CloseChatUI() {
  if (!IsOpen) return;
  IsOpen = false;
  // A keyboard this screen opened goes with it.
  if (keyboard_ && sdk::SoftKeyboardPlugin::Current() == keyboard_) keyboard_->SetActive(false);
  keyboard_.reset();
  if (Go_ChatUI) Go_ChatUI->SetActive(false);
  if (BackButtonManager* back = BackButtonManager::Instance()) back->Remove(1);
  if (CameraManager* camera = CameraManager::Instance()) camera->IsBlockInput = false;
}

void BackendChatUI::OpenKeyboard() {
  if (!IsOpen || !field || !field->interactable()) return;
  if (keyboard_ && keyboard_->active()) return;
  keyboard_ = sdk::SoftKeyboardPlugin::Open(field->text(), {sdk::SoftKeyboardLayout::Default, false, false, false});
  field->Focus();
}

void BackendChatUI::FixedUpdate() {
  if (!keyboard_ || !field) return;
  if (keyboard_->active()) {
    field->SetText(keyboard_->text());
    return;
  }
  // Taken out of the member before EndEdit, which can run OnEndEdit and Send, so the ending is
  // handled once. keyboardDone_ is true just for that call and tells OnEndEdit whether Done or a
  // dismissal ended the editing.
  const auto ended = std::move(keyboard_);
  keyboard_.reset();
  keyboardDone_ = ended->status() == sdk::SoftKeyboard::Status::Done;
  field->EndEdit(ended->text());
  keyboardDone_ = false;
}

void BackendChatUI::LateUpdate() {
  if (!IsOpen || !field || !Text_Input) return;
  // Escaped, so typed tags show as text. Comparing the escaped forms spares the mesh a new text on
  // frames where nothing changed.
  const std::string shown = engine::RichText::Escape(field->text());
  if (Text_Input->text() != shown) Text_Input->SetText(shown);
}

void BackendChatUI::OnEndEdit(const std::string&) {
  // Editing also ends when the keyboard is dismissed; then none of these holds and the text is not
  // sent.
  if (engine::Input::GetKeyDown(engine::KeyCode::Return) || engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter) ||
      keyboardDone_)
    Send();
}

void BackendChatUI::Send() {
  if (!IsOpen || !field || field->text().empty()) return;
  const std::string text = field->text();
  field->SetText("");
  if (BackendChatManager* client = BackendChatManager::Instance()) client->Send(text);
}

void BackendChatUI::SetMessage(ChatTextTarget target, const std::string& name, const std::string& msg,
                               const std::string& time) {
  // Texts is used as a ring. With 30 lines the index goes from 29 back to 0, so the 31st message
  // overwrites the oldest line, which SetMessage of the line then moves to the bottom.
  auto it = Texts.find(CurUseTextIndex);
  if (it != Texts.end())
    if (BackendChatText* line = it->second.get()) line->SetMessage(target, Tf_Contents, name, msg, time);
  CurUseTextIndex = CurUseTextIndex + 1 >= ChatMaxLength ? 0 : CurUseTextIndex + 1;
}

void BackendChatUI::ScrollToBottom() {
  if (scrollPending_) return;
  scrollPending_ = true;
  StartCoroutine(ScrollAtEndOfFrame());
}

engine::Routine BackendChatUI::ScrollAtEndOfFrame() {
  co_await engine::EndOfFrame();
  // Cleared before the layout, so a line that arrives from here on can ask for another one.
  scrollPending_ = false;
  LayoutLines();
  if (chatRect) chatRect->SetVerticalNormalizedPosition(0);
}

void BackendChatUI::LayoutLines() {
  if (!Tf_Contents) return;
  float y = 0;
  // Children are stacked in sibling order, each centred on its own height. Heights 30 and 60 put
  // the lines at y -15 and -60 and end with y at -90, a content height of 90.
  for (engine::Transform* child : Tf_Contents->children()) {
    const auto* line = child->gameObject()->GetComponent<BackendChatText>();
    const float height = line && line->ChatText ? line->ChatText->preferredHeight() : 0;
    // Left-aligned text starts at its object's x: the list's left edge.
    child->SetLocalPosition({-600, y - height / 2, 0});
    y -= height;
  }
  if (chatRect) chatRect->SetContentHeight(-y);
}

void BackendChatUI::OnConnect(const std::string& channelName) {
  if (!IsOpen) return;
  SetMessage(ChatTextTarget::System, "", engine::Format(Localization::Get("UI_ChatChannelConnectMsg"), channelName), "");
  SetInteractableInputer(true);
}

void BackendChatUI::OnDisconnect() {
  if (!IsOpen) return;
  SetMessage(ChatTextTarget::System, "", Localization::Get("UI_ReconnectMsg"), "");
  // Only an open screen reconnects by itself; a closed one leaves that to the Connect call in
  // OpenChatUI.
  if (BackendChatManager* client = BackendChatManager::Instance()) client->Connect();
}

void BackendChatUI::OnRecentChat(const std::vector<ChatText>& chats) {
  if (!IsOpen) return;
  // Walked from the back, so the first entry of the list ends up lowest on the screen.
  for (auto it = chats.rbegin(); it != chats.rend(); ++it) SetMessage(it->target, it->name, it->msg, it->time);
  ScrollToBottom();
}

void BackendChatUI::OnChat(const ChatText& chat) {
  if (IsOpen) {
    SetMessage(chat.target, chat.name, chat.msg, chat.time);
    ScrollToBottom();
    return;
  }
  disableChatQueue.push_back(chat);
  // The screen shows no more than this many lines, so older ones would never be seen.
  while (static_cast<int>(disableChatQueue.size()) > ChatMaxLength) disableChatQueue.pop_front();
  if (MainUIManager* lobby = MainUIManager::Instance()) lobby->SetChatAlert(true);
}

void BackendChatUI::OnChatUserCount(int adder, bool replace) {
  // This runs while the screen is closed too, or the count would drift. From 12, an adder of -1
  // gives 11, while 40 with replace set gives 40.
  UserCount = replace ? adder : UserCount + adder;
  if (Text_UserCount) Text_UserCount->SetText(engine::Format(Localization::Get("UI_ConnectedUserCount"), UserCount));
  engine::Log::Info(engine::Format("OnChatUserCount : {0} / {1}", adder, replace ? "True" : "False"));
}
