/*
 * Stores attachments in a map ordered by slot, then name, so one slot's entries sit together.
 * Setting or merging overwrites equal keys; copies are independent of their source.
 */
#include "engine/skeleton/Skin.h"

namespace engine {

void Skin::SetAttachment(int slotIndex, std::string_view name, Attachment attachment) {
  attachments_[{slotIndex, std::string(name)}] = std::move(attachment);
}

const Attachment* Skin::GetAttachment(int slotIndex, std::string_view name) const {
  auto it = attachments_.find(std::pair<int, std::string>{slotIndex, std::string(name)});
  return it == attachments_.end() ? nullptr : &it->second;
}

void Skin::RemoveAttachment(int slotIndex, std::string_view name) {
  attachments_.erase(std::pair<int, std::string>{slotIndex, std::string(name)});
}

void Skin::AddSkin(const Skin& other) {
  for (const auto& [key, attachment] : other.attachments_) attachments_[key] = attachment;
}

const Attachment* Skin::FirstAttachment(int slotIndex) const {
  // The empty name sorts before others, so this lands on the slot's alphabetically first entry. A
  // slot without entries lands on a later slot or the end, giving null.
  auto it = attachments_.lower_bound(std::pair<int, std::string>{slotIndex, std::string()});
  return it != attachments_.end() && it->first.first == slotIndex ? &it->second : nullptr;
}

std::shared_ptr<Skin> Skin::GetRepackedSkin(std::string newName) const {
  auto packed = std::make_shared<Skin>(std::move(newName));
  packed->attachments_ = attachments_;
  return packed;
}

}  // namespace engine
