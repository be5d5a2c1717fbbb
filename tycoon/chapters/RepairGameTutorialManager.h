#pragma once
// The repair chapter's tutorial script: the touch targets and highlights of each of the chapter's
// tutorials, and the operations its targets run. Its objects are the scene's, named in the scene
// description; one that is missing is logged and its targets left out.
#include "tycoon/TycoonGameTutorialManager.h"

class PaintItem;
class PaintMixer;
class RepairGame_RawmaterialProcessor;
class RepairGame_SettingPlaceItem;
class TycoonGameCreatedObject;
class TycoonGameRawmaterial;

class RepairGameTutorialManager : public TycoonGameTutorialManager {
 public:
  engine::Transform* Tf_Risk = nullptr;
  engine::Transform* Tf_GoalIcon = nullptr;
  engine::Transform* Tf_Goal = nullptr;
  engine::Transform* Tf_Combo = nullptr;
  engine::Transform* Tf_Penalty = nullptr;
  engine::Transform* Tf_OneCureItem = nullptr;
  engine::Transform* Tf_AllCureItem = nullptr;
  engine::Transform* Tf_WoodMaterialTouch = nullptr;
  RepairGame_RawmaterialProcessor* TutoFixer = nullptr;
  TycoonGameRawmaterial* TutoRawMaterialItem = nullptr;
  RepairGame_SettingPlaceItem* TutoSettingItem = nullptr;
  RepairGame_SettingPlaceItem* TutoSettingItem2 = nullptr;
  engine::Transform* Tf_RopeCreator = nullptr;
  TycoonGameCreatedObject* TutoRopeItem = nullptr;
  engine::Transform* Tf_NailItem = nullptr;
  engine::Transform* Tf_ScrewItem = nullptr;
  engine::Transform* Tf_PaintGuide = nullptr;
  engine::Transform* Tf_PaintAllAround = nullptr;
  engine::Transform* Tf_PaintTouchRed = nullptr;
  engine::Transform* Tf_PaintTouchYellow = nullptr;
  ::PaintMixer* PaintMixer = nullptr;
  PaintItem* ResultPaint = nullptr;

  void SetWood();
  void SetRedPaint();
  void SetYellowPaint();
  void MixPaint();
  void SendToSettingPlace_Wood();
  void SendToSettingPlace_Nail();
  void SendToSettingPlace_Screw();
  void SendToReceiver();
  void SendToReceiver2();
  void SendToReceiver_Rope();
  void SendToReceiver_Paint();

  const engine::HandlerTable& Handlers() const override;

  // Public here so that the lists of an index can be read as the base reads them.
  void SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                       std::vector<engine::Transform*>& smallList) override;

 private:
  // The named objects the scene did not set.
  void FindObjects();
  void SendBoard(RepairGame_SettingPlaceItem* board);
  bool found_ = false;
};
