/*
 * Decides what a serving place accepts and records what lies on it. CheckValidRelay judges an item
 * through _ValidRelay, while ReceiveListener takes it, sets the matching flag, has childItem draw
 * it and reports through the callback. The flags are separate from the pictures, so drawing on the
 * item directly does not change what the place accepts.
 */
#include "tycoon/chapters/PlateServingPlace.h"

#include <string>

#include "shell/FrequencyFunction.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/chapters/PlateChapterTable.h"
#include "tycoon/chapters/PlatePlaceItem.h"

namespace {

// A field of an item text; one that does not read counts 0.
int Field(const std::string& data, int index) {
  // Steps over index bars: index 1 of "1|2" starts behind the first bar and reads 2, and a text
  // with too few bars gives 0.
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = data.find('|', start);
    if (start == std::string::npos) return 0;
    ++start;
  }
  const std::string field = data.substr(start, data.find('|', start) - start);
  try {
    std::size_t used = 0;
    const int value = std::stoi(field, &used);
    // The whole field must be a number: for "2x" stoi uses 1 of 2 characters, so the result is 0.
    return used == field.size() ? value : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace

// Null when the item is of another kind; the flags still work then, but nothing is drawn.
void PlateServingPlace::InitListener() { childItem = dynamic_cast<PlatePlaceItem*>(Item); }

// A reset that does not hide keeps the flags, so the place still counts as filled.
void PlateServingPlace::Callback_ResetAndHideListener(bool hide) {
  if (!hide) return;
  SetBowl = SetRawMaterial = SetDecoration = false;
}

void PlateServingPlace::CheckValidRelay(const TycoonCompleteItemInfo& info) {
  if (!SetBowl) {
    _ValidRelay = false;
    if (chapter_->guidePointer)
      if (TycoonGameManager* session = TycoonGameManager::Instance())
        session->GuideOn(chapter_->bowlSource[Side()], 0);
    return;
  }
  if (info.type == chapter_->decoration)
    _ValidRelay = SetRawMaterial && !SetDecoration;
  else if (info.type == chapter_->raw)
    _ValidRelay = !SetRawMaterial;
  else
    _ValidRelay = false;
}

void PlateServingPlace::ReceiveListener(TycoonCompleteItemType type, const std::string& data,
                                        const std::function<void(int)>& callback) {
  auto answer = [&](int value) {
    if (callback) callback(value);
  };
  if (type == chapter_->raw) {
    const int level = Field(data, 1);
    // Field 1 is the food's level: on a free place "1|1" is taken and "1|2" answers 2 without
    // setting the flag. A filled place answers 1 even for level 2, because this test comes first.
    if (SetRawMaterial || level <= 0) return answer(1);
    if (level >= 2) return answer(2);
    SetRawMaterial = true;
    // The main dish is drawn for the side named in the food's text, not for the place's own side.
    const int side = PlateChapterTable::SideOfData(data);
    if (childItem) childItem->OpenRawMaterial(TycoonCV::UpgradeItemSpriteIndex(chapter_->source[side]));
    return answer(0);
  }
  if (type == chapter_->decoration) {
    if (SetDecoration) return answer(1);
    SetDecoration = true;
    // The side dish drawn is the place's own, whatever the text says.
    if (childItem) childItem->OpenDecoration(TycoonCV::UpgradeItemSpriteIndex(chapter_->sideDish[Side()]));
    return answer(0);
  }
  if (type == chapter_->bowl) {
    SetBowl = true;
    const TycoonGameManager* session = TycoonGameManager::Instance();
    if (session && session->StageIndex >= chapter_->bowlThreshold)
      FrequencyFunction::OneShotAudio("Sounds/Chapter02/put_bowl");
    // In a bowl's text field 0 is the look itself and goes to the picture unchanged.
    if (childItem) childItem->OpenBowl(Field(data, 0));
    return answer(0);
  }
}
