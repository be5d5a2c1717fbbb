/*
 * Fits the layered-plate tutorial to the plants chapter by tying action names to methods and step
 * numbers to targets. SetTutorialData fills bigList with positions, some with an action name, and
 * smallList with transforms. The action names used there are keys of the table in Handlers. Only
 * steps 20 and 54 carry actions; the others just mark something.
 */
#include "tycoon/chapters/PlantsGameTutorialManager.h"

#include "engine/Handlers.h"
#include "engine/Transform.h"
#include "profile/UserManager.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameUIManager.h"
#include "tycoon/TycoonItemType.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

namespace {
// The treats the treat tutorial lets the player try.
constexpr int kTutorialTreats = 2;
}  // namespace

PlantsGameTutorialManager::PlantsGameTutorialManager() : LayeredPlateTutorialManager(LayeredPlateChapter::Plants()) {}

const engine::HandlerTable& PlantsGameTutorialManager::Handlers() const {
  using M = PlantsGameTutorialManager;
  // Built on the first call and shared by all instances. The keys are plain strings that the
  // compiler does not compare with the names in SetTutorialData, so a renamed action has to be
  // changed in both.
  static const auto table = engine::MakeHandlers<M>({
      {"SetFlowerpot", &M::SetFlowerpot},
      {"SetColor1", &M::SetColor1},
      {"SetColor2", &M::SetColor2},
      {"SetColor3", &M::SetColor3},
      {"SetMainMat1", &M::SetMainMat1},
      {"SetMainMat2", &M::SetMainMat2},
      {"SetMainMat3", &M::SetMainMat3},
      {"SetSubMat1", &M::SetSubMat1},
      {"SetSubMat2", &M::SetSubMat2},
      {"SendFlower", &M::SendFlower},
      {"SendSmallFlower", &M::SendSmallFlower},
      {"SendSmallFlower_Addpot", &M::SendSmallFlower_Addpot},
      {"SetSmallFlowerpot", &M::SetSmallFlowerpot},
      {"StartWaterCreate", &M::StartWaterCreate},
      {"ExposureWater", &M::ExposureWater},
      {"SendWater", &M::SendWater},
      {"ShowBlockMsg", &M::ShowBlockMsg},
  });
  return table;
}

void PlantsGameTutorialManager::SetTutorialData(int tutorialIndex, std::vector<QuillbitTutorialTargetInformation>& bigList,
                                                std::vector<engine::Transform*>& smallList) {
  // Targets take their position by value as they are added, so the scene must be bound before the
  // switch.
  BindScene();
  // Takes a transform or a component, as At has an overload for each, and gives no method, so the
  // target has no action.
  auto mark = [&](auto* spot) { Target(bigList, At(spot)); };
  switch (tutorialIndex) {
    case 20:
      // The order matters: the plate item ignores a colour until its base is shown, and SendFlower
      // comes after both.
      Target(bigList, At(Tf_FlowerpotCreator), "SetFlowerpot");
      Target(bigList, At(Tf_Color1), "SetColor1");
      Target(bigList, At(MainTarget), "SendFlower");
      smallList.push_back(FirstBubble());
      break;
    case 21: mark(Tf_MainMat1); break;
    case 22: Target(bigList, Raised(SmallFlowerCreator)); break;
    case 23: mark(Tf_MainMat2); break;
    case 24: mark(Tf_MainMat3); break;
    case 25: mark(Tf_GoalIcon); break;
    case 26:
    case 27:
    case 28: smallList.push_back(Tf_FailIcon); break;
    case 30:
      // Preparing this step also changes the player's stock: two of each treat are added, before
      // the refresh so that the displayed counts include them.
      UserManager::AddTycoonItem(TycoonItemType::CureOne, "reward", "tutorial", kTutorialTreats);
      UserManager::AddTycoonItem(TycoonItemType::CureAll, "reward", "tutorial", kTutorialTreats);
      if (TycoonGameManager* session = TycoonGameManager::Instance(); session && session->uiManager)
        session->uiManager->RefreshCureItemCount();
      smallList.push_back(Tf_OneCureItem);
      smallList.push_back(Tf_AllCureItem);
      break;
    case 41: mark(Tf_SmallFlowerpot); break;
    case 42: mark(Tf_SubMat1); break;
    case 43: mark(Tf_SubMat2); break;
    case 44: mark(Tf_Color2); break;
    case 53: mark(Tf_Color3); break;
    // The first name goes to the first of three targets and the second to the last; the one
    // between has no action.
    case 54: ProcessingTargets(bigList, "StartWaterCreate", "ExposureWater"); break;
    // An unlisted step number adds nothing to either list.
    default: break;
  }
}
