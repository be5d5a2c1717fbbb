#pragma once
// Developer harness for playing any stage straight away: on start it keeps itself across scenes,
// sets the boosters, enters the chosen stage's chapter scene without the curtain and starts the game.
// While it exists and no profile is loaded, station levels come from its overrides, which
// TycoonTestEditor fills from the stage's own tool digits.
#ifdef QUILLBIT_DEV_TOOLS
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "tycoon/TycoonGameType.h"
#include "tycoon/TycoonObjectType.h"
#include "tycoon/TycoonTestEditor.h"

class TycoonTest : public engine::Component {
 public:
  // One station level override; level is 1-based (1 = level 0).
  struct TycoonUpgradeTestType {
    TycoonUpgradeTestType() = default;
    TycoonUpgradeTestType(TycoonObjectType type_, int level_) : type(type_), level(level_) {}
    TycoonObjectType type = TycoonObjectType::None;
    int level = 1;
    bool operator==(const TycoonUpgradeTestType&) const = default;
  };

  // Null at once while none exists: the stage's hot paths ask on every delivery.
  static TycoonTest* Instance();

  TycoonTest() { ++liveCount_; }
  ~TycoonTest() override { --liveCount_; }
  TycoonTest(const TycoonTest&) = delete;
  TycoonTest& operator=(const TycoonTest&) = delete;

  // The chapter's scene: the table of TycoonCV::GameSceneIndex; 0 for no chapter.
  static int ChapterOfSceneIndex(TycoonGameType type);
  // The override of the first entry for the station (made 0-based, at most its top level); 0 when
  // none names it.
  int GetLevel(TycoonObjectType type) const;
  // A value changed in the editor: outside play the overrides follow the chosen stage.
  void OnValidate();

  void Start() override;

  // 1-based stage and sub-stage to play.
  int TestStage = 1;
  int TestSubStage = 1;
  bool IsUseBrokenImmunity = false;
  bool IsUseDoubleMoney = false;
  bool IsUseImmediatelyCreate = false;
  bool EnableCombo = true;
  bool IsShowDebug = false;
  std::vector<TycoonUpgradeTestType> types;
  TycoonTestEditor editor;
  // Deliveries taken by customers (the spawner counts them).
  float clearCount = 0;

 private:
  engine::Routine LoadStageScene();
  static inline int liveCount_ = 0;
};
#endif
