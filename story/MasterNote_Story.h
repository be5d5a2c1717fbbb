#pragma once
// The note book's story page. This first version says only whether its cards are being renewed (the
// tutorial overlay waits meanwhile); the page itself arrives with the note book.
#include "engine/Component.h"

class MasterNote_Story : public engine::Component {
 public:
  static MasterNote_Story* Instance();
  bool IsCardRenewing = false;
  // A quest's start effect is showing on the page.
  bool IsStartedQuest = false;
};
