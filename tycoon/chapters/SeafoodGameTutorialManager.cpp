/*
 * Connects the seafood chapter to the shared layered-plate tutorials. The handler table makes the
 * chapter's actions reachable by name, and SetTutorialData chooses which stations a given tutorial
 * points at.
 */
#include "tycoon/chapters/SeafoodGameTutorialManager.h"

#include "engine/Handlers.h"
#include "tycoon/TycoonGameObjectCreator.h"
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

SeafoodGameTutorialManager::SeafoodGameTutorialManager() : LayeredPlateTutorialManager(LayeredPlateChapter::Seafood()) {}

const engine::HandlerTable& SeafoodGameTutorialManager::Handlers() const {
  using M = SeafoodGameTutorialManager;
  // Built once and shared by all instances. The keys are looked up as text, so a renamed method
  // needs its old key kept or its users changed, such as the two names passed in tutorial 67.
  static const auto table = engine::MakeHandlers<M>({
      {"SetDish", &M::SetDish},
      {"SetMain1", &M::SetMain1},
      {"SetMain2", &M::SetMain2},
      {"SetMain3", &M::SetMain3},
      {"SetGarnish1", &M::SetGarnish1},
      {"SetGarnish2", &M::SetGarnish2},
      {"SetGarnish3", &M::SetGarnish3},
      {"SetSource1", &M::SetSource1},
      {"SetSource2", &M::SetSource2},
      {"SendMain", &M::SendMain},
      {"SendRice", &M::SendRice},
      {"SendRice_Deco", &M::SendRice_Deco},
      {"SetRiceDeco", &M::SetRiceDeco},
      {"StartDrinkCreate", &M::StartDrinkCreate},
      {"ExposureDrink", &M::ExposureDrink},
      {"SendDrink", &M::SendDrink},
      {"ShowBlockMsg", &M::ShowBlockMsg},
  });
  return table;
}

void SeafoodGameTutorialManager::SetTutorialData(int tutorialIndex,
                                                 std::vector<QuillbitTutorialTargetInformation>& bigList,
                                                 std::vector<engine::Transform*>&) {
  // The scene is bound before any spot is read below.
  BindScene();
  // The parameter is generic because the spots differ in type: riceCreator is a creator, the Tf_
  // members are transforms.
  auto mark = [&](auto* spot) { Target(bigList, At(spot)); };
  switch (tutorialIndex) {
    // Targets are added in the order of the calls, here the rice creator and then the first main.
    case 61:
      mark(riceCreator);
      mark(Tf_Main1);
      break;
    case 62:
      mark(Tf_Main2);
      mark(Tf_Main3);
      break;
    case 63: mark(Tf_Garnish1); break;
    case 64:
      mark(Tf_Garnish2);
      mark(Tf_Garnish3);
      break;
    // The decoration is the one station marked through Raised instead of At.
    case 65: Target(bigList, Raised(Tf_Ricedeco)); break;
    case 66:
      mark(Tf_Source1);
      mark(Tf_Source2);
      break;
    case 67: ProcessingTargets(bigList, "StartDrinkCreate", "ExposureDrink"); break;
    // Other tutorial numbers add no targets.
    default: break;
  }
}
