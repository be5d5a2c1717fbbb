/*
 * Draws the bot's rows as a PNG with six chapter panels, three to a row, plotting margin against
 * stage. Write sets up an engine and a camera, groups the rows by chapter and has Panel fill the
 * scene with box and text objects placed in pixel coordinates. The renderer then captures that
 * scene into an image, which is saved once the engine is gone. Depth decides what covers what:
 * panel background, grid, rule lines, axes, marks, then labels in front.
 */
#include "tools/tycoon_bot/BotChart.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TestDefaults.h"
#include "engine/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextMesh.h"
#include "engine/render/Drawable.h"
#include "tools/tycoon_bot/BalanceRules.h"

namespace tycoon_bot {

namespace {

constexpr int kColumns = 3;
constexpr float kPanelWidth = static_cast<float>(BotChart::kWidth) / kColumns;
constexpr float kPanelHeight = 500;
constexpr float kTop = 30;  // the title line above the panels
// The plot inside a panel.
constexpr float kLeft = 60, kRight = 20, kBottom = 50, kAbove = 40;

const engine::Color kBack{0.97f, 0.97f, 0.95f};
const engine::Color kInk{0.15f, 0.15f, 0.18f};
const engine::Color kGrid{0.82f, 0.82f, 0.80f};
const engine::Color kSub[3] = {{0.16f, 0.42f, 0.80f}, {0.20f, 0.62f, 0.30f}, {0.85f, 0.45f, 0.10f}};
const engine::Color kHard{0.55f, 0.10f, 0.55f};
const engine::Color kBonus{0.95f, 0.78f, 0.15f};
const engine::Color kFailed{0.85f, 0.10f, 0.10f};
const engine::Color kRule{0.75f, 0.35f, 0.35f};

// Chapters in the order their stories come: repairs, cooking, flower pots, desserts, seafood, party.
constexpr const char* kTitles[6] = {"Chapter 1: repairs", "Chapter 2: cooking", "Chapter 3: flower pots",
                                    "Chapter 4: desserts", "Chapter 5: seafood", "Chapter 6: garden party"};

// A filled rectangle without a name written on it.
struct ChartBox : engine::Component, engine::Drawable {
  engine::Vec2 size;
  engine::Color color;
  engine::Vec3 DrawPosition() const override { return transform()->position(); }
  engine::Vec2 DrawSize() const override { return size; }
  engine::Color DrawColor() const override { return color; }
  bool DrawVisible() const override { return isActiveAndEnabled(); }
  int DrawLayer() const override { return gameObject()->layer(); }
};

// Screen pixels from the bottom-left corner; a smaller z is drawn in front.
void Box(float x, float y, float width, float height, engine::Color color, float z = 10) {
  // x and y are the middle of the box, not a corner, as the callers' half-width and half-height
  // offsets show.
  auto* object = engine::GameObject::Create("Box");
  object->transform()->SetPosition({x, y, z});
  auto* box = object->AddComponent<ChartBox>();
  box->size = {width, height};
  box->color = color;
}

void Label(float x, float y, const std::string& text, float size, engine::Color color,
           engine::TextAlignment alignment = engine::TextAlignment::Center) {
  auto* object = engine::GameObject::Create("Label");
  // Depth 0 puts text in front of the boxes, whose depths here run from 5 to 40.
  object->transform()->SetPosition({x, y, 0});
  auto* mesh = object->AddComponent<engine::TextMesh>(text);
  mesh->SetFontSize(size);
  mesh->SetColor(color);
  mesh->SetAlignment(alignment);
}

std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + " %"; }

// Lays out one chapter with its lower left corner at (left, bottom). With no rows it still draws
// the title, grid, rule lines and axes.
void Panel(int chapter, const std::vector<const BotRow*>& rows, float left, float bottom) {
  const float plotLeft = left + kLeft, plotBottom = bottom + kBottom;
  const float plotWidth = kPanelWidth - kLeft - kRight, plotHeight = kPanelHeight - kBottom - kAbove;
  Box(left + kPanelWidth / 2, bottom + kPanelHeight / 2, kPanelWidth - 8, kPanelHeight - 8, {1, 1, 1}, 40);
  Label(left + kPanelWidth / 2, bottom + kPanelHeight - 20, kTitles[chapter], 20, kInk);
  // The chapter's stages in order; x is the place among them, with a gap between its sections.
  std::vector<int> stages;
  for (const BotRow* row : rows) stages.push_back(row->stageIndex);
  // Sorted first because std::unique removes only neighbouring duplicates, and a stage can appear
  // once per sub-stage.
  std::sort(stages.begin(), stages.end());
  stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
  std::map<int, float> place;
  float at = 0;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    // Places count the stages present, not their indices. Stages 0, 19, 20 and 39 get places 0, 1,
    // 4 and 5: the change of section at 20 adds the gap of 2.
    if (i > 0 && stages[i] / 20 != stages[i - 1] / 20) at += 2;
    place[stages[i]] = at;
    at += 1;
  }
  // The last place used, but at least 1, so a chapter with one stage or none does not divide by
  // zero or a negative span in X.
  const float span = std::max(1.0f, at - 1);
  // Sub-stages A, B and C stand at -0.22, 0 and +0.22 of a place around their stage, so their
  // marks sit side by side.
  const auto X = [&](int stage, int sub) { return plotLeft + 6 + (place[stage] + (sub - 1) * 0.22f) * (plotWidth - 12) / span; };
  // The plot is 410 pixels high (500 - 50 - 40), so a margin of 0.25 lands 102.5 above its bottom.
  // Shares outside 0 to 1 are drawn on the edge.
  const auto Y = [&](double share) { return plotBottom + static_cast<float>(std::clamp(share, 0.0, 1.0)) * plotHeight; };

  // Axes, grid at every 20 %, the rule lines.
  for (int step = 0; step <= 5; ++step) {
    const float y = Y(step * 0.2);
    Box(plotLeft + plotWidth / 2, y, plotWidth, 1, kGrid, 30);
    Label(plotLeft - 8, y, Percent(step * 0.2), 13, kInk, engine::TextAlignment::Right);
  }
  // The limits come from BalanceRules, so the lines follow if the rules change.
  for (double rule : {BalanceRules::kLeastMargin, BalanceRules::kMostMargin})
    Box(plotLeft + plotWidth / 2, Y(rule), plotWidth, 2, kRule, 25);
  Box(plotLeft, plotBottom + plotHeight / 2, 2, plotHeight, kInk, 20);
  Box(plotLeft + plotWidth / 2, plotBottom, plotWidth, 2, kInk, 20);
  // Stage numbers under the first and last stage of each section.
  for (std::size_t i = 0; i < stages.size(); ++i) {
    // The tests for the first and last element come first, which keeps the reads at i - 1 and i +
    // 1 inside the vector.
    const bool edge = i == 0 || i + 1 == stages.size() || stages[i] / 20 != stages[i - 1] / 20 ||
                      stages[i] / 20 != stages[i + 1] / 20;
    if (!edge) continue;
    Box(X(stages[i], 1), plotBottom - 5, 2, 8, kInk, 20);
    // Stage indices are 0-based; the printed number is one higher.
    Label(X(stages[i], 1), plotBottom - 20, std::to_string(stages[i] + 1), 13, kInk);
  }

  for (const BotRow* row : rows) {
    const float x = X(row->stageIndex, row->subIndex);
    if (row->bonus) {
      // A bonus stage has no margin to speak of: a gold bar, red when it was not cleared.
      Box(x, plotBottom + plotHeight - 10, 5, 20, row->cleared ? kBonus : kFailed, 12);
      continue;
    }
    // Such a row has no height worth plotting, so it becomes a red square just above the axis.
    if (!row->cleared || row->margin < 0) {
      Box(x, plotBottom + 4, 9, 9, kFailed, 5);
      continue;
    }
    const float y = Y(row->margin);
    // The larger square lies behind the mark (depth 11 against 8), leaving a 3.5 pixel border
    // visible as the ring.
    if (row->hard) Box(x, y, 14, 14, kHard, 11);
    // The clamp keeps the index inside the three colours.
    Box(x, y, 7, 7, kSub[std::clamp(row->subIndex, 0, 2)], 8);
    if (row->tutorial >= 0) Label(x, y + 14, "T" + std::to_string(row->tutorial), 11, kInk);
  }
}

}  // namespace

bool BotChart::Write(const std::vector<BotRow>& rows, const std::string& path, std::string& error) {
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  auto* cameraObject = engine::GameObject::Create("Chart Camera");
  cameraObject->transform()->SetPosition({kWidth / 2.0f, kHeight / 2.0f, -500});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Half the image height as orthographic size makes one world unit one pixel; with the camera
  // centred, (0, 0) is the bottom-left corner that Box and Label count from.
  camera->SetOrthographicSize(kHeight / 2.0f);
  camera->SetBackgroundColor(kBack);

  // Rows with a chapter outside 0 to 5 get no panel, yet they still count in the title's totals.
  std::map<int, std::vector<const BotRow*>> byChapter;
  for (const BotRow& row : rows)
    if (row.chapter >= 0 && row.chapter < 6) byChapter[row.chapter].push_back(&row);
  int cleared = 0;
  for (const BotRow& row : rows) cleared += row.cleared ? 1 : 0;
  Label(kWidth / 2.0f, kHeight - kTop / 2 - 2,
        "Margin left at the goal by stage: " + std::to_string(cleared) + " of " + std::to_string(rows.size()) +
            " cleared.  A blue, B green, C orange; hard ringed purple; bonus gold bars; T = tutorial; red = not cleared",
        16, kInk);
  for (int chapter = 0; chapter < 6; ++chapter) {
    const float left = static_cast<float>(chapter % kColumns) * kPanelWidth;
    // The y axis points up, so panels are stacked down from the title: chapters 0 to 2 start at
    // kHeight - 530, chapters 3 to 5 at kHeight - 1030.
    const float bottom = kHeight - kTop - static_cast<float>(chapter / kColumns + 1) * kPanelHeight;
    Panel(chapter, byChapter[chapter], left, bottom);
  }
  // Must run while the engine and its scene exist; the image is then kept on its own and saved
  // after the reset.
  const engine::Texture2D image = engine::Renderer::Capture(*camera, kWidth, kHeight);
  eng.reset();
  if (!image.SavePNG(path)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace tycoon_bot
