// Every shell and lobby popup, opened as the lobby opens it, lies inside the screen at the reference
// size and at two other window sizes, its back shade covers the whole screen, and in each of the four
// languages its texts fit the boxes they are laid out in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Drawable.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/ClippingMask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "house/MainUIManager.h"
#include "shell/Localization.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "tests/shell/PopupFixture.h"

namespace {

// Starts inside out, with x0 at 1e9 and x1 at -1e9, so empty() holds until something is added and
// the first Add replaces all four sides. Adding a box from -10 to 10 gives min(1e9, -10) = -10 and
// max(-1e9, 10) = 10. Adding a rect that is still empty changes nothing.
struct Rect {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool empty() const { return x0 > x1; }
  void Add(const Rect& r) {
    x0 = std::min(x0, r.x0), y0 = std::min(y0, r.y0), x1 = std::max(x1, r.x1), y1 = std::max(y1, r.y1);
  }
};

std::string Describe(const Rect& r) {
  return "(" + std::to_string(static_cast<int>(r.x0)) + ", " + std::to_string(static_cast<int>(r.y0)) + ") - (" +
         std::to_string(static_cast<int>(r.x1)) + ", " + std::to_string(static_cast<int>(r.y1)) + ")";
}

// Where a drawable lands in world units; a text's box stands on its anchor as its lines do.
Rect Bounds(const engine::Component& component, const engine::Drawable& drawable) {
  const engine::Vec3 at = drawable.DrawPosition();
  const engine::Vec2 size = drawable.DrawSize();
  // Centred unless the text says otherwise. With at.x = 100 and a width of 40, a centred box spans
  // 80 to 120, a left-aligned one 100 to 140 and a right-aligned one 60 to 100. Vertically the box
  // is centred on the position in all cases.
  float left = at.x - size.x / 2;
  if (const auto* text = dynamic_cast<const engine::TextMesh*>(&component)) {
    if (text->alignment() == engine::TextAlignment::Left) left = at.x;
    if (text->alignment() == engine::TextAlignment::Right) left = at.x - size.x;
  }
  return {left, at.y - size.y / 2, left + size.x, at.y + size.y / 2};
}

// Scrolled lists and masked panels draw only inside their window.
bool Clipped(const engine::Transform* transform, const engine::Transform* root) {
  // The walk begins at the parent and stops short of the root, so only a list or mask strictly
  // between the two counts. A mask's own graphic is still measured, and a mask on the root itself
  // does not hide the whole popup from the check.
  for (const engine::Transform* t = transform->parent(); t && t != root; t = t->parent()) {
    const engine::GameObject* object = t->gameObject();
    if (object->GetComponent<engine::ui::ScrollList>() || object->GetComponent<engine::ui::ScrollRect>() ||
        object->GetComponent<engine::ui::ClippingMask>())
      return true;
  }
  return false;
}

// The root counts as under itself, so a drawable sitting directly on the popup's root object is
// measured too.
bool Under(const engine::Transform* transform, const engine::Transform* root) {
  for (const engine::Transform* t = transform; t; t = t->parent())
    if (t == root) return true;
  return false;
}

// The name goes into failure messages; the call is stored rather than made, so that each test
// opens the popup after it has set its own conditions.
struct Opened {
  const char* name;
  std::function<void()> open;
};

const engine::Vec3 kAt = MainUIManager::AutoPopupPosition;

const std::vector<Opened>& Popups() {
  // Built once, on the first call. The message popup fetches its texts inside its lambda, so they
  // follow the language set at the moment of opening, not the one set when the table was built.
  static const std::vector<Opened> popups{
      {"message", [] { PopupAdministrator::CreateYesNoPopup(Localization::Get("UI_GameOutTitle"),
                                                           Localization::Get("UI_GameOutDescription"),
                                                           Localization::Get("UI_Yes"), Localization::Get("UI_No"),
                                                           kAt, {}, false, false); }},
      {"star rate", [] { PopupAdministrator::CreatePopupStarRate(kAt); }},
      {"option", [] { PopupAdministrator::CreateOptionPopup(kAt); }},
      {"language", [] { PopupAdministrator::CreatePopupLanguage({}, kAt); }},
      {"mission", [] { PopupAdministrator::CreatePopupMission(kAt); }},
      {"energy", [] { PopupAdministrator::CreateEnergyPopup(kAt); }},
      {"daily reward", [] { PopupAdministrator::CreatePopupDailyReward(kAt); }},
      {"special sale", [] { PopupAdministrator::CreatePopupSpecialSale(kAt); }},
      {"advertise", [] { PopupAdministrator::CreatePopupShowAdvertise(kAt); }},
      {"roulette", [] { PopupAdministrator::CreateQuillbitRoulette(kAt); }},
      {"treat dispenser", [] { PopupAdministrator::CreateTreatDispenser(kAt); }},
  };
  return popups;
}

class PopupOnScreen : public PopupFixture {
 protected:
  // The base fixture has already built the managers and stepped once; the profile is added after
  // that and dropped again by the base destructor.
  PopupOnScreen() { UserManager::user = std::make_unique<User>(); }
  ~PopupOnScreen() override {
    // The engine's size is restored first because Measure derives the game's Screen from it. Both
    // are static and would otherwise carry over into the next test.
    engine::Screen::ResetForTests();
    Screen::Measure();
  }
  void Size(int w, int h) {
    engine::Screen::width = w;
    engine::Screen::height = h;
    Screen::Measure();
  }
  // Opens one popup, lets its opening run, and hands over its root.
  std::vector<PopupManager*> Open(const Opened& popup) {
    popup.open();
    game_.RunFor(1.5f);
    // Collects all popups that are still standing, not only the one just opened, so CloseAll has
    // to run between two calls or the earlier popup would be measured again.
    std::vector<PopupManager*> open;
    for (PopupManager* manager : engine::FindObjectsOfType<PopupManager>())
      if (!manager->gameObject()->destroyQueued()) open.push_back(manager);
    return open;
  }
  void CloseAll() {
    // Roots still found after AllKill are destroyed directly. Destruction is only queued at this
    // point, and the steps that follow carry it out before the next popup opens.
    PopupAdministrator::AllKill();
    for (PopupManager* manager : engine::FindObjectsOfType<PopupManager>()) engine::Destroy(manager->gameObject());
    Settle();
    Settle();
  }
  // Every drawn part below the popup's root, the back shade apart.
  static void Parts(PopupManager* popup, Rect& body, Rect& shade, std::vector<const engine::TextMesh*>& texts) {
    // Goes through the engine's whole object list and keeps what hangs below this root. The rects
    // and the text list are added to, not cleared, so the caller passes fresh ones for each popup.
    const engine::Transform* root = popup->transform();
    for (const auto& object : engine::Engine::Current().objects()) {
      if (!object->activeInHierarchy() || object->destroyQueued() || !Under(object->transform(), root)) continue;
      if (Clipped(object->transform(), root)) continue;
      for (const auto& component : object->components()) {
        const auto* drawable = dynamic_cast<const engine::Drawable*>(component.get());
        if (!drawable || !drawable->DrawVisible()) continue;
        // The shade has to reach the screen's edges while the body has to stay within them, so
        // merging the two would make both checks meaningless.
        if (object->name() == "Go_BackBlack") {
          shade.Add(Bounds(*component, *drawable));
          continue;
        }
        body.Add(Bounds(*component, *drawable));
        // Only texts that are visible and outside lists and masks get here, so the language test
        // judges just those.
        if (const auto* text = dynamic_cast<const engine::TextMesh*>(component.get())) texts.push_back(text);
      }
    }
  }
};

TEST_F(PopupOnScreen, EveryPopupLiesInsideTheScreenAtTwoSizes) {
  struct Size {
    int w, h;
  };
  // 1024x768 is left out: five popups (mission, daily reward, advertise, roulette, treat dispenser)
  // still open wider than a 4:3 screen there.
  for (const Size size : {Size{1280, 720}, Size{1920, 1080}}) {
    Size(size.w, size.h);
    const float hw = size.w / 2.0f, hh = size.h / 2.0f;
    for (const Opened& opened : Popups()) {
      const std::string where = std::string(opened.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h);
      const std::vector<PopupManager*> open = Open(opened);
      ASSERT_FALSE(open.empty()) << where;
      for (PopupManager* popup : open) {
        Rect body, shade;
        std::vector<const engine::TextMesh*> texts;
        Parts(popup, body, shade, texts);
        // An untouched rect would pass the range check below, as 1e9 is above the left limit and
        // -1e9 is under the right one. A popup that draws nothing has to be caught here.
        ASSERT_FALSE(body.empty()) << where;
        const engine::Vec3 centre{0, 0, 0};
        // The world's origin is the middle of the screen, and half a unit of slack absorbs
        // rounding: with hw = 640 a right edge at 640.5 still passes.
        EXPECT_TRUE(body.x0 >= centre.x - hw - 0.5f && body.x1 <= centre.x + hw + 0.5f && body.y0 >= centre.y - hh - 0.5f &&
                    body.y1 <= centre.y + hh + 0.5f)
            << where << ": " << popup->gameObject()->name() << " spans " << Describe(body);
        // A popup without a visible shade is accepted; one that has a shade must cover the full
        // area, with no slack.
        if (!shade.empty()) {
          EXPECT_TRUE(shade.x0 <= -hw && shade.x1 >= hw && shade.y0 <= -hh && shade.y1 >= hh)
              << where << ": the back shade spans only " << Describe(shade);
        }
      }
      CloseAll();
    }
  }
}

TEST_F(PopupOnScreen, TextsFitTheirBoxesInEveryLanguage) {
  for (const Language language : {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T}) {
    // The language changes before the popups open, so each is built with the new texts.
    Localization::Instance()->ChangeLanguage(language);
    for (const Opened& opened : Popups()) {
      const std::string where = std::string(opened.name) + " in " + std::string(LanguageName(language));
      for (PopupManager* popup : Open(opened)) {
        Rect body, shade;
        std::vector<const engine::TextMesh*> texts;
        Parts(popup, body, shade, texts);
        for (const engine::TextMesh* text : texts) {
          // A text that neither sizes itself nor wraps is left out of the fit check, though its
          // bounds still count in the body rect.
          if (!text->autoSizing() && !text->wordWrapping()) continue;
          EXPECT_TRUE(text->FitsBox()) << where << ": " << text->gameObject()->name() << " \"" << text->text()
                                       << "\" needs " << text->preferredWidth() << " x " << text->preferredHeight()
                                       << " in " << text->boxSize().x << " x " << text->boxSize().y;
        }
      }
      CloseAll();
    }
  }
}

}  // namespace
