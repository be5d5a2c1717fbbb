// The effect pieces that no stage pool holds: the result screen's combo bonus pop-up and the level
// word over a circle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "tests/support/GameHarness.h"
#include "tycoon/CircleScoreText.h"
#include "tycoon/ComboResultEffect.h"

namespace {

// Places the text before returning it; the pop-up test relies on these y and z values still being
// there after Play has moved the text along x.
engine::TextMesh* Text(const char* name, engine::Transform* parent, engine::Vec3 at) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  return object->AddComponent<engine::TextMesh>();
}

TEST(TycoonEffectPieces, TheResultComboPopUpCentresIconAndAmountAndCallsBackBeforeFading) {
  test::GameHarness harness;
  auto* root = engine::GameObject::Create("comboCurrencyEffect");
  auto* popUp = root->AddComponent<ComboResultEffect>();
  popUp->scaler = engine::GameObject::Create("scaler", root->transform())->transform();
  popUp->Text_ComboTag = Text("Text_ComboTag", popUp->scaler, {0, 40, 0});
  popUp->Text_Gold = Text("Text_Gold", popUp->scaler, {0, 0, -1});
  auto* icon = engine::GameObject::Create("Ps_GoldIcon", popUp->scaler);
  icon->transform()->SetLocalPosition({0, 0, -2});
  popUp->Ps_GoldIcon = icon->AddComponent<engine::ui::PackedSprite>("icon_gold", engine::Vec2{78.5f, 78.5f});
  // Red differs from the gold text's colour, so a fade that wrote one shared colour to all parts
  // would show up below.
  popUp->Text_ComboTag->SetColor({1, 0, 0, 1});

  int called = 0, ignored = 0;
  popUp->Play(30, [&] { ++called; });
  // Both the amount and the callback of this second call must be dropped: the text stays "+30" and
  // ignored stays 0 to the end.
  popUp->Play(99, [&] { ++ignored; });
  EXPECT_EQ(popUp->Text_Gold->text(), "+30") << "a second play while it plays is ignored";
  const float width = popUp->Text_Gold->preferredWidth();
  // Icon and amount form one row centred on x 0. With an amount 41.5 wide the row is 120 wide and
  // starts at -60, so the icon's centre is at -60 + 39.25 = -20.75 and the amount's at -20.75 +
  // 39.25 + 20.75 = 39.25, ending at 60.
  const float a = -(width + 78.5f) * 0.5f + 39.25f;
  EXPECT_FLOAT_EQ(popUp->Ps_GoldIcon->transform()->localPosition().x, a);
  EXPECT_FLOAT_EQ(popUp->Text_Gold->transform()->localPosition().x, a + 39.25f + width / 2);
  EXPECT_FLOAT_EQ(popUp->Text_Gold->transform()->localPosition().y, 0) << "y and z kept";
  EXPECT_FLOAT_EQ(popUp->Text_Gold->transform()->localPosition().z, -1);

  // Stops just short of the 1.0 s at which the callback is due; the next 0.1 s crosses it.
  harness.RunFor(0.95);
  EXPECT_EQ(called, 0) << "the open takes 0.7 s and the hold 0.3 s";
  harness.RunFor(0.1);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(root->activeSelf()) << "the fade follows the call";
  harness.RunFor(0.1);
  const engine::Color tag = popUp->Text_ComboTag->color();
  // The alpha is replaced by 1 on the left side, so this compares red, green and blue alone; the
  // fade itself is checked by the next line.
  EXPECT_EQ((engine::Color{tag.r, tag.g, tag.b, 1}), (engine::Color{1, 0, 0, 1})) << "each keeps its own colour";
  EXPECT_LT(tag.a, 1);
  harness.RunFor(0.2);
  EXPECT_FALSE(root->activeSelf());
  EXPECT_FALSE(popUp->IsPlay);
  EXPECT_EQ(ignored, 0);
}

TEST(TycoonEffectPieces, TheLevelWordRisesFadesAndStopsWhereItIsOnBreak) {
  test::GameHarness harness;
  auto* root = engine::GameObject::Create("CircleScoreText");
  auto* text = root->AddComponent<CircleScoreText>();
  for (const char* sprite : {"level_good", "level_great", "level_perfect"})
    text->Ps_Texts.push_back(
        engine::GameObject::Create(sprite, root->transform())->AddComponent<engine::ui::PackedSprite>(sprite, engine::Vec2{120, 40}));
  // The words are hidden by the component's first frame, so it has to pass before ShowText or the
  // check below would have nothing to see.
  harness.Step();
  for (const auto* sprite : text->Ps_Texts) EXPECT_FALSE(sprite->gameObject()->activeSelf()) << "hidden at start";

  text->ShowText(1);
  // Arrives while the word for level 1 is still running and must neither replace it nor show a
  // second one.
  text->ShowText(2);
  EXPECT_TRUE(text->IsProcessing);
  EXPECT_EQ((std::vector<bool>{text->Ps_Texts[0]->gameObject()->activeSelf(), text->Ps_Texts[1]->gameObject()->activeSelf(),
                               text->Ps_Texts[2]->gameObject()->activeSelf()}),
            (std::vector<bool>{false, true, false}))
      << "only the first level shows";
  // The tolerance of 0.7 allows for the frame steps not falling exactly on the middle of the rise.
  harness.RunFor(0.25);
  EXPECT_NEAR(text->Ps_Texts[1]->transform()->localPosition().y, 10, 0.7f) << "half way up";
  harness.RunFor(0.45);
  EXPECT_GT(text->Ps_Texts[1]->transform()->localPosition().y, 20) << "still rising as it fades";
  EXPECT_LT(text->Ps_Texts[1]->GetColor().a, 1);
  harness.RunFor(0.2);
  EXPECT_FALSE(text->Ps_Texts[1]->gameObject()->activeSelf());
  EXPECT_FALSE(text->IsProcessing);

  text->ShowText(0);
  harness.RunFor(0.2);
  text->Break();
  // The height is read one frame after the break and compared again 0.5 s later, long enough for a
  // word that was still moving to show it. Unlike a word that runs to its end, a broken one stays
  // visible.
  harness.Step();
  const float stoppedAt = text->Ps_Texts[0]->transform()->localPosition().y;
  harness.RunFor(0.5);
  EXPECT_FLOAT_EQ(text->Ps_Texts[0]->transform()->localPosition().y, stoppedAt);
  EXPECT_TRUE(text->Ps_Texts[0]->gameObject()->activeSelf()) << "it stays where it is";
  EXPECT_FALSE(text->IsProcessing);
}

}  // namespace
