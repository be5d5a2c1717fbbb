#pragma once
// The parts the two stage start popups share, written once for either screen: the goal and limit
// blocks with their information bubbles, the special-treat button, and the blocks' placement by how
// many limits a stage has. Each screen binds the same field names.
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "shell/PopupTemplates.h"
#include "tycoon_screens/TycoonScreenParts.h"

namespace tycoon_start_panels {

// The goal block, the stage limit block and the customer-fail block under "Go_GoalandLimitParent".
template <typename Screen>
void BuildGoalAndLimits(engine::Transform* parent, engine::Vec3 local, Screen* screen) {
  namespace parts = tycoon_screen_parts;
  auto* goalParent = parts::Group(parent, "Go_GoalandLimitParent", local);
  screen->Go_GoalandLimitParent = goalParent;
  engine::Transform* gp = goalParent->transform();
  screen->Go_Limit_Normal = parts::Sprite(gp, "Go_Limit_Normal", {0, 0, 0.5f}, {"limit_frame"}, {600, 100})->gameObject();
  auto* goals = PopupTemplates::Button(gp, "Go_Goals", {-175, 0, -1}, screen, "ShowInfo_Goal", "block_back", {160, 90});
  screen->Go_Goals = goals->gameObject();
  screen->Ps_Icon_Goal = parts::Sprite(goals->transform(), "Ps_Icon_Goal", {-45, 0, -1},
                                       {"icon_goal_score", "icon_goal_relay", "icon_goal_like"}, {56, 56});
  screen->Text_ClearValue = PopupTemplates::Text(goals->transform(), "Text_ClearValue", {25, 0, -1}, 30, {}, true);
  screen->Go_Goals_Info = parts::Bubble(goals->transform(), "Go_Goals_Info", "Text_Goals", &screen->Text_Goals);
  auto* limitStage =
      PopupTemplates::Button(gp, "Go_Limit_Stage", {117, 0, -1}, screen, "ShowInfo_LimitStage", "block_back", {150, 90});
  screen->Go_Limit_Stage = limitStage->gameObject();
  screen->Ps_Limit_Stage = parts::Sprite(limitStage->transform(), "Ps_Limit_Stage", {0, 0, -1},
                                         {"icon_limit_time", "icon_limit_customer"}, {56, 56});
  screen->Go_Limit_Stage_Info =
      parts::Bubble(limitStage->transform(), "Go_Limit_Stage_Info", "Text_Limit_Stage", &screen->Text_Limit_Stage);
  auto* limitCustomer = PopupTemplates::Button(gp, "Go_Limit_Customer", {292, 0, -1}, screen, "ShowInfo_LimitCustomer",
                                               "block_back", {150, 90});
  screen->Go_Limit_Customer = limitCustomer->gameObject();
  screen->Ps_Limit_Customer = parts::Sprite(limitCustomer->transform(), "Ps_Limit_Customer", {0, 0, -1},
                                            {"icon_fail_leave", "icon_fail_drop", "icon_fail_broken"}, {56, 56});
  screen->Go_Limit_Customer_Info =
      parts::Bubble(limitCustomer->transform(), "Go_Limit_Customer_Info", "Text_Limit_Customer", &screen->Text_Limit_Customer);
}

// The special-treat booster button with its plus icon, count badge and lock bubble.
template <typename Screen>
void BuildSpecialTreat(engine::Transform* parent, engine::Vec3 local, Screen* screen) {
  namespace parts = tycoon_screen_parts;
  auto* treat = PopupTemplates::Button(parent, "Go_SpecialTreatBtn", local, screen, "SpecialTreatButton", "slot_back", {120, 120});
  screen->Go_SpecialTreatBtn = treat->gameObject();
  screen->Ps_SpecialTreatIcon = parts::Sprite(treat->transform(), "Ps_SpecialTreatIcon", {0, 0, -1}, {"icon_item_cureall"}, {90, 90});
  screen->Go_SpecialTreatPlusIcon =
      parts::Sprite(treat->transform(), "Go_SpecialTreatPlusIcon", {40, -40, -2}, {"icon_plus"}, {40, 40})->gameObject();
  auto* treatCount = parts::Sprite(treat->transform(), "Go_SpecialTreatCount", {40, -40, -2}, {"badge_count_on"}, {44, 34});
  screen->Go_SpecialTreatCount = treatCount->gameObject();
  screen->Text_SpecialTreatCount = PopupTemplates::Text(treatCount->transform(), "Text_SpecialTreatCount", {0, 0, -1}, 22, {}, true);
  screen->Go_SpecialTreatBlockInfo = parts::Bubble(treat->transform(), "Go_SpecialTreatBlockInfo", "Text_SpecialTreatBlockInfo",
                                                   &screen->Text_SpecialTreatBlockInfo);
}

// Layout 0: the goal alone at the centre; 1: goal and stage limit; 2: goal and both limits. The
// blocks placed show; the others hide.
template <typename Screen>
void SetGoalUIPosition(Screen* screen, int layout) {
  if (layout < 0 || layout > 2) return;
  static constexpr float goalX[] = {0, -104, -175};
  auto place = [](engine::GameObject* block, float x, bool shown) {
    if (!block) return;
    if (shown) block->transform()->SetLocalPosition({x, 0, -1});
    block->SetActive(shown);
  };
  place(screen->Go_Goals, goalX[layout], true);
  place(screen->Go_Limit_Stage, layout == 2 ? 117.0f : 188.0f, layout >= 1);
  place(screen->Go_Limit_Customer, 292, layout == 2);
}

}  // namespace tycoon_start_panels
