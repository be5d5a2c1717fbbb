#pragma once
// Scene 8, the live-ops event's board: a pet on a path of level spots, five day items with their
// rewards, the date line, and the play button that opens the next level's start popup. Every entry
// after a cleared level plays the enter sequence: the pet jumps to the next spot, a coin pays 10
// jewels, and a finished day grants its reward and moves the board on.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "shop/LiveOpsRewardData.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class CurrencyEffect;
class FadeAndChangeText;
class LiveOpsCharacterManager;
class LiveOpsDailyRewardProgressItem;
class LiveOpsRewardItem;
class LiveOpsSuccessEffect;
class TextMeshProTimer;

enum class LiveOpsGuideType : int { Lobby = 0, Start = 1 };

class LiveOpsManager : public engine::Component {
 public:
  static constexpr float FadeSeconds = 0.3f;

  // The manager of the scene, or nothing outside the live-ops scene.
  static LiveOpsManager* Instance();
  // Builds scene 8.
  static void BuildScene();
  // The stored flag of a guide that was shown by itself once: "Ops_Guide_Lobby", "Ops_Guide_Start".
  static std::string GuideKey(LiveOpsGuideType type);

  LiveOpsCharacterManager* charManager = nullptr;
  engine::ui::PackedSprite* blockSprite = nullptr;
  TextMeshProTimer* remainTimeText = nullptr;
  engine::GameObject* Go_Tutorial = nullptr;
  engine::GameObject* Go_LobbyTutorial = nullptr;
  std::vector<engine::Transform*> Tf_LobbyTutoItems;
  engine::GameObject* Go_StartTutorial = nullptr;
  std::vector<engine::Transform*> Tf_StartTutoItems;
  engine::TextMesh* Text_LobbyStartTutoText = nullptr;
  engine::GameObject* Go_PlayBtn = nullptr;
  engine::GameObject* Go_PlayBtnTimer = nullptr;
  TextMeshProTimer* Timer_NextDay = nullptr;
  engine::ui::PackedSprite* Btn_Play = nullptr;
  engine::TextMesh* Text_Date = nullptr;
  FadeAndChangeText* changeTextEffect = nullptr;
  LiveOpsRewardItem* rewardUI = nullptr;
  std::array<LiveOpsDailyRewardProgressItem*, 5> dailyRewardUI{};
  CurrencyEffect* effect_Cash = nullptr;
  std::vector<engine::GameObject*> Go_EffectCashStartObjs;
  LiveOpsSuccessEffect* Fireworks = nullptr;

  bool IsValidAction = false;
  bool IsValidToEvent = true;
  bool IsValidToPlay = false;
  std::function<void()> OnGuideEnd;

  void Start() override;

  void SetEnableLiveOps(bool state);
  static std::string GetDateText(int playDay, bool complete);
  void LiveOpsEventEndCallback();
  void PlayLiveOpsMode();
  void OpenLiveOpsStartPopup();
  void ExitToMain();
  void ShowLobbyGuide();
  void ShowGuide(LiveOpsGuideType type, std::function<void()> endAction, const std::vector<engine::Vec3>& positions);
  void EndGuide();
  void Fade(bool fadeIn, std::function<void()> then);
  // The effect object shown for a granted reward, or nothing (an ordinary reward of no amount).
  engine::GameObject* ShowReceiveEffect(LiveOpsRewardData data, bool isExist);

  const engine::HandlerTable& Handlers() const override;

 private:
  engine::Routine FadeRoutine(bool fadeIn, std::function<void()> then);
  engine::Routine EnterSequence(std::function<void()> end);
  engine::Routine NextDayOpens();
  void ChangeDateText(const std::string& text, float wait, std::function<void()> then = {});
  void InitializeBoard(int count, int day);
  void ShowPlayButton(bool shown);
  engine::Vec3 PlayButtonPosition() const;
};
