#pragma once
// The new-pet reveal ("Prefabs/Effects/Effect_CreatePet"), shown by every road that grants a pet:
// the pet as a black silhouette that takes on its colours, a light flaring behind it, its kind name
// and a welcome line fading in, then a rename button and the closing control.
//
// Blocked from Initialize to the end of the reveal (its buttons do nothing), open, closing after
// End, destroyed. Over no popup it holds the house camera for its whole life.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TextMesh;
class Transform;
class TrackEntry;
struct SkeletonEvent;
namespace ui {
class PackedSprite;
}
}  // namespace engine
class PetAnimation;
class Popup_Keyboard;

class Effect_CreatePet : public engine::Component {
 public:
  static constexpr const char* TemplatePath = "Prefabs/Effects/Effect_CreatePet";

  engine::Transform* Tf_PetParent = nullptr;
  engine::TextMesh* Text_Specie = nullptr;
  engine::TextMesh* Text_SpecieMent = nullptr;
  engine::ui::PackedSprite* Ps_Out = nullptr;
  engine::Transform* Tf_BackLight = nullptr;
  engine::SkeletonAnimation* Sk_Back = nullptr;
  PetAnimation* PetAnim = nullptr;
  bool InputBlock = false;
  engine::Ref<Popup_Keyboard> keyboard;
  std::function<void()> DieCallback;

  // What it shows: the kind, and whether it is the first of its kind (the background's skin "0").
  int kind = 0;
  bool isNew = false;

  // The model's share of its real size by the kind's size (SS, S, M, L, XL); 0 for any other.
  static float SizeScale(int size);

  void Initialize(bool _new, int pet_index, std::function<void()> dieCallback);
  void SetName();
  void ChangeNameCallback(const std::string& _val);
  void End();
  const engine::HandlerTable& Handlers() const override;

  static engine::GameObject* Build();

 private:
  void OnBackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& e);
  engine::Routine Reveal();
  engine::Routine Closing();

  engine::Event<engine::TrackEntry&, const engine::SkeletonEvent&>::Id backListener_ = 0;
  bool listening_ = false;
  bool closing_ = false;
};
