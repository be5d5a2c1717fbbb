#pragma once
// The Android back key: a stack of (component, handler name) entries that popups and panels push
// when they open and pop when they close. A press calls the top entry's handler; with an empty stack
// the scene's own action runs (the exit question in the house, the pause panel in a tycoon game).
// Presses are debounced and ignored while a tutorial or a screen lock runs; during a quest scene they
// advance its dialogue.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "shell/BackBtnItem.h"

class Popup_Message;

class BackButtonManager : public engine::Component {
 public:
  static BackButtonManager* Instance();

  // Stack positions 0 .. count - 1, the top is count - 1.
  std::map<int, BackBtnItem> DIC_BACKBTN;
  BackBtnItem CurItem;
  float delay = 0.6f;
  // When the last press was accepted or the last entry pushed (fixed-step time).
  double time = -1e9;
  bool IsQuitMessage = false;
  engine::Ref<Popup_Message> ExitPopup;

  // While true, presses are ignored (care games, effects and quest starts set and clear it).
  bool IsBlockButton = false;

  // Pushes an entry; the next 0.6 s of presses are ignored.
  void Add(engine::Component* script, std::string back_method);
  // Pops count entries from the top; an empty stack stays empty.
  void Remove(int count);
  // Empties the stack and lowers the quit and block flags.
  void Clear();
  int Count() const { return static_cast<int>(DIC_BACKBTN.size()); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void OnPress();
  void EmptyStackAction(int scene);
  void ExitQuestion();

  engine::Event<int>::Id sceneLoadedId_ = 0;
};
