#pragma once
// The note book. This first version is what the popup framework and the factory use: it opens as a
// popup, hides its pages instead of closing and is kept for reuse, and shows its story page; the other
// pages arrive with the note book.
#include "shell/PopupManager.h"

namespace engine {
class GameObject;
}

class MasterNote : public PopupManager {
 public:
  // The scene's note book, or nothing.
  static MasterNote* MySingleton();

  engine::GameObject* Go_Pages = nullptr;
  // True while the note book is open; closing the last popup keeps camera input blocked meanwhile.
  bool IsOpen = false;

  void Initialize(bool isOpenAnimation, bool isAutoAppearToStoryCard, bool isEnterDecoMode);
  // false shows the pages; true hides them and gives camera input back.
  void Hide(bool state);
  void Exit();
  // Closes the book and has care mode open on the pet of that kind (story/MasterNoteTargets.cpp).
  void DieAndOpenPet(int targetIndex);
  void DieListener() override;
  const engine::HandlerTable& Handlers() const override;
};
