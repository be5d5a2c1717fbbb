#pragma once
// The soft restart: resets the session flags, drops the persistent root with the managers under it,
// stops any tutorial, forgets the server's station opening stages and reloads the logo scene, from
// which start-up runs again. The save is not touched; the loading scene reads it again.
#include "engine/Component.h"
#include "engine/Routine.h"

class ResetManager : public engine::Component {
 public:
  static ResetManager* Instance();
  // Makes a reset manager and resets, unless a reset already runs.
  static void ForceReset();
  void Reset();

 private:
  engine::Routine ReloadRoutine();
  static engine::Ref<ResetManager> s_Instance;
};
