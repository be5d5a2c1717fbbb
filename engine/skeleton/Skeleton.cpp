/*
 * Keeps the pose of a skeleton as attachment names per slot plus bone placements, starting from
 * the data's setup pose. Names are resolved only when asked for, first in the skin and then in the
 * default skin, so changing the skin changes what slots draw without touching them. Pictures that
 * may be drawn are reported to SpriteNameCollector along the way.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/render/SpriteNameCollector.h"

namespace engine {

namespace {

// Every picture the skin's attachments draw.
void NoteSkin(const Skin* skin) {
  // Skips the walk over all attachments when nobody is collecting names.
  if (!skin || !SpriteNameCollector::enabled()) return;
  for (const auto& [key, attachment] : skin->attachments())
    SpriteNameCollector::Note(attachment.sprite.empty() ? attachment.name : attachment.sprite);
}

}  // namespace

// A model made asks for every picture its skins can show: which skin is put on is the game's choice
// at run time (a language, a chapter, a pet's look).
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  for (const auto& skin : data_->skins()) NoteSkin(skin.get());
  SetToSetupPose();
}

// Needs no NoteSkin call, since the constructor has noted all skins of the data.
bool Skeleton::SetSkin(std::string_view name) {
  for (const auto& skin : data_->skins()) {
    if (skin->name() != name) continue;
    skin_ = skin;
    return true;
  }
  unknown_.Warn(name, "skeleton " + data_->model() + " has no skin '" + std::string(name) + "'; skin kept");
  return false;
}

void Skeleton::SetSkin(std::shared_ptr<const Skin> skin) {
  skin_ = std::move(skin);
  // A skin made at run time may hold pictures the data's skins lack, so it is noted here.
  NoteSkin(skin_.get());
}

const std::string& Skeleton::skinName() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kDefault = "default";
  return skin_ ? skin_->name() : kDefault;
}

const std::string& Skeleton::SlotAttachmentName(int slot) const {
  static const std::string kNone;
  return slot >= 0 && slot < slotCount() ? slots_[static_cast<std::size_t>(slot)] : kNone;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
  // An empty name means the slot shows nothing, so no skin is searched.
  if (name.empty()) return nullptr;
  if (skin_)
    if (const Attachment* found = skin_->GetAttachment(slot, name)) return found;
  return data_->defaultSkin()->GetAttachment(slot, name);
}

const Attachment* Skeleton::GetSlotAttachment(int slot) const { return GetAttachment(slot, SlotAttachmentName(slot)); }

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
  const int slot = FindSlotIndex(slotName);
  if (slot < 0) return false;
  const Attachment* attachment = attachmentName.empty() ? nullptr : GetAttachment(slot, attachmentName);
  // A name found in neither skin is refused before the slot is written, so the slot keeps its old
  // attachment.
  if (!attachmentName.empty() && !attachment) return false;
  if (attachment) SpriteNameCollector::Note(attachment->sprite.empty() ? attachment->name : attachment->sprite);
  slots_[static_cast<std::size_t>(slot)] = std::string(attachmentName);
  return true;
}

void Skeleton::SetBonesToSetupPose() {
  bones_.resize(data_->bones().size());
  // Rotation is not given, so its default of 0 replaces any turn set earlier.
  for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i] = {data_->bones()[i].position, data_->bones()[i].scale};
}

void Skeleton::SetSlotsToSetupPose() {
  slots_.resize(data_->slots().size());
  // Setup names are copied without a lookup; one that no skin has simply makes GetSlotAttachment
  // find nothing.
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = data_->slots()[i].attachment;
}

}  // namespace engine
