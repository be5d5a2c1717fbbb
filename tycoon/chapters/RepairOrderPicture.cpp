/*
 * Builds the sprites an order can need once, hidden, and then only switches them on and off and
 * changes their frames. BuildPicture has to run first, because InitPicture chooses Ps_Paint from
 * the pots it made and sets the frames of the other parts. DrawPicture then turns an order text
 * into visible parts, and HidePicture clears them. Until InitPicture has run, Ps_Paint is null and
 * no pot is shown.
 */
#include "tycoon/chapters/RepairOrderPicture.h"

#include <array>

#include "engine/GameObject.h"
#include "engine/ui/PackedSprite.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonText.h"

namespace {

void Show(engine::ui::PackedSprite* sprite, bool on) {
  if (sprite) sprite->gameObject()->SetActive(on);
}

// A sprite with one frame per name; frame 0 shown first.
engine::ui::PackedSprite* Frames(const std::string& name, engine::Transform* parent, engine::Vec3 at, engine::Vec2 size,
                                 std::vector<std::string> frames) {
  auto* object = engine::GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(at);
  // The first frame is read here, before the list is moved into the animation below; after that
  // move the vector can no longer be relied on.
  auto* sprite = object->AddComponent<engine::ui::PackedSprite>(frames.front(), size);
  sprite->AddAnimation(engine::ui::SpriteAnimation{"look", std::move(frames)});
  sprite->PlayAnim(0);
  object->SetActive(false);
  return sprite;
}

// Numbers the frames from 0, so "repair_nail" with 3 gives repair_nail0, repair_nail1 and
// repair_nail2. The look level can then be used directly as the frame.
std::vector<std::string> Looks(const std::string& stem, int count) {
  std::vector<std::string> frames;
  for (int i = 0; i < count; ++i) frames.push_back(stem + std::to_string(i));
  return frames;
}

}  // namespace

void RepairOrderPicture::BuildPicture(engine::Transform* parent) {
  static const char* const kColours[] = {"red", "yellow", "blue", "orange", "green", "purple"};
  for (int look = 0; look < PaintLooks; ++look) {
    std::vector<std::string> frames;
    // The order of kColours fixes the paint number in an order text: look 1 with colour 4 is
    // "repair_paint1_green", frame 4 of the second pot.
    for (const char* colour : kColours) frames.push_back("repair_paint" + std::to_string(look) + "_" + colour);
    Ps_Paints.push_back(Frames("Ps_Paint" + std::to_string(look), parent, {0, 0, -1}, {56, 56}, frames));
  }
  auto* basket = engine::GameObject::Create("Go_Basket", parent);
  basket->transform()->SetLocalPosition({0, 0, -1});
  basket->AddComponent<engine::ui::PackedSprite>("repair_order_basket", engine::Vec2{64, 48});
  basket->SetActive(false);
  Go_Basket = basket;
  Ps_RawMaterial = Frames("Ps_RawMaterial", basket->transform(), {0, 4, -1}, {52, 20}, Looks("repair_board", 3));
  // Frames leaves its object inactive. The board piece is a child of the basket, so it is switched
  // on here for good and appears or vanishes with Go_Basket.
  Ps_RawMaterial->gameObject()->SetActive(true);
  Ps_Nail = Frames("Ps_Nail", parent, {-14, 10, -3}, {20, 20}, Looks("repair_nail", 3));
  Ps_Screw = Frames("Ps_Screw", parent, {14, 10, -3}, {20, 20}, Looks("repair_screw", 3));
  Ps_Rope = Frames("Ps_Rope", parent, {0, 0, -1}, {52, 52}, Looks("repair_rope", 3));
}

void RepairOrderPicture::InitPicture() {
  using T = TycoonObjectType;
  const int look = TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_paint);
  Ps_Paint = nullptr;
  // Pots of the other looks are hidden here because HidePicture and DrawPicture touch only
  // Ps_Paint; a pot left on from an earlier look would stay visible. With look 5 and three pots
  // nothing matches, and the pot at index 2 is taken.
  for (std::size_t i = 0; i < Ps_Paints.size(); ++i) {
    if (static_cast<int>(i) == look)
      Ps_Paint = Ps_Paints[i];
    else
      Show(Ps_Paints[i], false);
  }
  // A look beyond the pictures shows the last one.
  if (!Ps_Paint && !Ps_Paints.empty()) Ps_Paint = Ps_Paints.back();
  if (Ps_RawMaterial) Ps_RawMaterial->SetFrame(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_wood));
  if (Ps_Nail) Ps_Nail->SetFrame(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_nail));
  if (Ps_Screw) Ps_Screw->SetFrame(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_screw));
  if (Ps_Rope) Ps_Rope->SetFrame(TycoonCV::UpgradeItemSpriteIndex(T::REPAIR_rope));
}

void RepairOrderPicture::HidePicture() {
  Show(Ps_Paint, false);
  if (Go_Basket) Go_Basket->SetActive(false);
  Show(Ps_Nail, false);
  Show(Ps_Screw, false);
  Show(Ps_Rope, false);
}

void RepairOrderPicture::DrawPicture(const std::string& question) {
  // Paint starts at -1 because 0 is a real colour, while 0 means "none" for the rest. A field that
  // is missing or gives no number keeps its default: "2" alone shows the blue pot and nothing
  // else, and "-1|1|1|0|0" shows the basket and the nail.
  std::array<int, 5> fields{-1, 0, 0, 0, 0};
  std::size_t start = 0;
  for (int& field : fields) {
    const std::size_t bar = question.find('|', start);
    field = tycoon_text::ParseInt(question.substr(start, bar == std::string::npos ? std::string::npos : bar - start))
                .value_or(field);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  const auto [paint, wood, nail, screw, rope] = fields;
  Show(Ps_Paint, paint >= 0);
  // Only the pot changes frame with the order; the frames of the other parts stay as InitPicture
  // set them.
  if (Ps_Paint && paint >= 0) Ps_Paint->SetFrame(paint);
  if (Go_Basket) Go_Basket->SetActive(wood > 0);
  Show(Ps_Nail, nail > 0);
  Show(Ps_Screw, screw > 0);
  Show(Ps_Rope, rope > 0);
}
