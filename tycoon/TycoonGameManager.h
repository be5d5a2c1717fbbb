#pragma once
// The running tycoon game of a chapter scene. This first version offers what the shell asks of it:
// whether a game runs, the pause request of the back key, and the start call of the start banner and
// the developer harness (the stage itself arrives with the session).
#include "engine/Component.h"
#include "engine/Event.h"

class TycoonGameManager : public engine::Component {
 public:
  // The running game, or nothing outside game scenes.
  static TycoonGameManager* Instance();

  bool IsGame = false;
  int StageIndex = 0;
  int StageSubIndex = 0;

  // Starts the stage once its start banner has shown.
  void GameStart() {}

  // Opens the pause panel when pausing is allowed; raised for the session to answer.
  void PauseButton();
  engine::Event<> PauseRequested;

  // Freezes the game for a tutorial step (true) or lets it run on (false); asking for the state it is
  // already in does nothing. The session answers TutorialPaused.
  void TutorialPause(bool state);
  bool IsTutorialPause = false;
  engine::Event<bool> TutorialPaused;
};
