#pragma once
// Chapter information, and with a type below 1 the notice that new stages come with an update
// (type -1 says every stage is cleared).
#include <array>
#include <string>

#include "shell/PopupManager.h"
#include "tycoon/TycoonGameType.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

class Popup_TycoonGameInformation : public PopupManager {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Popup/Popup_TycoonGameInformation";

  engine::TextMesh* Text_Title = nullptr;
  // One picture per chapter, by chapter value.
  std::array<engine::GameObject*, 6> Go_ChapterImages{};
  engine::GameObject* Go_ChapterDefault = nullptr;
  engine::GameObject* Go_NeedUpdate = nullptr;
  engine::TextMesh* Text_Description = nullptr;
  TycoonGameType gameType = TycoonGameType::None;

  static std::string GetTitle(int gameType);
  static std::string GetDescription(int gameType);
  void Initialize(TycoonGameType type);
  // Over a result screen it hands over to the result's exit, which leaves the scene.
  void Confirm();
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
