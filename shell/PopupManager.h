#pragma once
// The base of every popup: the same opening (open sound, one count in PopupAdministrator's open
// count, the house camera's input block, a short punch-scale) and the same closing (close sound, the
// count back down, camera input back once nothing is open, then the popup's own close hook).
//
// A popup's Initialize fills in its content, registers one back-key entry and calls OpenPopup; its
// close handlers play the click sound, answer the caller and call Die; its DieListener pops the
// back-key entry and destroys the popup.
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

class PopupManager : public engine::Component {
 public:
  // The cached popup while it lives, else the first popup in the scene, else nothing.
  static PopupManager* Instance();

  // True while this popup is counted in PopupAdministrator::PopupOpenCount.
  bool isOpenCounterFlag = false;

  // May be called again on an open popup: sound and animation replay, the count does not. The first
  // opening scales the popup to the screen (ResolutionController::FitScale).
  void OpenPopup(bool isAnimation = true, bool isDefaultOpenSound = true, engine::GameObject* target = nullptr);
  // The opening punch-scale only, at the end of this frame.
  void OpenPopupAnimation(engine::GameObject* target = nullptr);
  // The one way to close.
  void Die(bool isDefaultOpenSound = true);
  // The close hook, called by Die after the count and camera steps.
  virtual void DieListener() {}

  // Whether camera input may be given back: no store and no open note book remain.
  static bool MayReleaseCamera();

 protected:
  // The contract's two halves every popup shares: one back-key entry while open (when the manager
  // exists), and on close that entry popped and the popup destroyed.
  void AddBackKey(std::string handlerName);
  void RemoveBackKey();
  // What a close button does: the click sound, then Die.
  void ClickAndDie();
  void RemoveBackKeyAndDestroy();

 private:
  bool backKeyAdded_ = false;
  bool fitted_ = false;
  engine::Routine OpenAnimation(engine::Ref<engine::GameObject> target);
};
