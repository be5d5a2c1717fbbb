/*
 * Lets a test write its own stage and balance texts, enter the tycoon scene with them, and drive
 * or inspect the session. The usual order is Table, StageFile and Player first, then Enter, which
 * loads the scene, and then Start, which waits for play to begin. Orders can be served by touches
 * through Play, by offering made-up items to the spawner, or by calling the score manager
 * directly. The manager accessors look the objects up afresh on each call and give null without a
 * session, and the helpers built on them then do nothing or return an empty value.
 */
#include "tests/support/TycoonSessionKit.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/text/TextMesh.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserManager.h"
#include "shell/PopupAdministrator.h"
#include "shell/StaticSetting.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/TycoonTouchPlayer.h"
#include "engine/Time.h"
#include "tycoon/TycoonCV.h"
#include "tycoon/TycoonCVDataLoader.h"
#include "tycoon/TycoonCombo.h"
#include "tycoon/TycoonGameInformation.h"
#include "tycoon/TycoonGameManager.h"
#include "tycoon/TycoonGameReceiverSpawner.h"
#include "tycoon/TycoonGameScoreManager.h"
#include "tycoon/TycoonGameTutorialManager.h"
#include "tycoon/TycoonItemController.h"
#include "tycoon/TycoonSceneBuilder.h"
#include "tycoon/TycoonStageDataLoader.h"
#include "tycoon/TycoonText.h"
#include "tycoon/ReceiverQuestionUI.h"
#include "tycoon/TycoonGameCompleteObjParent.h"
#include "tycoon/Tycoon_Receiver.h"
#include "pets/PetAnimation.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/UIInput.h"
#include "shell/Popup_Message.h"
#include "engine/Transform.h"
#include "tycoon_screens/TycoonGameResult.h"
#include "tycoon_screens/TycoonGameRetry.h"

namespace test {
namespace {

// These are statics that outlive a harness, so the kit resets them both before and after a test.
// Without that, an equipped booster or an open popup count would carry over into the next one.
void ResetTycoonState() {
  UserManager::user.reset();
  PetManager::Pets.clear();
  StaticSetting::ResetForTests();
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  TycoonCV::TycoonInfoForServer.clear();
  TycoonGameInformation::IsUseBrokenImmunityItem = false;
  TycoonGameInformation::IsUseDoubleMoneyItem = false;
  TycoonGameInformation::IsUseImmediatelyCreateItem = false;
  PopupAdministrator::PopupOpenCount = 0;
}

std::string TextOf(const engine::TextMesh* text) { return text ? text->text() : std::string(); }

// The stub of a station's finished item: it counts what the routing tells it.
class KitItemObject : public TycoonGameCompleteObjParent {
 public:
  // Not owned. The kit's items_ holds each Item through a unique_ptr, so this address stays valid
  // while the list grows.
  TycoonSessionKit::Item* item = nullptr;
  void ReceiveSuccessListener() override { ++item->successListeners; }
  void ReceiveFailListener() override { ++item->failListeners; }
  void DeleteListener() override { ++item->deleteListeners; }
};

// Records the routing's answers to the score manager while alive.
class AnswerRecorder {
 public:
  // A null score manager is accepted: nothing is subscribed and answers stays empty.
  explicit AnswerRecorder(TycoonGameScoreManager* score) : score_(score) {
    if (score_)
      id_ = score_->Answered.Add([this](const TycoonGameScoreManager::RoutingAnswer& a) {
        answers.push_back({a.receiver_clear, a.receive_success, a.curWaitValue, a.targetGoldValue, a.effectStartPos,
                           a.comboEffectPos});
      });
  }
  // The handler captures this, so it must be removed before the recorder dies or a later answer
  // would write into a dead object.
  ~AnswerRecorder() {
    if (score_) score_->Answered.Remove(id_);
  }
  // A copy would carry the same id without being the object the handler captured, and both
  // destructors would remove it.
  AnswerRecorder(const AnswerRecorder&) = delete;
  AnswerRecorder& operator=(const AnswerRecorder&) = delete;
  std::vector<TycoonSessionKit::Reply> answers;

 private:
  TycoonGameScoreManager* score_;
  int id_ = 0;
};

}  // namespace

// The harness is made first, in the initializer list, because the body already creates a game
// object.
TycoonSessionKit::TycoonSessionKit() : harness_(std::make_unique<GameHarness>()) {
  ResetTycoonState();
  // Gives each of the five tables a text of the kit's own. A test that needs particular numbers
  // replaces a table through Table before it calls Enter.
  for (const char* table : {"OpenLevel", "Score", "Time", "Amount", "Price"}) Table(table, "");
  auto* analytics = engine::GameObject::Create("AnalyticsManager");
  // Enter loads a scene, which would otherwise destroy this object and leave analytics_ dangling.
  engine::DontDestroyOnLoad(analytics);
  analytics_ = ReadyAnalytics(analytics->AddComponent<AnalyticsManager>());
  // Drops what the set-up itself logged, so a test sees only its own lines.
  ClearAnalytics();
}

// The harness goes first, so the statics are cleared after its objects are gone and nothing torn
// down with it can fill them again.
TycoonSessionKit::~TycoonSessionKit() {
  harness_.reset();
  ResetTycoonState();
  ClearAnalytics();
}

// Builds one stage line with fields split by "|". The two indexes are written one higher, so (9,
// 1) starts with "10|2|". The last field is the reward, a plus sign and one "0" for each object of
// the chapter: reward 5 with 4 objects gives "5+0000". The chapter must stay third, because Enter
// reads it from there.
std::string TycoonSessionKit::StageText(int stageIndex, int subIndex, const Stage& s) {
  auto n = [](int value) { return std::to_string(value); };
  return n(stageIndex + 1) + "|" + n(subIndex + 1) + "|" + n(s.chapter) + "|" + n(s.endType) + "|" + n(s.limit) + "|" +
         n(s.goalType) + "|" + n(s.goal) + "|" + n(s.failColumn) + "|" + s.sequence + "|" + n(s.hard) + "|" +
         n(s.bonus) + "|" + n(s.reward) + "+" + std::string(static_cast<std::size_t>(TycoonCV::GetTycoonObjectCount(
                                                                static_cast<TycoonGameType>(s.chapter))),
                                                            '0');
}

void TycoonSessionKit::StageFile(int stageIndex, int subIndex, const Stage& stage) {
  StageFileText(stageIndex, subIndex, StageText(stageIndex, subIndex, stage));
}

// Takes the text as it is, so a test can also supply a line that StageText would not build.
// Indexes 9 and 1 give the name "10-2".
void TycoonSessionKit::StageFileText(int stageIndex, int subIndex, std::string text) {
  engine::Resources::SetText("TextAssets/TycoonGameData/" + std::to_string(stageIndex + 1) + "-" +
                                 std::to_string(subIndex + 1),
                             std::move(text));
}

// The loaded rows are emptied along with the change of text, since rows from an earlier text would
// otherwise remain in the list.
void TycoonSessionKit::Table(std::string_view name, std::string text) {
  TycoonCVDataLoader::TycoonObjectDataList.clear();
  engine::Resources::SetText("TextAssets/TycoonCVData/" + std::string(name), std::move(text));
}

User& TycoonSessionKit::Player() { return Player(Profile{}); }

User& TycoonSessionKit::Player(int currentStageIndex) {
  Profile profile;
  profile.currentStageIndex = currentStageIndex;
  return Player(profile);
}

// Starts from the loaded profile and replaces only the stages, two item counts, tutorials and
// pets; other fields keep what Load gave them. The reference stays good only while
// UserManager::user holds this object.
User& TycoonSessionKit::Player(const Profile& profile) {
  UserManager::Load();
  User& user = *UserManager::user;
  user.PlayedStageInfo.clear();
  // The current stage is included and has no medals yet: index 2 gives three entries, and -1 gives
  // none.
  for (int stage = 0; stage <= profile.currentStageIndex; ++stage) user.PlayedStageInfo.emplace_back(stage, 0);
  user.item_AddTime_count = profile.addTime;
  user.item_AddCustomer_count = profile.addCustomer;
  user.ClearedTutorialList = profile.clearedTutorials;
  PetManager::Pets.clear();
  for (int kind : profile.roster) PetManager::Create(kind, false);
  return user;
}

bool TycoonSessionKit::Enter(int stageIndex, int subIndex) { return Enter(stageIndex, subIndex, EnterOptions{}); }

// Returns true only if the scene loads and the session reports a stage. Play has not begun at that
// point; Start does that.
bool TycoonSessionKit::Enter(int stageIndex, int subIndex, const EnterOptions& options) {
  const auto row = TycoonStageDataLoader::LoadData(stageIndex, subIndex);
  // A missing row, or one with fewer than three fields, falls back to chapter 1, while a third
  // field that is not a number gives -1.
  const int chapter = row && row->size() > 2 ? tycoon_text::ParseInt((*row)[2]).value_or(-1) : 1;
  // The scene index is asked for without arguments and the new scene sets itself up from these
  // statics, so they are all set before either happens.
  StaticSetting::EnteredStageIndex = stageIndex;
  StaticSetting::EnteredStageSubIndex = subIndex;
  StaticSetting::EnteredGameType = static_cast<TycoonGameType>(chapter);
  StaticSetting::IsEnterBonusMode = options.bonus;
  StaticSetting::IsEnterLiveOpsToGame = options.liveOps;
  const int scene = TycoonCV::GameSceneIndex();
  if (options.description) {
    // The name table is read one place further on, so chapter -1 takes entry 0 and chapter 0 takes
    // entry 1.
    const std::string name(EnumNames(TycoonGameType{})[static_cast<std::size_t>(chapter + 1)].first);
    engine::Resources::SetText(TycoonSceneBuilder::DescriptionPath(name), *options.description);
  }
  // The scene activates in a frame's input phase; the session sets up in the Start phase after it.
  if (!harness_->LoadScene(scene)) return false;
  return session() && session()->HasStage();
}

// Calls GameStart and allows one second for IsGame. The session is looked up again on each check,
// so one that disappears meanwhile gives false, not a stale pointer.
bool TycoonSessionKit::Start() {
  if (!session()) return false;
  session()->GameStart();
  return harness_->RunUntil([this] { return session() && session()->IsGame; }, 1.0);
}

void TycoonSessionKit::Run(double seconds) { harness_->RunFor(seconds, GameHarness::kFrame); }

// Objects on the UI layer are projected with the UI camera and others with the session
// controller's camera, since the same position lands elsewhere on screen through the wrong one.
// True means the touch was sent, not that anything reacted to it.
bool TycoonSessionKit::Tap(std::string_view path) {
  engine::GameObject* object = harness_->Find(path);
  if (!object) return false;
  const engine::Camera* camera = nullptr;
  if (object->layer() == engine::Layers::UI)
    camera = engine::Camera::ui();
  else if (session() && session()->controller)
    camera = session()->controller->myCam;
  if (!camera) return false;
  const engine::Vec3 screen = camera->WorldToScreenPoint(object->transform()->position());
  harness_->Touch(screen.x, screen.y);
  return true;
}

// Checks `until` before each frame, so a condition that already holds plays nothing. The limit
// counts unscaled time and therefore also ends a paused game, and the player acts before the step
// that is to read its touches.
bool TycoonSessionKit::Play(TycoonTouchPlayer& player, const std::function<bool()>& until, double limitSeconds) {
  const double end = engine::Time::unscaledTime() + limitSeconds;
  while (!until()) {
    if (engine::Time::unscaledTime() >= end) return false;
    player.BeforeFrame();
    harness_->Step(GameHarness::kFrame);
  }
  return true;
}

// Goes straight to the score manager, past the spawner and the customers, so scoring can be tested
// without a matching order on the floor.
void TycoonSessionKit::Deliver(int gold, bool orderComplete, bool taken, float waitValue) {
  if (TycoonGameScoreManager* manager = score())
    manager->ReceiveSuccess({0, 0, 0}, orderComplete, taken, waitValue, gold, {0, 0, -350});
}

void TycoonSessionKit::CustomersOut(int count) {
  for (int i = 0; i < count; ++i)
    if (TycoonGameScoreManager* manager = score()) manager->OutCustomer();
}

// Fires the spawner's all-out callback by hand. The callback is moved out and the member emptied
// before the call, so a second AllOut returns false unless a new callback was set, and one set
// during the call is not wiped.
bool TycoonSessionKit::AllOut() {
  TycoonGameReceiverSpawner* floor = spawner();
  if (!floor || !floor->CustomerAllOut) return false;
  auto callback = std::move(floor->CustomerAllOut);
  floor->CustomerAllOut = nullptr;
  // The spawning run ends here, as it does once the floor is empty.
  floor->StopAllCoroutines();
  floor->IsSpawn = false;
  callback();
  return true;
}

int TycoonSessionKit::SlotCount() const {
  return spawner() ? static_cast<int>(spawner()->Receivers.size()) : 0;
}

// An index outside the list gives null, and without a spawner SlotCount is 0, so this then holds
// for every index.
Tycoon_Receiver* TycoonSessionKit::Slot(int index) const {
  return index >= 0 && index < SlotCount() ? spawner()->Receivers[static_cast<std::size_t>(index)] : nullptr;
}

// Copies a slot's state into plain values; a missing slot gives the default view. order and
// delivered run in parallel, one element per requested item.
TycoonSessionKit::CustomerView TycoonSessionKit::Customer(int index) const {
  CustomerView view;
  const Tycoon_Receiver* slot = Slot(index);
  if (!slot) return view;
  view.inUse = slot->IsUse;
  view.walking = slot->IsAnimated;
  for (const TycoonGameQuestionData& entry : slot->QuestionData) {
    view.order.push_back(entry.data);
    view.delivered.push_back(entry.success);
  }
  const PgBarWaitPet& bar = slot->PgBar_Wait;
  view.wait = bar.Value();
  // The band tells which bar is current: -1 for none, 0 for PgBar_100, 1 for PgBar_50 and 2 for
  // any other.
  view.band = bar.CurrentPgBar == nullptr        ? -1
              : bar.CurrentPgBar == bar.PgBar_100 ? 0
              : bar.CurrentPgBar == bar.PgBar_50  ? 1
                                                  : 2;
  view.likeIcon = bar.IsLikeIconShown();
  view.impatient = slot->IsLimit_PetAnimation;
  // Only open bubbles are listed, so bubbles can be shorter than order and the indexes need not
  // match.
  for (const ReceiverQuestionUI* bubble : slot->QuestionUI)
    if (bubble && bubble->IsOpen()) view.bubbles.push_back({bubble->question(), bubble->transform()->localPosition()});
  if (slot->anim) {
    view.petKind = slot->PetIndex;
    // A negative scaleX mirrors the skeleton, and the mirrored pose is the one that counts as
    // facing right.
    view.facingRight = slot->anim->MySkel && slot->anim->MySkel->skeleton().scaleX < 0;
  }
  view.bag = slot->IsPackShown();
  view.x = slot->transform()->localPosition().x;
  return view;
}

int TycoonSessionKit::CustomersInUse() const {
  int count = 0;
  for (int i = 0; i < SlotCount(); ++i) count += Slot(i)->IsUse ? 1 : 0;
  return count;
}

// Creates an item the kit keeps for its own lifetime. The returned reference survives later calls
// because items_ stores pointers, and the stub component gets the item's address so that it can
// count on it.
TycoonSessionKit::Item& TycoonSessionKit::MakeItem(TycoonCompleteItemType type, std::string data) {
  auto* object = engine::GameObject::Create("KitItem" + std::to_string(items_.size()));
  object->transform()->SetPosition({0, -200, 0});
  items_.push_back(std::make_unique<Item>(TycoonCompleteItemInfo(type, std::move(data), object)));
  Item& item = *items_.back();
  item.object = object;
  object->AddComponent<KitItemObject>()->item = &item;
  return item;
}

// The recorder listens only during this call, so an answer given in a later frame is not returned.
// Removal is noted in the item itself, which lives on in the kit, so it may arrive later.
std::vector<TycoonSessionKit::Reply> TycoonSessionKit::Offer(Item& item) {
  TycoonGameReceiverSpawner* floor = spawner();
  if (!floor) return {};
  AnswerRecorder recorder(score());
  floor->Receive(item.info, item.object ? item.object->GetComponent<KitItemObject>() : nullptr,
                 [&item](bool removed) { item.removed.push_back(removed); });
  return recorder.answers;
}

std::vector<TycoonSessionKit::Reply> TycoonSessionKit::Offer(TycoonCompleteItemType type, std::string data) {
  return Offer(MakeItem(type, std::move(data)));
}

// The flag is shared with the callback because the callback may outlive this call. Frames run for
// up to 0.2 seconds, and a callback after that still counts as false here.
bool TycoonSessionKit::CureOne() {
  auto used = std::make_shared<bool>(false);
  if (session()) session()->UseCureOneItem({0, -300, 0}, [used] { *used = true; });
  harness_->RunUntil([used] { return *used; }, 0.2);
  return *used;
}

// Unlike CureOne this runs no frames, so it is true only if the callback comes before
// UseCureAllItem returns.
bool TycoonSessionKit::CureAll() {
  auto used = std::make_shared<bool>(false);
  if (session()) session()->UseCureAllItem({0, -300, 0}, [used] { *used = true; });
  return *used;
}

void TycoonSessionKit::RetryCure() {
  if (session()) session()->RetryCure();
}

TycoonGameManager* TycoonSessionKit::session() const { return TycoonGameManager::Instance(); }
TycoonGameScoreManager* TycoonSessionKit::score() const { return session() ? session()->scoreManager : nullptr; }
TycoonCombo* TycoonSessionKit::combo() const { return score() ? score()->comboSystem : nullptr; }
TycoonGameReceiverSpawner* TycoonSessionKit::spawner() const { return TycoonGameReceiverSpawner::Instance(); }

// An empty result can mean a missing score manager or label as well as a label without text; the
// two getters below behave alike.
std::string TycoonSessionKit::GoalText() const { return score() ? TextOf(score()->Text_Clear) : std::string(); }
std::string TycoonSessionKit::BonusText() const {
  return score() ? TextOf(score()->Text_BonusMode_Clear) : std::string();
}
std::string TycoonSessionKit::LimitText() const {
  return score() ? TextOf(score()->Text_ClockOrCustomer) : std::string();
}
bool TycoonSessionKit::Warning() const {
  return score() && score()->ClockOrCustomerAnim && score()->ClockOrCustomerAnim->GetBool("on");
}

// Despite the shared name this does not offer an item: it finds the retry popup, or null while
// none is open.
TycoonGameRetry* TycoonSessionKit::Offer() const { return harness_->FindComponent<TycoonGameRetry>(); }

// Answers the popup component directly, past its buttons, and runs one frame. ContinueByButton and
// DeclineByButton go through the buttons.
bool TycoonSessionKit::Answer(bool yes) {
  TycoonGameRetry* offer = Offer();
  if (!offer) return false;
  offer->Answer(yes);
  harness_->Step();
  return true;
}

namespace {
// Button::Fire is called without a touch, so the input block has to be checked here to refuse a
// press while input is blocked.
bool Fire(engine::GameObject* object) {
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  return button && !engine::ui::UIInput::IsBlocked() && button->Fire();
}
engine::GameObject* CloseButtonOf(TycoonGameRetry* offer) {
  engine::Transform* close = offer->transform()->Find("Btn_Close");
  return close ? close->gameObject() : nullptr;
}
}  // namespace

// The step after the press gives a confirmation popup time to appear; if there is one, it is
// answered with yes. True means the button fired, whether or not a confirmation came.
bool TycoonSessionKit::ContinueByButton() {
  TycoonGameRetry* offer = Offer();
  if (!offer || !Fire(offer->Go_RetryBtn)) return false;
  harness_->Step();
  if (auto* confirm = harness_->FindComponent<Popup_Message>()) {
    confirm->Yes();
    harness_->Step();
  }
  return true;
}

bool TycoonSessionKit::DeclineByButton() {
  TycoonGameRetry* offer = Offer();
  if (!offer || !Fire(CloseButtonOf(offer))) return false;
  harness_->Step();
  return true;
}

TycoonGameResult* TycoonSessionKit::Result() const { return harness_->FindComponent<TycoonGameResult>(); }

// Presses the next button if it is visible and the exit button otherwise, then waits for the
// result to disappear. False covers a missing result, a refused press and a timeout alike.
bool TycoonSessionKit::LeaveResultByButton(double limitSeconds) {
  TycoonGameResult* result = Result();
  if (!result) return false;
  engine::GameObject* next = result->Go_NextBtn;
  if (!Fire(next && next->activeInHierarchy() ? next : result->Go_ExitBtn)) return false;
  return harness_->RunUntil([this] { return Result() == nullptr; }, limitSeconds);
}

// Returns the index and delay of the newest request, and nothing when there is no tutorial manager
// or no request.
std::optional<std::pair<int, float>> TycoonSessionKit::Tutorial() const {
  const TycoonGameTutorialManager* tutorials = TycoonGameTutorialManager::Instance();
  if (!tutorials || tutorials->requests.empty()) return std::nullopt;
  return std::make_pair(tutorials->requests.back().tutorialIndex, tutorials->requests.back().delay);
}

}  // namespace test
