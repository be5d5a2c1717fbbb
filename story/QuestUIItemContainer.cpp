/*
 * Shows one story quest as a reusable card and starts it. SetInformation or
 * SetInformationEndMission fills the card, CheckTimerQuest picks between the play face and the
 * countdown, and TimeWaitManager's events keep the countdown current. A tap goes through
 * ShowQuest, or through BuyQuest when the wait is skipped for cash, into PlayQuest, which hands
 * over to QuestLoadUIManager. Disappear and ForceDisappear clear IsUse and switch the card off.
 * The pending timed quest is read from the user each time and not kept here.
 */
#include "story/QuestUIItemContainer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/ProgressBar.h"
#include "platform/AnalyticsManager.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/BackButtonManager.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/TimeWaitManager.h"
#include "shell/Utilities.h"
#include "shop/QuillbitEventManager.h"
#include "shop/StoreType.h"
#include "engine/CheckedPrefs.h"
#include "story/AutoStartedQuest.h"
#include "story/MasterNote_Story.h"
#include "story/QuestDataLoader.h"
#include "story/QuestLoadUIManager.h"

namespace {

// The three overloads accept null, so callers need no check for a missing part.
void Show(engine::GameObject* object, bool state) {
  if (object) object->SetActive(state);
}
void Show(engine::Component* component, bool state) {
  if (component) component->gameObject()->SetActive(state);
}
void Show(engine::Transform* tf, bool state) {
  if (tf) tf->gameObject()->SetActive(state);
}


// The pointer leads into the user's own optional, so use it at once and do not store it.
const AutoStartedQuest* TimedQuest() {
  const User* user = UserManager::user.get();
  return user && user->autoStartQuest ? &*user->autoStartQuest : nullptr;
}

engine::GameObject* BuildCard() {
  auto* root = engine::GameObject::Create("QuestUIItemContainer");
  auto* card = root->AddComponent<QuestUIItemContainer>();
  auto* scale = engine::GameObject::Create("Tf_ScaleTweener", root->transform());
  card->Tf_ScaleTweener = scale->transform();
  engine::Transform* tf = scale->transform();
  auto* back = engine::GameObject::Create("Ps_Back", tf);
  card->Ps_Back = back->AddComponent<engine::ui::PackedSprite>("card_quest_back", engine::Vec2{220, 300});
  card->Text_Title = PopupTemplates::Text(tf, "Text_Title", {0, 110, -1}, 26);
  PopupTemplates::Boxed(card->Text_Title, {200, 60});
  for (int sheet = 0; sheet < QuestUIItemContainer::IconSheetCount; ++sheet) {
    auto* icon = engine::GameObject::Create("Ps_QuestIcon" + std::to_string(sheet), tf);
    icon->transform()->SetLocalPosition({0, 20, -1});
    auto* sprite = icon->AddComponent<engine::ui::PackedSprite>("", engine::Vec2{120, 120});
    engine::ui::SpriteAnimation frames{"icons", {}, 0, false};
    // Frame names run on across the sheets: sheet 2, frame 5 is icon_quest_85. SetQuestIcon relies
    // on this, so the sheets must be pushed in sequence.
    for (int frame = 0; frame < QuestUIItemContainer::IconsPerSheet; ++frame)
      frames.frames.push_back("icon_quest_" + std::to_string(sheet * QuestUIItemContainer::IconsPerSheet + frame));
    sprite->AddAnimation(frames);
    card->Ps_QuestIcon.push_back(sprite);
  }
  auto* end = engine::GameObject::Create("Go_MissionEnd", tf);
  end->transform()->SetLocalPosition({0, 20, -1});
  end->AddComponent<engine::ui::PackedSprite>("card_quest_end", engine::Vec2{160, 160});
  card->Go_MissionEnd = end;
  auto* play = PopupTemplates::Button(tf, "Go_Btn", {0, -100, -2}, card, "ShowQuest", "btn_common", {180, 70});
  card->Go_Btn = play->gameObject();
  auto* star = engine::GameObject::Create("Tf_Star", play->transform());
  star->transform()->SetLocalPosition({-40, 0, -1});
  star->AddComponent<engine::ui::PackedSprite>("icon_star", engine::Vec2{40, 40});
  card->Tf_Star = star->transform();
  card->Text_RequireStarCount = PopupTemplates::Text(play->transform(), "Text_RequireStarCount", {20, 0, -1}, 30);
  card->Text_FreeMsg = PopupTemplates::Text(play->transform(), "Text_FreeMsg", {0, 0, -1}, 30, "UI_QuestFree");
  auto* check = engine::GameObject::Create("Ps_Check", tf);
  check->transform()->SetLocalPosition({0, 0, -3});
  card->Ps_Check = check->AddComponent<engine::ui::PackedSprite>("icon_check", engine::Vec2{120, 120});
  auto* timer = engine::GameObject::Create("Go_Timer", tf);
  timer->transform()->SetLocalPosition({0, -80, -2});
  card->Go_Timer = timer;
  card->Text_Timer = PopupTemplates::Text(timer->transform(), "Text_Timer", {0, 20, -1}, 26);
  auto* bar = engine::GameObject::Create("Pg_Bar", timer->transform());
  card->Pg_Bar = bar->AddComponent<engine::ui::ProgressBar>(engine::Vec2{180, 14});
  auto* skip = PopupTemplates::Button(timer->transform(), "Go_SkipBtn", {0, -40, -1}, card, "BuyQuest", "btn_cash", {180, 56});
  card->Text_TimePrice = PopupTemplates::Text(skip->transform(), "Text_TimePrice", {10, 0, -1}, 26);
  auto* discount = engine::GameObject::Create("Go_Discount", tf);
  discount->transform()->SetLocalPosition({90, 130, -3});
  discount->AddComponent<engine::ui::PackedSprite>("icon_discount", engine::Vec2{60, 40});
  card->Go_Discount = discount;
  card->Text_Discount = PopupTemplates::Text(discount->transform(), "Text_Discount", {0, 0, -1}, 20);
  return root;
}
ENGINE_TEMPLATE(QuestUIItemContainer::TemplatePath, BuildCard);

}  // namespace

engine::GameObject* QuestUIItemContainer::Build() { return BuildCard(); }

const engine::HandlerTable& QuestUIItemContainer::Handlers() const {
  // The keys are the names given to the play and skip buttons in BuildCard; both sides must be
  // renamed together.
  static const auto table = engine::MakeHandlers<QuestUIItemContainer>(
      {{"ShowQuest", &QuestUIItemContainer::ShowQuest}, {"BuyQuest", &QuestUIItemContainer::BuyQuest}});
  return table;
}

void QuestUIItemContainer::Start() {
  TimeWaitManager* wait = TimeWaitManager::Instance();
  if (!wait || subscribed_) return;
  // The handlers hold a Ref instead of a bare pointer, so a tick that arrives after the card has
  // gone does nothing. The subscription lasts until OnDestroy, so a switched-off card still gets
  // ticks.
  engine::Ref<QuestUIItemContainer> self(this);
  tick_ = wait->TimerDelegate.Add([self](int t) { if (self) self->TimerDelegate(t); });
  end_ = wait->TimerEndDelegate.Add([self] { if (self) self->TimerEndDelegate(); });
  subscribed_ = true;
}

void QuestUIItemContainer::OnDestroy() {
  if (!subscribed_) return;
  if (TimeWaitManager* wait = TimeWaitManager::Instance()) {
    wait->TimerDelegate.Remove(tick_);
    wait->TimerEndDelegate.Remove(end_);
  }
}

// In data, field 1 is the title's text key, field 2 the star cost and field 3 an icon number
// counted from 1, so a 0 there becomes -1 and shows no icon. The cost and QuestIndex must be
// stored before CheckTimerQuest, which chooses the face from them.
void QuestUIItemContainer::SetInformation(int target_questIndex, const std::vector<std::string>& data,
                                          std::function<void(bool)> _uiHide) {
  IsUse = true;
  isEndMission = false;
  Show(Go_MissionEnd, false);
  const std::string title = data.size() > 1 ? Localization::Get(data[1]) : std::string();
  MyStarCount = QuestDataLoader::FieldNumber(data, 2);
  const int icon = QuestDataLoader::FieldNumber(data, 3);
  OnQuestUIHide = std::move(_uiHide);
  QuestIndex = target_questIndex;
  SetItemColor(engine::Color::White());
  ShowPlayFace(MyStarCount <= 0);
  CheckTimerQuest();
  Show(Ps_Check, false);
  Show(Text_Title, true);
  if (Text_Title) Text_Title->SetText(title);
  SetQuestIcon(icon - 1);
}

// isEndMission makes CheckTimerQuest return at once, so that refresh cannot put a play button on
// this card. The back and the title are made opaque because a faded card leaves them at alpha 0.
void QuestUIItemContainer::SetInformationEndMission() {
  IsUse = true;
  isEndMission = true;
  Show(Go_MissionEnd, true);
  if (Ps_Back) Ps_Back->SetColor(engine::Color::White());
  if (Text_Title) {
    Text_Title->SetAlpha(1);
    Text_Title->SetText(Localization::Get("UI_WaitNextUpdateTitle"));
  }
  Show(Go_Btn, false);
  SetQuestIcon(-1);
  Show(Text_FreeMsg, false);
  Show(Text_RequireStarCount, false);
  Show(Ps_Check, false);
  Show(Go_Timer, false);
}

void QuestUIItemContainer::ShowPlayFace(bool freeLabel) {
  Show(Go_Btn, true);
  Show(Tf_Star, !freeLabel);
  Show(Text_FreeMsg, freeLabel);
  Show(Text_RequireStarCount, !freeLabel);
  if (Text_RequireStarCount) Text_RequireStarCount->SetText(std::to_string(MyStarCount));
  Show(Go_Timer, false);
}

// fullTime is cleared first and set only for the countdown, so after any other outcome
// TimerDelegate ignores ticks. With a WaitTime of 600, 150 elapsed seconds give the countdown,
// while 600 give the play face with the free label.
void QuestUIItemContainer::CheckTimerQuest() {
  if (isEndMission) return;
  const AutoStartedQuest* timed = TimedQuest();
  fullTime = 0;
  if (!timed) {
    ShowPlayFace(MyStarCount <= 0);
  } else if (timed->TargetQuestIndex != QuestIndex) {
    // Another quest waits: this card shows its cost, whatever it is.
    ShowPlayFace(false);
  } else if (timed->ElapsedSeconds() < timed->WaitTime) {
    Show(Go_Btn, false);
    Show(Go_Timer, true);
    SetDiscountIcon();
    // Must be set before the TimerDelegate call below, which returns at once while it is 0. That
    // call fills the text and price without waiting for the next tick.
    fullTime = static_cast<float>(timed->WaitTime);
    TimerDelegate(timed->RemainSeconds());
  } else {
    ShowPlayFace(true);
  }
}

// doingTime is the time left: 150 of 600 seconds sets the bar to 0.25. It is also kept in
// DoingTime, from which BuyQuest works out its charge, so the charge matches the last price shown.
void QuestUIItemContainer::TimerDelegate(int doingTime) {
  if (fullTime <= 0) return;
  DoingTime = doingTime;
  if (Pg_Bar && Pg_Bar->gameObject()->activeInHierarchy()) Pg_Bar->SetValue(static_cast<float>(doingTime) / fullTime);
  if (Text_Timer) Text_Timer->SetText(Utilities::ConvertToTime(doingTime, false, true));
  if (Text_TimePrice) Text_TimePrice->SetText(engine::FormatValue(UserCV::GetTimeSkipPrice(doingTime), "N0"));
}

// The end event names no quest, so each card compares the pending quest's index with its own, and
// the others keep their face.
void QuestUIItemContainer::TimerEndDelegate() {
  const AutoStartedQuest* timed = TimedQuest();
  if (!timed || timed->TargetQuestIndex != QuestIndex) return;
  ShowPlayFace(MyStarCount <= 0);
}

void QuestUIItemContainer::SetDiscountIcon() {
  const QuillbitEventManager* events = QuillbitEventManager::Instance();
  const bool running = events && events->IsAvailable(QuillbitEventType::DiscountQuest);
  Show(Go_Discount, running);
  if (running && Text_Discount) Text_Discount->SetText(events->GetEventValueText(QuillbitEventType::DiscountQuest));
}

// Turns one running number into a sheet and a frame by taking off 40 per sheet. For 85, k is 85,
// then 45, then 5 at the third sheet, which shows frame 5 and becomes the target; the sheets after
// it are switched off. With five sheets, -1 or anything from 200 up leaves no icon and no target.
void QuestUIItemContainer::SetQuestIcon(int iconIndex) {
  Ps_QuestIconTarget = nullptr;
  int k = iconIndex;
  for (engine::ui::PackedSprite* sheet : Ps_QuestIcon) {
    if (!sheet) continue;
    if (iconIndex < 0 || Ps_QuestIconTarget) {
      sheet->gameObject()->SetActive(false);
    } else {
      sheet->gameObject()->SetActive(true);
      if (k >= 0 && k < IconsPerSheet && sheet->PlayAnim(0) && sheet->SetFrame(k))
        Ps_QuestIconTarget = sheet;
      else
        sheet->gameObject()->SetActive(false);
    }
    k -= IconsPerSheet;
  }
}

// The title takes only the alpha and keeps its own colour. The check mark is left out because
// DisappearRoutine fades it in before the rest fades out.
void QuestUIItemContainer::SetItemColor(engine::Color c) {
  if (Text_Title) Text_Title->SetAlpha(c.a);
  if (Ps_Back) Ps_Back->SetColor(c);
  if (Ps_QuestIconTarget) Ps_QuestIconTarget->SetColor(c);
  if (Text_RequireStarCount) Text_RequireStarCount->SetColor(c);
  if (Text_FreeMsg) Text_FreeMsg->SetColor(c);
}

// ---- Playing.

void QuestUIItemContainer::ShowQuest() {
  MasterNote_Story* story = MasterNote_Story::Instance();
  if (story && story->IsCardRenewing) return;
  const User* user = UserManager::user.get();
  if (!user) return;
  // The cost is only compared here, not taken; PlayQuest compares it again after the effect, since
  // the stars may have changed by then.
  if (user->storyCurrency < MyStarCount) {
    IsShowQuestEffectWait = false;
    engine::Ref<QuestUIItemContainer> self(this);
    PopupAdministrator::CreateNotenoughStarPopup([self] { if (self) self->QuestMainUIEnd(); });
    return;
  }
  if (story && story->IsStartedQuest()) return;
  IsShowQuestEffectWait = true;
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  FrequencyFunction::OneShotAudio("Sounds/star_start");
  PlayQuest(true);
}

// Blocks the back key, plays the effect and leaves the real start to a continuation. That may run
// after this card has gone, so it takes the quest index and cost by value, reaches the card
// through a Ref and looks up the user and the managers again.
void QuestUIItemContainer::PlayQuest(bool useStarEffect) {
  if (BackButtonManager* back = BackButtonManager::Instance()) back->IsBlockButton = true;
  QuestLoadUIManager* runner = QuestLoadUIManager::Instance();
  engine::Ref<QuestUIItemContainer> self(this);
  const int questIndex = QuestIndex;
  const int cost = MyStarCount;
  auto continuation = [self, questIndex, cost] {
    // The back key blocked for the start comes back on every path, started or not.
    if (BackButtonManager* back = BackButtonManager::Instance()) back->IsBlockButton = false;
    User* user = UserManager::user.get();
    QuestLoadUIManager* quests = QuestLoadUIManager::Instance();
    if (!user || !quests || user->storyCurrency < cost) {
      if (self) self->IsShowQuestEffectWait = false;
      return;
    }
    engine::CheckedPrefs::SetInt("PastReceiveRewardDoingCount", user->ReceiveRewardDoingCount);
    const bool timed = user->autoStartQuest && user->autoStartQuest->TargetQuestIndex == questIndex;
    quests->Load(questIndex, timed, [self] { if (self) self->IsShowQuestEffectWait = false; });
    // When Load leaves DoingQuest unset, the flag is cleared here without waiting for the
    // callback.
    if (!quests->DoingQuest && self) self->IsShowQuestEffectWait = false;
  };
  const engine::Vec3 target = Tf_Star ? Tf_Star->position() : transform()->position();
  // Without a runner the continuation still runs, so the back key is released.
  if (runner)
    runner->PlayQuestEffect(MyStarCount, target, continuation, useStarEffect);
  else
    continuation();
}

void QuestUIItemContainer::QuestMainUIEnd() {
  if (OnQuestUIHide) OnQuestUIHide(true);
}

void QuestUIItemContainer::BuyQuest() {
  MasterNote_Story* story = MasterNote_Story::Instance();
  if (story && (story->IsCardRenewing || story->IsStartedQuest())) return;
  const int price = UserCV::GetTimeSkipPrice(DoingTime);
  if (price <= 0) return;
  engine::Ref<QuestUIItemContainer> self(this);
  UserManager::UseCashCurrency(price, [self, price](bool paid) {
    if (!paid) {
      PopupAdministrator::CreateStoreUI(StoreType::Cash, "screenview_mission", 30000);
      return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(true, "jewel", static_cast<float>(price), "skip", "timedStory");
    if (!self) return;
    self->QuestMainUIEnd();
    // With a WaitTime of 0 no elapsed time from 0 up is below it, so CheckTimerQuest takes the
    // wait as over. It is set before CheckWaitTimeQuest so that the runner meets the finished
    // wait.
    if (User* user = UserManager::user.get(); user && user->autoStartQuest) user->autoStartQuest->WaitTime = 0;
    if (QuestLoadUIManager* runner = QuestLoadUIManager::Instance()) runner->CheckWaitTimeQuest();
    Show(self->Go_Btn, false);
    self->PlayQuest(false);
  }, transform()->position().z - 30, true);
}

// ---- Check-off.

void QuestUIItemContainer::Disappear() {
  // Stops an earlier fade, so that two never drive the same colours.
  StopAllCoroutines();
  StartCoroutine(DisappearRoutine());
}

engine::Routine QuestUIItemContainer::DisappearRoutine() {
  Show(Go_Btn, false);
  Show(Go_Timer, false);
  if (Tf_ScaleTweener) {
    auto sequence = engine::Tweens::MakeSequence();
    sequence->Append(engine::Tweens::Scale(Tf_ScaleTweener, engine::Vec3{1.1f, 1.1f, 1}, 0.2f));
    sequence->Append(engine::Tweens::Scale(Tf_ScaleTweener, engine::Vec3{1, 1, 1}, 0.2f));
  }
  FrequencyFunction::OneShotAudio("Sounds/mission_check");
  Show(Ps_Check, true);
  // The lambda captures nothing and takes its arguments by value, so they live in the coroutine's
  // own frame across each co_await. The min makes the last call land exactly on the given length.
  auto ramp = [](float seconds, std::function<void(float)> apply) -> engine::Routine {
    float elapsed = 0;
    while (elapsed < seconds) {
      co_await engine::FixedStep();
      elapsed += engine::Time::fixedDeltaTime();
      apply(std::min(elapsed, seconds));
    }
  };
  engine::ui::PackedSprite* check = Ps_Check;
  co_await ramp(0.5f, [check](float t) { if (check) check->SetAlpha(2 * t); });
  co_await engine::Seconds(0.2f);
  // The alpha runs from 1 to 0 over the half second and is 0.5 at t = 0.25; the check mark now
  // fades together with the card.
  co_await ramp(0.5f, [this, check](float t) {
    const engine::Color c{1, 1, 1, 1 - 2 * t};
    SetItemColor(c);
    if (check) check->SetColor(c);
  });
  SetItemColor({1, 1, 1, 0});
  if (Ps_Check) Ps_Check->SetColor({1, 1, 1, 0});
  IsUse = false;
  SetQuestIcon(-1);
  Show(Ps_Check, false);
  Show(Go_Timer, false);
  gameObject()->SetActive(false);
}

// Reaches the switched-off state at once, without sound or fade. Stopping the coroutines first
// keeps a fade in progress from carrying on afterwards, and hiding the end picture lets this clear
// an end card too.
void QuestUIItemContainer::ForceDisappear() {
  StopAllCoroutines();
  SetItemColor({1, 1, 1, 0});
  IsUse = false;
  Show(Go_MissionEnd, false);
  Show(Go_Btn, false);
  SetQuestIcon(-1);
  Show(Ps_Check, false);
  Show(Go_Timer, false);
  gameObject()->SetActive(false);
}
