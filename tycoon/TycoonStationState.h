#pragma once
// What the stations read of the running stage on every step, and a small show/hide helper.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider;
}

namespace tycoon_station {

// A stage is being played.
bool GameRunning();
// A chapter tutorial has been accepted and not yet completed.
bool TutorialRunning();

inline void Show(engine::Component* part, bool on) {
  if (part) part->gameObject()->SetActive(on);
}
inline void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

// A finished item going out to its place: under the instant booster it is put there at once with
// the instant-make burst (no tween: null); otherwise it flies there with a sine ease-out, not
// touchable until it lands. A flight still under way in move is ended first.
engine::TweenPtr FlyOut(engine::Component* item, engine::BoxCollider* collider, engine::TweenPtr move, engine::Vec3 end,
                        float seconds);
// Pauses or resumes a flight, if there is one.
void PauseFlight(const engine::TweenPtr& move, bool state);

// The station's item for a look level. A level past the items is a scene-description error: the last
// item stands in, with one log line per station.
template <typename T>
T* ItemForLevel(const std::vector<T*>& items, int level, bool& logged, const std::string& station) {
  if (items.empty()) {
    if (!logged) engine::Log::Error(station + " has no items");
    logged = true;
    return nullptr;
  }
  if (level >= 0 && static_cast<std::size_t>(level) < items.size()) return items[static_cast<std::size_t>(level)];
  if (!logged)
    engine::Log::Error(station + " has no item for look level " + std::to_string(level) + "; its last item is shown");
  logged = true;
  return level < 0 ? items.front() : items.back();
}

}  // namespace tycoon_station
