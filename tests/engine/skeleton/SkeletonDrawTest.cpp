/*
 * Checks skeleton drawing by pixels: a small two-bone model is drawn with solid-coloured pictures,
 * and the colour at chosen points tells which attachment was drawn and where. The fixture
 * registers the pictures, then builds the pet; a test changes the pet's track, skin, colour or
 * flip, takes a shot and probes it. The body sits at pixel (32, 32), y grows upward and one
 * skeleton unit covers two pixels, so the hand at (5, 0) shows at (42, 32). Animation is advanced
 * by calling Step on the pet directly, not by running harness frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/render/PictureTable.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureFolder.h"

namespace engine {
namespace {

using testing_support::ExpectColor;
using testing_support::PictureFolder;

// Each picture gets a pure colour of its own, so one probed pixel identifies the attachment. Black
// is what a probe reads where nothing is drawn.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// An arm on a body: the hand rides the arm bone, 10 units right of the body; "wave" lifts the arm
// 10 units over a second. The import scale of 2 makes each skeleton unit two pixels.
constexpr const char* kModel = R"({
  "scale": 2,
  "bones": [{"name": "body", "position": [0, 0]},
            {"name": "arm", "parent": "body", "position": [5, 0]}],
  "slots": [{"name": "torso", "bone": "body", "attachment": "torso"},
            {"name": "hand", "bone": "arm", "attachment": "hand"}],
  "skins": {
    "default": {"torso": [{"name": "torso", "sprite": "pic_torso", "width": 4, "height": 4}],
                "hand": [{"name": "hand", "sprite": "pic_hand", "width": 2, "height": 2}]},
    "blue": {"hand": [{"name": "hand", "sprite": "pic_hand_blue", "width": 2, "height": 2}]}
  },
  "animations": {
    "wave": {"duration": 1.0, "markers": {"arm": [{"time": 0, "position": [5, 0]},
                                                  {"time": 1, "position": [5, 10]}]}},
    "turn": {"duration": 1.0, "markers": {"body": [{"time": 0, "rotation": 0}, {"time": 1, "rotation": 180}]}},
    "blink": {"duration": 1.0, "slots": {"hand": [{"time": 0.5, "attachment": ""}]}}
  }
})";

Texture2D Shot() { return PictureFolder::Shot(); }

struct SkeletonDrawTest : ::testing::Test {
  test::GameHarness harness{test::GameHarness::Options{.registerScenes = false}};
  PictureFolder art;
  SkeletonAnimation* pet = nullptr;

  // The pictures are added and put in use before the pet is made, and a shot is taken only
  // afterwards.
  void SetUp() override {
    art.Add("pic_torso", PictureFolder::Solid(4, 4, kGreen));
    art.Add("pic_hand", PictureFolder::Solid(4, 4, kRed));
    art.Add("pic_hand_blue", PictureFolder::Solid(4, 4, kBlue));
    art.Use();
    pet = GameObject::Create("Pet")->AddComponent<SkeletonAnimation>();
    pet->Initialize(SkeletonData::Parse("Pet", *json::Parse(kModel)));
  }
};

TEST_F(SkeletonDrawTest, EachSlotDrawsItsAttachmentOnItsBone) {
  const Texture2D image = Shot();
  ExpectColor(image, 32, 32, kGreen);  // the torso, 8 pixels square on the body
  ExpectColor(image, 42, 32, kRed);    // the hand, 10 pixels right
  // The hand is 2 units, so 4 pixels square, and reaches about 2 pixels above its centre. Five
  // pixels up must be background, which also shows that the 4 x 4 picture is fitted to the
  // attachment's size.
  ExpectColor(image, 42, 37, kBlack);
}

TEST_F(SkeletonDrawTest, ABoneTimelineMovesItsAttachmentAndItsPoint) {
  pet->state().SetAnimation(0, "wave", true);
  // Half of "wave" puts the arm at (5, 5), so the hand is drawn at 32 + 10, 32 + 10. The point
  // below reads 5 because points are in skeleton units, before the import scale.
  pet->Step(0.5f);
  const Texture2D image = Shot();
  ExpectColor(image, 42, 42, kRed);
  ExpectColor(image, 42, 32, kBlack);
  EXPECT_NEAR(pet->FindPoint("arm")->localPosition().y, 5.0f, 1e-4f);

  // A turning parent carries its child round: half way, a quarter turn puts the hand above the body.
  pet->SetToSetupPose();
  // "turn" has keys for the body alone, so the arm must be back at (5, 0) first; an arm left at
  // (5, 5) would be turned to (-5, 5).
  pet->state().SetAnimation(0, "turn", true);
  pet->Step(0.5f);
  const Texture2D turned = Shot();
  ExpectColor(turned, 32, 42, kRed);
  ExpectColor(turned, 42, 32, kBlack);
  // The arm's own offset from its parent is still (5, 0). The point reads (0, 5), so points give
  // the bone's place in the skeleton, with the parent's turn worked in, and not its offset from
  // the parent bone.
  EXPECT_NEAR(pet->FindPoint("arm")->localPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(pet->FindPoint("arm")->localPosition().y, 5.0f, 1e-3f);
}

TEST_F(SkeletonDrawTest, SkinsFlipColourTimeScaleAndSlotKeysChangeTheDrawing) {
  struct Case {
    const char* what;
    void (*apply)(SkeletonAnimation&);
    std::pair<int, int> at;
    Color want;
  };
  // Each row probes one pixel after one change. Flip mirrors the hand from 32 + 10 to 32 - 10 =
  // 22. Half alpha over black leaves red at 0.5, and the tint multiplies the torso's green by 0.5.
  // With time scale 0 the hand stays at its setup place, and at 0.6 s the empty key set at 0.5 s
  // has removed it.
  const std::vector<Case> cases = {
      {"skin", [](SkeletonAnimation& s) { s.SetSkin("blue"); }, {42, 32}, kBlue},
      {"flip", [](SkeletonAnimation& s) { s.SetFlipX(true); }, {22, 32}, kRed},
      {"half alpha", [](SkeletonAnimation& s) { s.SetColor({1, 1, 1, 0.5f}); }, {42, 32}, {0.5f, 0, 0, 1}},
      {"tint", [](SkeletonAnimation& s) { s.SetColor({1, 0.5f, 1, 1}); }, {32, 32}, {0, 0.5f, 0, 1}},
      {"frozen time", [](SkeletonAnimation& s) {
         s.SetTimeScale(0);
         s.state().SetAnimation(0, "wave", true);
         s.Step(0.5f);
       }, {42, 32}, kRed},
      {"slot key hides the hand", [](SkeletonAnimation& s) {
         s.state().SetAnimation(0, "blink", true);
         s.Step(0.6f);
       }, {42, 32}, kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh pet per row keeps the skin, flip, tint and track of one case out of the next.
    Destroy(pet->gameObject());
    pet = GameObject::Create("Pet")->AddComponent<SkeletonAnimation>();
    pet->Initialize(SkeletonData::Parse("Pet", *json::Parse(kModel)));
    c.apply(*pet);
    ExpectColor(Shot(), c.at.first, c.at.second, c.want);
  }
}

TEST_F(SkeletonDrawTest, AnAccessoryInItsHookSlotDrawsItsOwnPicture) {
  auto custom = std::make_shared<Skin>("custom");
  custom->AddSkin(*pet->data().defaultSkin());
  const int hand = pet->skeleton().FindSlotIndex("hand");
  // The clone is stored under the same slot and name as the original. The slot still asks for
  // "hand", so selecting the skin is enough to change the picture, with no SetAttachment call on
  // the skeleton.
  custom->SetAttachment(hand, "hand", pet->skeleton().GetAttachment(hand, "hand")->CloneWithSprite("pic_hand_blue", 2, 2));
  pet->skeleton().SetSkin(custom);
  ExpectColor(Shot(), 42, 32, kBlue);
}

TEST_F(SkeletonDrawTest, WithoutPicturesTheSkeletonIsItsBox) {
  // With no picture folder the drawing falls back to a single box in the skeleton's colour. The
  // probe near the corner lies far outside the 8 pixel torso, so only that box can colour it.
  PictureTable::Shared().SetFolder({});
  pet->SetColor(kGreen);
  // The model's 100 x 100 box at the import scale of 2 covers the whole view.
  ExpectColor(Shot(), 2, 2, kGreen);
}

}  // namespace
}  // namespace engine
