#pragma once
// The profile fixture with the bridge on its persistent object "ExternalManager" and a receiver
// object "PhotoMode" that keeps the answers its "SaveCallback" gets.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "platform/ExternalManager.h"
#include "sdk/native/JavaWorld.h"
#include "tests/profile/ProfileFixture.h"

namespace platform_test {

class AnswerReceiver : public engine::Component {
 public:
  void SaveCallback(const std::string& result) { answers.push_back(result); }
  const engine::HandlerTable& Handlers() const override {
    static const auto table = engine::MakeHandlers<AnswerReceiver>({{"SaveCallback", &AnswerReceiver::SaveCallback}});
    return table;
  }
  std::vector<std::string> answers;
};

class PlatformTest : public profile_test::ProfileTest {
 protected:
  PlatformTest() {
    auto* object = engine::GameObject::Create("ExternalManager");
    engine::DontDestroyOnLoad(object);
    bridge = object->AddComponent<ExternalManager>();
    receiver = engine::GameObject::Create("PhotoMode")->AddComponent<AnswerReceiver>();
  }
  static sdk::native::JavaWorld& World() { return sdk::native::JavaWorld::Get(); }
  // Lets the UI thread and the engine trade answers until both are quiet.
  void Settle(int rounds = 6) {
    for (int i = 0; i < rounds; ++i) {
      World().Flush();
      harness_.Step();
    }
  }

  ExternalManager* bridge = nullptr;
  AnswerReceiver* receiver = nullptr;
};

}  // namespace platform_test
