#pragma once
// The pose of one skeleton: its skin, what each slot shows, the named points, colour and flip.
// A slot holds an attachment name; the attachment drawn is looked up in the skin, then in the data's
// default skin.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/OnceLog.h"
#include "engine/render/Affine2.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"

namespace engine {

class Skeleton {
 public:
  struct BonePose {
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    float rotation = 0;  // degrees, anticlockwise
  };

  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }

  // A skin of the data by name. An unknown name is logged once and the skin stays as it was.
  bool SetSkin(std::string_view name);
  // A skin made at run time (null goes back to the default skin only).
  void SetSkin(std::shared_ptr<const Skin> skin);
  const Skin* skin() const { return skin_.get(); }
  // The skin's name, or "default" when none is set.
  const std::string& skinName() const;

  int FindSlotIndex(std::string_view name) const { return data_->FindSlot(name); }
  int slotCount() const { return static_cast<int>(slots_.size()); }
  // The attachment name the slot shows; empty for none.
  const std::string& SlotAttachmentName(int slot) const;
  // What the slot draws now, or null.
  const Attachment* GetSlotAttachment(int slot) const;
  // The attachment of that name for the slot, in the skin then the default skin.
  const Attachment* GetAttachment(int slot, std::string_view name) const;
  // Shows `attachmentName` in the slot (empty hides it). False for an unknown slot, or an attachment
  // neither skin has.
  bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  const std::vector<BonePose>& bones() const { return bones_; }
  BonePose& bone(int index) { return bones_[static_cast<std::size_t>(index)]; }
  // Each bone's placement in the skeleton's own units, parents first: position, then turn, then scale
  // under the parent's. `world` is resized to the bone count.
  void BoneTransforms(std::vector<Affine2>& world) const;

  Color color{1, 1, 1, 1};
  float scaleX = 1;  // -1 mirrors it
  float scaleY = 1;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<const Skin> skin_;
  std::vector<std::string> slots_;
  std::vector<BonePose> bones_;
  OnceLog unknown_;
};

}  // namespace engine
