#pragma once
// The persistent screen and scene controller, on the persistent root made in the logo scene: the
// launch settings, plain scene loads (no curtain), the reference resolution and the scale factors that
// fit layouts to the game's screen (`Screen`). Long-lived managers hang below its object, so the
// soft restart drops them with it.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class ResolutionController : public engine::Component {
 public:
  // Layouts are designed for 1280 x 720 landscape: one UI unit is one pixel at that size.
  static constexpr engine::Vec2 ReferenceResolution{1280, 720};

  // The reference the scale factors measure against; (0, 0) at creation means the launch screen.
  static inline engine::Vec2 BaseRevision = ReferenceResolution;
  // The extra scale of the lobby panels that UIScaler fits.
  static inline float MainUIScaleRate = 0.85f;

  // H / BaseRevision.y, W / BaseRevision.x, and the aspect ratio against the reference's.
  static float Scale();
  static float XScale();
  static float ScaleToRate();
  static float ReverseScaleToRate();
  // W / H of the game's screen.
  static float ScreenRatio();
  // What fits the reference resolution whole into the game's screen (1 at 1280 x 720): popups are
  // laid out for the reference and scaled by it when they open.
  static float FitScale();

  // The cached controller while it lives, else the first one in the scene; never creates one.
  static ResolutionController* Instance();

  // Loads the scene by build index and calls `callback` (when given) once the load has finished.
  // Ignored, with a log line, while another scene change runs.
  void LoadScene(int sceneIndex, std::function<void()> callback = {});

  // One scene change at a time, plain or behind the curtain: `BeginSceneChange` gives the turn to
  // `owner`, or refuses with a log line naming `caller` while a change runs. A change ends with
  // `EndSceneChange` or with its owner; the soft restart never waits and clears it.
  static bool BeginSceneChange(std::string_view caller, engine::Component* owner);
  static void EndSceneChange() { sceneChangeOwner_.reset(); }
  static bool IsSceneChanging() { return static_cast<bool>(sceneChangeOwner_); }

  // The launch settings: the first controller stays, later ones remove their own object.
  void Awake() override;

  // The persistent root of the logo scene with its controller; when one exists already, a second is
  // made all the same and removes itself, as a scene copy would.
  static ResolutionController* CreateRoot();

 private:
  engine::Routine LoadSceneRoutine(int sceneIndex, std::function<void()> callback);
  static engine::Ref<ResolutionController> instance_;
  static inline engine::Ref<engine::Component> sceneChangeOwner_;
};
