#pragma once
// A quest scene's dialogue: two portrait slots between letterbox bars, the speaker's name and the
// line typed out letter by letter, a blinking next arrow, a next control and a skip control. The
// quest runner makes one from "Prefabs/TalkSequence", hands it the quest's talk steps and asks it,
// line by line, to set up the speaker and play the line.
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class TextMesh;
class Transform;
}  // namespace engine
class TalkSequenceArrow;
class TalkSequenceCharacter;

class TalkSequence : public engine::Component {
 public:
  using Action = std::function<void()>;
  static constexpr const char* TemplatePath = "Prefabs/TalkSequence";
  static constexpr float TypeSeconds = 0.03f;

  // One talk step of a scene script: "character", "face", "pet_species", "position", "script",
  // optional "use_customName", "appear".
  struct Entry {
    int character = 0;
    int face = 0;
    int pet_species = 0;
    int position = 0;
    std::string script;
    bool use_customName = false;
    int appear = 1;
    static Entry From(const engine::Json& talk);
    bool SameSpeaker(const Entry& other) const {
      return character == other.character && position == other.position && pet_species == other.pet_species;
    }
  };

  engine::GameObject* Go_NextBtn = nullptr;
  engine::Transform* Tf_UpperBlackBar = nullptr;
  engine::Transform* Tf_BottomBlackBar = nullptr;
  engine::Transform* Tf_DescriptionBar = nullptr;
  engine::TextMesh* Text_Name_Left = nullptr;
  engine::TextMesh* Text_Name_Right = nullptr;
  engine::TextMesh* Text_Description = nullptr;
  TalkSequenceCharacter* LeftCharacter = nullptr;
  TalkSequenceCharacter* RightCharacter = nullptr;
  engine::GameObject* Go_Skip = nullptr;
  TalkSequenceArrow* arrow = nullptr;

  bool IsRightCharacter = false;
  bool IsWait = false;
  bool IsHide = false;
  bool IsAnimation = false;
  bool IsPlayText = false;
  std::optional<Entry> PrevCharInfoLeft;
  std::optional<Entry> PrevCharInfoRight;
  std::list<Entry> MyTalkSequenceData;
  bool IsBlockSkip = false;
  Action OnSkip;
  bool IsPadSize = false;
  bool CharacterOutFlag = false;

  void Initialize(bool nextCharacterNotShow, const std::vector<engine::Json>& myTalkSequenceData, Action onSkip,
                  bool isHide);
  void HidePopup(bool state, bool isAnimation);
  void HideSkip(bool state);
  void RenewCharacter();
  void PlayTalkSequence(Action talk_end);
  void Next();
  void Skip();
  // The line with its first pet-name token "{pet:NN}" replaced by the player's name for pet kind NN - 1.
  std::string ScriptInspectionToPetCode(const std::string& script) const;

  const engine::HandlerTable& Handlers() const override;
  static engine::GameObject* Build();

 private:
  void SetOpenningCharacter(bool nextCharacterNotShow);
  float Width() const;
  float Height() const;
  float SlotY() const { return IsPadSize ? -140.0f : 0.0f; }
  // Local position (x, y) keeping the object's own z, at once or by a linear move.
  static void Place(engine::Transform* tf, float x, float y);
  static void MoveTo(engine::Transform* tf, float x, float y, float seconds, Action done = nullptr);
  TalkSequenceCharacter* Slot(bool right) const { return right ? RightCharacter : LeftCharacter; }
  engine::Routine OpenningAnimation();
  engine::Routine TypeText(std::string line, Action talk_end);
  engine::RoutineHandle openning_;
  engine::RoutineHandle typing_;
};
