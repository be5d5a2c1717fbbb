#pragma once
// A named set of attachments by (slot index, attachment name). Skins come from the model's metadata,
// or are assembled at run time from the attachments of other skins.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/skeleton/Attachment.h"

namespace engine {

class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetAttachment(int slotIndex, std::string_view name, Attachment attachment);
  // Null when the skin has no attachment of that name for the slot.
  const Attachment* GetAttachment(int slotIndex, std::string_view name) const;
  void RemoveAttachment(int slotIndex, std::string_view name);
  // Copies every attachment of `other` into this skin (replacing same keys).
  void AddSkin(const Skin& other);
  // The first attachment the skin has for a slot, or null.
  const Attachment* FirstAttachment(int slotIndex) const;
  // A copy under a new name, every attachment kept (the stand-in of packing into one texture).
  std::shared_ptr<Skin> GetRepackedSkin(std::string newName) const;
  std::size_t size() const { return attachments_.size(); }
  const std::map<std::pair<int, std::string>, Attachment, std::less<>>& attachments() const { return attachments_; }

 private:
  std::string name_;
  std::map<std::pair<int, std::string>, Attachment, std::less<>> attachments_;
};

}  // namespace engine
