/*
 * Plays a scripted conversation one entry at a time. Build assembles the popup, Initialize turns
 * the JSON steps into a queue and starts the opening moves. For each line RenewCharacter sets up
 * the slot from the front entry and PlayTalkSequence types that same entry, so the speaker has to
 * be renewed first. TypeText removes the entry once the player has tapped it away and then calls
 * talk_end. IsAnimation holds the typing back during the opening, while IsWait and IsPlayText
 * carry taps from Next into the typing routine.
 */
#include "story/TalkSequence.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "pets/PetCV.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupTemplates.h"
#include "story/QuestDataLoader.h"
#include "story/TalkSequenceArrow.h"
#include "story/TalkSequenceCharacter.h"

namespace {

// Faces 0 to 5 use the art "talk_jane_0" to "talk_jane_5"; a higher count needs matching art.
constexpr int HeroineFaces = 6;
// Portrait art of the other characters, in the slot's order (1, 2, 3, 4, 6).
constexpr int OtherPortraits[] = {1, 2, 3, 4, 6};

TalkSequenceCharacter* BuildSlot(engine::Transform* parent, std::string name, engine::Vec3 local) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  auto* slot = object->AddComponent<TalkSequenceCharacter>();
  auto* jane = engine::GameObject::Create("Ps_Jane", object->transform());
  slot->Ps_Jane = jane->AddComponent<engine::ui::PackedSprite>("talk_jane_0", engine::Vec2{420, 560});
  // Added in face order, so an animation's index equals the face number that ShowCharacter hands
  // to PlayAnim.
  for (int face = 0; face < HeroineFaces; ++face)
    slot->Ps_Jane->AddAnimation({std::to_string(face), {"talk_jane_" + std::to_string(face)}});
  jane->SetActive(false);
  // The order of push_back matters: ShowCharacter finds a portrait by its index, so character 4
  // must land at index 3 and character 6 at index 4.
  for (int character : OtherPortraits) {
    auto* portrait = engine::GameObject::Create("Ps_Character" + std::to_string(character), object->transform());
    slot->Ps_Characters.push_back(portrait->AddComponent<engine::ui::PackedSprite>(
        "talk_character_" + std::to_string(character), engine::Vec2{420, 560}));
    portrait->SetActive(false);
  }
  auto* pets = engine::GameObject::Create("Tf_PetParent", object->transform());
  pets->transform()->SetLocalPosition({0, -120, -5});
  pets->SetActive(false);
  slot->Tf_PetParent = pets->transform();
  // Has to follow the loop above, since it scales the portraits already in the slot.
  slot->FitPortraitsToScreen();
  return slot;
}

engine::Transform* BuildBar(engine::Transform* parent, std::string name, engine::Vec3 local, engine::Vec2 size,
                            engine::Color color) {
  auto* object = engine::GameObject::Create(std::move(name), parent);
  object->transform()->SetLocalPosition(local);
  object->AddComponent<engine::ui::PackedSprite>("talk_bar", size)->SetColor(color);
  return object->transform();
}

// Integer reading as the script files expect it: surrounding blanks and one sign allowed.
bool ParseInt(std::string_view text, int& value) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Blanks alone or a lone sign are no number; on each failure `value` keeps what the caller put
  // in it.
  if (text.empty()) return false;
  int result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // "42" gives 0 * 10 + 4 = 4, then 4 * 10 + 2 = 42. The caller passes two characters, so 99 is
    // the largest result.
    result = result * 10 + (c - '0');
  }
  value = negative ? -result : result;
  return true;
}

}  // namespace

engine::GameObject* TalkSequence::Build() {
  auto* root = PopupTemplates::NewRoot("TalkSequence");
  auto* talk = root->AddComponent<TalkSequence>();
  engine::Transform* tf = root->transform();

  auto* next = PopupTemplates::Button(tf, "Go_NextBtn", {0, 0, 10}, talk, "Next", "talk_touch", {2600, 1600});
  // Alpha 0 leaves the button unseen: it serves as a touch area over the whole popup, so a tap
  // nearly anywhere moves the dialogue on.
  next->SetColor({1, 1, 1, 0});
  talk->Go_NextBtn = next->gameObject();

  talk->Tf_UpperBlackBar = BuildBar(tf, "Tf_UpperBlackBar", {0, 360, -10}, {2600, 180}, engine::Color::Black());
  talk->Tf_BottomBlackBar = BuildBar(tf, "Tf_BottomBlackBar", {0, -360, -10}, {2600, 180}, engine::Color::Black());
  talk->LeftCharacter = BuildSlot(tf, "LeftCharacter", {-640, 0, -20});
  talk->RightCharacter = BuildSlot(tf, "RightCharacter", {640, 0, -20});

  talk->Tf_DescriptionBar = BuildBar(tf, "Tf_DescriptionBar", {0, -360, -30}, {1400, 300}, {1, 1, 1, 0.92f});
  engine::Transform* bar = talk->Tf_DescriptionBar;
  talk->Text_Name_Left = PopupTemplates::Text(bar, "Text_Name_Left", {-420, 110, -1}, 34, {}, true);
  talk->Text_Name_Right = PopupTemplates::Text(bar, "Text_Name_Right", {420, 110, -1}, 34, {}, true);
  talk->Text_Description = PopupTemplates::Text(bar, "Text_Description", {0, 30, -1}, 30);
  PopupTemplates::Boxed(talk->Text_Description, {1100, 120});
  auto* arrowObject = engine::GameObject::Create("arrow", bar);
  arrowObject->transform()->SetLocalPosition({600, -20, -1});
  talk->arrow = arrowObject->AddComponent<TalkSequenceArrow>();
  talk->arrow->Ps_Arrow = arrowObject->AddComponent<engine::ui::PackedSprite>("talk_arrow", engine::Vec2{40, 30});
  // The arrow stays off until TypeText has the whole line on screen.
  arrowObject->SetActive(false);

  talk->Go_Skip = PopupTemplates::Button(tf, "Go_Skip", {560, 300, -40}, talk, "Skip", "btn_skip", {150, 60})->gameObject();
  PopupTemplates::Text(talk->Go_Skip->transform(), "Text_Skip", {0, 0, -1}, 26, "UI_Skip", true);
  return root;
}

namespace {
ENGINE_TEMPLATE(TalkSequence::TemplatePath, [] { return TalkSequence::Build(); });
}  // namespace

// The names here must match the strings Build gives its two buttons, "Next" and "Skip".
const engine::HandlerTable& TalkSequence::Handlers() const {
  static const auto table =
      engine::MakeHandlers<TalkSequence>({{"Next", &TalkSequence::Next}, {"Skip", &TalkSequence::Skip}});
  return table;
}

TalkSequence::Entry TalkSequence::Entry::From(const engine::Json& talk) {
  using Loader = QuestDataLoader;
  Entry entry;
  entry.character = Loader::StepInt(talk, "character");
  entry.face = Loader::StepInt(talk, "face");
  entry.pet_species = Loader::StepInt(talk, "pet_species");
  entry.position = Loader::StepInt(talk, "position");
  entry.script = engine::json::ToString(engine::json::Get(talk, "script"));
  // Just the value 1 asks for the custom name; another number counts as false.
  entry.use_customName = Loader::StepInt(talk, "use_customName") == 1;
  entry.appear = Loader::StepInt(talk, "appear");
  return entry;
}

float TalkSequence::Width() const { return static_cast<float>(engine::Screen::width); }
float TalkSequence::Height() const { return static_cast<float>(engine::Screen::height); }

void TalkSequence::Place(engine::Transform* tf, float x, float y) {
  if (!tf) return;
  // A move still running would go on pulling the object away from the position set here.
  engine::Tweens::Kill(tf);
  tf->SetLocalPosition({x, y, tf->localPosition().z});
}

// With a null transform no tween is made and `done` is not called, so a caller that waits for
// `done` must check the transform first.
void TalkSequence::MoveTo(engine::Transform* tf, float x, float y, float seconds, Action done) {
  if (!tf) return;
  engine::Tweens::Kill(tf);
  auto tween = engine::Tweens::LocalMove(tf, {x, y, tf->localPosition().z}, seconds);
  tween->SetEase(engine::Ease::Linear);
  if (done) tween->OnComplete(std::move(done));
}

void TalkSequence::Initialize(bool nextCharacterNotShow, const std::vector<engine::Json>& myTalkSequenceData,
                              Action onSkip, bool isHide) {
  MyTalkSequenceData.clear();
  for (const engine::Json& talk : myTalkSequenceData) MyTalkSequenceData.push_back(Entry::From(talk));
  OnSkip = std::move(onSkip);
  const float w = Width(), h = Height();
  // The limit lies just under 16 : 9: 1920 x 1080 gives 1.78 and is not a pad, 1024 x 768 gives
  // 1.33 and is. SlotY depends on this flag, so it is set before the slots are placed.
  IsPadSize = w / h < 1.75f;
  if (arrow) arrow->gameObject()->SetActive(false);
  if (Text_Name_Left) Text_Name_Left->SetText("");
  if (Text_Name_Right) Text_Name_Right->SetText("");
  if (Text_Description) Text_Description->SetText("");

  // Needs the filled queue, and fills the two PrevCharInfo fields that the portraits below and the
  // opening moves read.
  SetOpenningCharacter(nextCharacterNotShow);

  if (IsPadSize) {
    if (Tf_DescriptionBar) Tf_DescriptionBar->SetLocalScale({0.75f, 0.75f, 1});
    if (LeftCharacter) LeftCharacter->transform()->SetLocalScale({0.75f, 0.75f, 1});
    if (RightCharacter) RightCharacter->transform()->SetLocalScale({0.75f, 0.75f, 1});
  }

  Place(Tf_UpperBlackBar, 0, 0.5f * h);
  Place(Tf_BottomBlackBar, 0, -0.5f * h);
  // Everything starts at or beyond a screen edge. With a width of 1280 the description bar waits
  // at x = -1280 and the slots at -640 and 640.
  Place(Tf_DescriptionBar, -w, -0.5f * h);
  if (LeftCharacter) Place(LeftCharacter->transform(), -0.5f * w, SlotY());
  if (RightCharacter) Place(RightCharacter->transform(), 0.5f * w, SlotY());

  if (PrevCharInfoLeft && LeftCharacter)
    LeftCharacter->ShowCharacter(PrevCharInfoLeft->character, PrevCharInfoLeft->face, PrevCharInfoLeft->pet_species,
                                 PrevCharInfoLeft->position != 0);
  if (PrevCharInfoRight && RightCharacter)
    RightCharacter->ShowCharacter(PrevCharInfoRight->character, PrevCharInfoRight->face,
                                  PrevCharInfoRight->pet_species, PrevCharInfoRight->position != 0);

  if (isHide) {
    // The hidden layout is set at once and no opening runs; a later HidePopup(false, ...) brings
    // the parts in.
    HidePopup(true, false);
  } else {
    IsHide = false;
    if (Go_NextBtn) Go_NextBtn->SetActive(true);
    // The handle is kept so that HidePopup can stop the opening halfway.
    openning_ = StartCoroutine(OpenningAnimation());
  }
}

// Picks who stands on screen when the scene opens: the first left entry, then the first right
// entry after it. For positions 1, 0, 0, 1 these are the second and fourth entries; the leading
// right one is passed over. With no left entry both sides stay empty, and nextCharacterNotShow
// leaves the right one empty.
void TalkSequence::SetOpenningCharacter(bool nextCharacterNotShow) {
  PrevCharInfoLeft.reset();
  PrevCharInfoRight.reset();
  auto it = MyTalkSequenceData.begin();
  while (it != MyTalkSequenceData.end() && it->position != 0) ++it;
  if (it == MyTalkSequenceData.end()) return;
  PrevCharInfoLeft = *it;
  if (nextCharacterNotShow) return;
  for (++it; it != MyTalkSequenceData.end(); ++it) {
    if (it->position == 1) {
      PrevCharInfoRight = *it;
      return;
    }
  }
}

// Staggers the moves by starting each before the last has ended. With both speakers the bars start
// at 0 s, the left slot at 0.2, the description bar at 0.4 and the right slot at 0.6, so
// IsAnimation clears at about 1.0 s. A missing left speaker takes its 0.2 s wait out.
engine::Routine TalkSequence::OpenningAnimation() {
  IsAnimation = true;
  const float w = Width(), h = Height();
  MoveTo(Tf_UpperBlackBar, 0, 0.375f * h, 0.3f);
  MoveTo(Tf_BottomBlackBar, 0, -0.2f * h, 0.3f);
  co_await engine::Seconds(0.2);
  if (PrevCharInfoLeft && LeftCharacter) {
    MoveTo(LeftCharacter->transform(), -0.2f * w, SlotY(), 0.4f);
    co_await engine::Seconds(0.2);
  }
  MoveTo(Tf_DescriptionBar, 0, -0.5f * h, 0.4f);
  co_await engine::Seconds(0.2);
  if (PrevCharInfoRight && RightCharacter) {
    // The tween may finish after this component is gone, so the callback holds a Ref and checks it
    // instead of using `this`.
    engine::Ref<TalkSequence> self(this);
    MoveTo(RightCharacter->transform(), 0.2f * w, SlotY(), 0.4f, [self] {
      if (TalkSequence* talk = self.get()) talk->IsAnimation = false;
    });
  } else {
    // No right slot is coming in, so there is no tween to wait for and typing may start now.
    IsAnimation = false;
  }
}

void TalkSequence::HidePopup(bool state, bool isAnimation) {
  // A repeated call with the same state does nothing, so it can't restart the moves.
  if (IsHide == state) return;
  IsHide = state;
  // A hide or show during the opening replaces its moves; lines must not wait for it any longer.
  if (IsAnimation) {
    // Left running, the routine would wake after its wait and send the parts to their opening
    // places again, against the state asked for here.
    StopCoroutine(openning_);
    IsAnimation = false;
  }
  if (Go_NextBtn) Go_NextBtn->SetActive(!state);
  const float w = Width(), h = Height();
  const auto go = [&](engine::Transform* tf, float x, float y) {
    if (isAnimation)
      MoveTo(tf, x, y, 0.2f);
    else
      Place(tf, x, y);
  };
  // With a height of 720 the upper bar goes between 345.6 hidden and 270 shown, the bottom one
  // between -345.6 and -144. Hidden bars keep an edge position, while the description bar drops a
  // full screen height to -720.
  go(Tf_UpperBlackBar, 0, (state ? 0.48f : 0.375f) * h);
  go(Tf_BottomBlackBar, 0, (state ? -0.48f : -0.2f) * h);
  go(Tf_DescriptionBar, 0, (state ? -1.0f : -0.5f) * h);
  // A side with no speaker yet keeps its slot where it is; RenewCharacter slides it in when one
  // talks.
  if (PrevCharInfoLeft && LeftCharacter) go(LeftCharacter->transform(), (state ? -0.5f : -0.2f) * w, SlotY());
  if (PrevCharInfoRight && RightCharacter) go(RightCharacter->transform(), (state ? 0.5f : 0.2f) * w, SlotY());
}

void TalkSequence::HideSkip(bool state) {
  // The flag blocks the handler as well as the button, so a Skip call that comes another way is
  // refused too.
  IsBlockSkip = state;
  if (Go_Skip) Go_Skip->SetActive(!state);
}

void TalkSequence::RenewCharacter() {
  // Both fields still describe the previous line here: if its `appear` was 0 or less, its speaker
  // leaves now. This has to run before they are overwritten below.
  if (CharacterOutFlag) {
    if (TalkSequenceCharacter* last = Slot(IsRightCharacter)) last->HideCharacter();
  }
  if (MyTalkSequenceData.empty()) {
    engine::Log::Error("TalkSequence : no line left to set a speaker for");
    return;
  }
  const Entry& entry = MyTalkSequenceData.front();
  IsRightCharacter = entry.position != 0;
  CharacterOutFlag = entry.appear <= 0;
  TalkSequenceCharacter* slot = Slot(IsRightCharacter);
  std::optional<Entry>& previous = IsRightCharacter ? PrevCharInfoRight : PrevCharInfoLeft;
  if (!slot) return;
  // The same speaker on the same side only changes face and doesn't slide in again. ShowCharacter
  // is still needed, because the slot may have been hidden in the meantime.
  if (previous && previous->SameSpeaker(entry)) {
    slot->ShowCharacter(entry.character, entry.face, entry.pet_species, IsRightCharacter);
    return;
  }
  const float side = IsRightCharacter ? 1.0f : -1.0f;
  const float w = Width();
  // A new speaker starts at the screen edge and slides inward: with a width of 1280 the right slot
  // goes from 640 to 320, the left one from -640 to -320.
  Place(slot->transform(), side * 0.5f * w, SlotY());
  slot->ShowCharacter(entry.character, entry.face, entry.pet_species, IsRightCharacter);
  MoveTo(slot->transform(), side * 0.25f * w, SlotY(), 0.2f);
  previous = entry;
  const std::optional<Entry>& opposite = IsRightCharacter ? PrevCharInfoLeft : PrevCharInfoRight;
  if (opposite) {
    // Only the portrait is hidden. The opposite PrevCharInfo stays, so if that same speaker
    // answers next, it appears in place without a slide.
    if (TalkSequenceCharacter* other = Slot(!IsRightCharacter)) other->HideCharacter();
  }
}

void TalkSequence::PlayTalkSequence(Action talk_end) {
  if (MyTalkSequenceData.empty()) {
    engine::Log::Error("TalkSequence : no line left to play");
    // Calling talk_end even with nothing to play keeps a caller that waits for it from hanging.
    if (talk_end) talk_end();
    return;
  }
  const Entry& entry = MyTalkSequenceData.front();
  if (Text_Name_Left) Text_Name_Left->SetText("");
  if (Text_Name_Right) Text_Name_Right->SetText("");
  std::string name;
  // The name keys leave out the pet's number 5: character 4 reads "QuestCharacter4" and character
  // 6 reads "QuestCharacter5".
  if (entry.character == TalkSequenceCharacter::PetCharacter)
    name = PetCV::GetName(entry.pet_species, entry.use_customName);
  else
    name = Localization::Get("QuestCharacter" +
                             std::to_string(entry.character < TalkSequenceCharacter::PetCharacter ? entry.character
                                                                                                  : entry.character - 1));
  if (engine::TextMesh* text = entry.position != 0 ? Text_Name_Right : Text_Name_Left) text->SetText(name);
  if (entry.character == TalkSequenceCharacter::PetCharacter)
    FrequencyFunction::OneShotAudio(PetCV::PetSoundPath(entry.pet_species));
  // A line cut off here never calls its talk_end. Its entry is still at the front of the queue,
  // since TypeText removes it only at the end.
  StopCoroutine(typing_);
  typing_ = StartCoroutine(TypeText(Localization::Get(entry.script), std::move(talk_end)));
}

// Both parameters are taken by value, so the routine owns them across its waits. IsWait has two
// uses in turn: during typing it means "keep typing", afterwards "hold the line until a tap".
engine::Routine TalkSequence::TypeText(std::string line, Action talk_end) {
  if (arrow) arrow->gameObject()->SetActive(false);
  while (IsAnimation) co_await engine::FixedStep();
  const std::string whole = ScriptInspectionToPetCode(line);
  std::string buffer;
  IsWait = true;
  IsPlayText = true;
  int count = 0;
  // Going by code points, not bytes, keeps a letter of several bytes whole in each partial text.
  for (char32_t c : engine::TextEncoding::ToCodePoints(whole)) {
    if (!IsWait) break;
    buffer += engine::TextEncoding::FromCodePoints(std::u32string_view(&c, 1));
    if (Text_Description) Text_Description->SetText(buffer);
    // Sounds on the second, fourth, sixth letter and so on, so a five-letter line gives two
    // sounds.
    if (++count % 2 == 0) FrequencyFunction::OneShotAudio("Sounds/dialogue_text");
    co_await engine::Seconds(TypeSeconds);
  }
  // A tap broke the loop off: show the rest of the line at once.
  if (!IsWait && Text_Description) Text_Description->SetText(whole);
  if (arrow) arrow->gameObject()->SetActive(true);
  // Set again so that the tap that completed the text doesn't also close the line; closing takes
  // another one.
  IsWait = true;
  while (IsWait) co_await engine::FixedStep();
  co_await engine::Seconds(TypeSeconds);
  // Removed before talk_end, which may set up the next speaker from the front of the queue.
  if (!MyTalkSequenceData.empty()) MyTalkSequenceData.pop_front();
  if (Text_Description) Text_Description->SetText("");
  FrequencyFunction::OneShotAudio("Sounds/dialogue_next");
  // From here until the next line starts typing, Next ignores taps.
  IsPlayText = false;
  // The next line may start from talk_end; this routine is over by then.
  typing_ = engine::RoutineHandle();
  if (talk_end) talk_end();
}

// Between lines and while the opening runs IsPlayText is false, so an early tap isn't saved up for
// the next line.
void TalkSequence::Next() {
  if (IsPlayText) IsWait = false;
}

void TalkSequence::Skip() {
  if (IsBlockSkip) return;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (OnSkip) OnSkip();
}

std::string TalkSequence::ScriptInspectionToPetCode(const std::string& script) const {
  if (script.find("{pet:") == std::string::npos) return script;
  // The token is the eight characters "{pet:NN}" from the line's first brace; a line too short for
  // them has no token to read and stays as written.
  const std::size_t brace = script.find('{');
  if (script.size() - brace < 8) return script;
  const std::string token = script.substr(brace, 8);
  const std::size_t colon = token.find(':');
  int number = 0;
  // In "{pet:03}" the colon is at index 4 and the two characters after it give 3. If they are
  // missing or no number, the line is returned as written.
  if (colon == std::string::npos || colon + 3 > token.size() || !ParseInt(std::string_view(token).substr(colon + 1, 2), number))
    return script;
  // Script numbers start at 1 and pet kinds at 0, so "{pet:03}" asks for the name of kind 2.
  const std::string name = PetCV::GetName(number - 1, true);
  std::string result;
  std::size_t from = 0;
  // Each repeat of this exact token is replaced; a token with another number stays. The search
  // resumes after the token in the source text, so an inserted name is not searched itself.
  for (std::size_t at = script.find(token); at != std::string::npos; at = script.find(token, from)) {
    result.append(script, from, at - from);
    result += name;
    from = at + token.size();
  }
  result.append(script, from);
  return Localization::Instance()->CheckKoreanTraditionalSystem(result);
}
