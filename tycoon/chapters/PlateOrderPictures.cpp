/*
 * Builds the pictures of an order and switches on the ones a given order text asks for. Make
 * creates the objects under a parent and hands them over hidden, Init gives them their looks, and
 * Refresh then shows one order. Since Refresh mostly switches things on, an object reused for a
 * second order needs SetOff in between. The methods can be const because they change only the
 * scene objects behind the pointers.
 */
#include "tycoon/chapters/PlateOrderPictures.h"

#include <vector>

#include "engine/GameObject.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonSceneJson.h"
#include "tycoon/chapters/PlateChapterTable.h"

using namespace tycoon_scene;

namespace {

// Splits at each bar, so an empty text still gives one field, 0. A field without a leading number
// counts 0, while trailing characters are ignored: "1||3x" gives 1, 0, 3.
std::vector<int> Fields(const std::string& text) {
  std::vector<int> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find('|', start);
    const std::string field = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    int value = 0;
    try {
      value = std::stoi(field);
    } catch (...) {
      value = 0;
    }
    fields.push_back(value);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return fields;
}

void Show(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

// The looks are worked out at the moment of the call and Refresh leaves them alone, so a changed
// station level shows only after another Init.
void PlateOrderPictures::Init(const PlateChapterTable& chapter) const {
  drink.SetLook(TycoonCV::UpgradeItemSpriteIndex(chapter.drinkLook));
  for (int side = 0; side < 2; ++side) {
    bowl[side].SetLook(TycoonCV::UpgradeItemSpriteIndex(chapter.bowlSource[side]));
    main[side].SetLook(TycoonCV::UpgradeItemSpriteIndex(chapter.source[side]));
    sideDish[side].SetLook(TycoonCV::UpgradeItemSpriteIndex(chapter.sideDish[side]));
  }
  extra.SetLook(TycoonCV::UpgradeItemSpriteIndex(chapter.extraLook));
}

// Plates and extra are hidden through their groups; the pictures inside keep their own state and
// come back with the group.
void PlateOrderPictures::SetOff() const {
  drink.Show(false);
  Show(plateGroup[0], false);
  Show(plateGroup[1], false);
  Show(extraGroup, false);
}

void PlateOrderPictures::Refresh(const std::string& question) const {
  std::vector<int> fields = Fields(question);
  // Makes the reads up to index 5 valid for a short text: "1|1|1" becomes 1, 1, 1, 0, 0, 0, a
  // first-side plate without side dish.
  fields.resize(6, 0);
  const int side = fields[0], deco = fields[3], drinks = fields[4], extras = fields[5];
  // A drink or an extra ends the call before the plate, so "1|1|1|1|1|0" shows the drink alone.
  if (extras > 0 || drinks > 0) {
    if (drinks > 0) drink.Show(true);
    if (extras > 0) Show(extraGroup, true);
    return;
  }
  // A plate always shows its bowl and main dish; the text's bowl and main fields are not read.
  const int group = side > 0 ? 0 : 1;
  Show(plateGroup[group], true);
  // Set both ways, because showing the group would otherwise bring back the side dish of an
  // earlier order.
  sideDish[group].Show(deco > 0);
}

PlateOrderPictures PlateOrderPictures::Make(engine::Transform* parent, const OrderedJson& layout, bool switcherKind) {
  PlateOrderPictures pictures;
  pictures.drink = PlatePicture::Make("drink", parent, Member(layout, "drink"), switcherKind);
  const OrderedJson& plates = Member(layout, "plates");
  const char* groupNames[2] = {"Go_FirstSide", "Go_SecondSide"};
  for (int side = 0; side < 2; ++side) {
    // A side with no entry in the list still gets its group and pictures, as the other methods
    // expect both sides to be filled.
    const OrderedJson& plate = plates.is_array() && plates.size() > static_cast<std::size_t>(side)
                                   ? plates[static_cast<std::size_t>(side)]
                                   : Member(layout, "none");
    engine::GameObject* group = Place(ReadString(plate, "name", groupNames[side]), parent, plate);
    pictures.plateGroup[side] = group;
    pictures.bowl[side] = PlatePicture::Make("bowl", group->transform(), Member(plate, "bowl"), switcherKind);
    pictures.main[side] = PlatePicture::Make("main", group->transform(), Member(plate, "main"), switcherKind);
    pictures.sideDish[side] = PlatePicture::Make("sideDish", group->transform(), Member(plate, "sideDish"), switcherKind);
  }
  const OrderedJson& extra = Member(layout, "extra");
  pictures.extraGroup = Place(ReadString(extra, "name", "Go_Extra"), parent, extra);
  pictures.extra = PlatePicture::Make("picture", pictures.extraGroup->transform(), Member(extra, "picture"), switcherKind);
  pictures.SetOff();
  return pictures;
}
