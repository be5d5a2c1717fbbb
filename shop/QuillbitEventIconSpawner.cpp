/*
 * Lays out the lobby's event icons from the manager's Events table. SetIcons shows the icons of
 * running events, hides the others and packs the visible ones from the left, after FitToLobby has
 * scaled the spacing and the parent once.
 */
#include "shop/QuillbitEventIconSpawner.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/text/TextMesh.h"
#include "shell/ResolutionController.h"
#include "shop/QuillbitEventManager.h"

engine::Ref<QuillbitEventIconSpawner> QuillbitEventIconSpawner::cache_;

QuillbitEventIconSpawner* QuillbitEventIconSpawner::Instance() { return engine::CachedInstance(cache_); }

void QuillbitEventIconSpawner::Start() { FitToLobby(); }

void QuillbitEventIconSpawner::FitToLobby() {
  // Interval is multiplied in place, so a second pass would scale it twice. Both Start and
  // SetIcons call this, and whichever comes first does the work.
  if (fitted_) return;
  fitted_ = true;
  const float rate = ResolutionController::MainUIScaleRate;
  Interval *= rate;
  if (Go_Parent) Go_Parent->transform()->SetLocalScale({rate, rate, 1.0f});
  const float aspect = static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height);
  yPosCorrectValue = rate * (aspect < 1.7f ? 150.0f : 170.0f);
}

void QuillbitEventIconSpawner::SetIcons() {
  ++iconLayouts;
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  if (!events) return;
  FitToLobby();
  appearIconCount = 0;
  const float s = ResolutionController::Scale();
  // With a width of 1280, an Interval of 100 and s of 1, the first icon sits at -640 + 70 = -570
  // and the next at -470.
  const float firstX = -static_cast<float>(engine::Screen::width) / 2.0f + Interval * 0.7f * s;
  const float y = static_cast<float>(engine::Screen::height) / 2.0f - yPosCorrectValue * s;
  for (const EventIconItem& icon : Icons) {
    if (!icon.Tf_Icon) continue;
    const auto found = events->Events.find(icon.type);
    const bool running = found != events->Events.end() && found->second.IsAvailable();
    icon.Tf_Icon->gameObject()->SetActive(running);
    if (!running) continue;
    icon.Tf_Icon->SetPosition({firstX + Interval * s * static_cast<float>(appearIconCount), y, -200.0f});
    if (icon.Text_Value) icon.Text_Value->SetText(QuillbitEventManager::ValueText(found->second.Value));
    // Counted for running events alone, so a hidden icon leaves no gap.
    ++appearIconCount;
  }
}

void QuillbitEventIconSpawner::Hide(bool state) {
  engine::GameObject* row = Go_Parent ? Go_Parent : gameObject();
  row->SetActive(!state);
}
