/*
 * Runs the live-ops board scene. Start draws the board from the event and the player's progress,
 * fades the black cover away and hands over to EnterSequence, which shows what changed since the
 * last visit: the guide, the jump, the coin, and at a day's end the reward and the following day.
 * The stored point against the succeed count decides whether there is something to show. The play
 * and exit buttons stay dead until that sequence has ended, and the event timer can send the
 * player back to the house at any moment.
 */
#include "shop/LiveOpsManager.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "backend/BackendManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Handlers.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/PackedSprite.h"
#include "house/Effect_FurnitureGetReward.h"
#include "house/TopInfoBar.h"
#include "pets/Effect_CreatePet.h"
#include "pets/PetManager.h"
#include "platform/AnalyticsManager.h"
#include "profile/CurrencyEffect.h"
#include "profile/Effect_GetReward.h"
#include "profile/RewardType.h"
#include "profile/User.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/BGMManager.h"
#include "shell/EffectListItem.h"
#include "shell/FadeAndChangeText.h"
#include "shell/FrequencyFunction.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"
#include "shell/PopupTemplates.h"
#include "shell/ResolutionController.h"
#include "shell/StaticSetting.h"
#include "shell/TextMeshProTimer.h"
#include "shop/LiveOpsCharacterManager.h"
#include "shop/LiveOpsDailyRewardProgressItem.h"
#include "shop/LiveOpsData.h"
#include "shop/LiveOpsRewardItem.h"
#include "shop/LiveOpsSuccessEffect.h"
#include "shop/LiveOpsUserData.h"

namespace {

constexpr int kHouseScene = 3;
constexpr int kAllDays = LiveOpsData::FullDateCount;
constexpr const char* kUniqueFlag = "isReceiveThisEventForUniqueItem";
constexpr const char* kSavedPoint = "Ops_SavedPoint";
constexpr float kPopupZ = -1000;
constexpr float kEffectZ = -950;

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Points into the loaded profile, so it is fetched afresh by each method that needs it and is null
// without a profile.
LiveOpsUserData* Progress() { return UserManager::user ? &UserManager::user->liveOpsData : nullptr; }

const LiveOpsData* Event() {
  BackendManager* backend = BackendManager::Instance();
  return backend && backend->liveOpsData ? &*backend->liveOpsData : nullptr;
}

// Must use the same key and fallback as the character's own stored point, or the board would
// announce a jump from a spot the pet is not standing on.
int SavedPoint(const LiveOpsUserData& progress) { return engine::Prefs::GetInt(kSavedPoint, progress.SucceedCount); }

// Rounded to the nearest second and negative once the end has passed, so the countdowns clamp it
// to 0.
int SecondsUntil(engine::DateTime end) {
  return static_cast<int>(std::lround((end - BackendManager::DateTimeNow()).TotalSeconds()));
}

bool UniqueGranted() { return engine::Prefs::GetInt(kUniqueFlag, 0) > 0; }

}  // namespace

LiveOpsManager* LiveOpsManager::Instance() { return engine::FindObjectOfType<LiveOpsManager>(); }

std::string LiveOpsManager::GuideKey(LiveOpsGuideType type) {
  return std::string("Ops_Guide_") + (type == LiveOpsGuideType::Lobby ? "Lobby" : "Start");
}

const engine::HandlerTable& LiveOpsManager::Handlers() const {
  using M = LiveOpsManager;
  static const auto table = engine::MakeHandlers<M>({
      {"PlayLiveOpsMode", &M::PlayLiveOpsMode},
      {"ExitToMain", &M::ExitToMain},
      {"ShowLobbyGuide", &M::ShowLobbyGuide},
      {"EndGuide", &M::EndGuide},
  });
  return table;
}

std::string LiveOpsManager::GetDateText(int playDay, bool complete) {
  // Day indices are 0-based and the texts 1-based: 0 gives Day1, and an index past the end stays
  // at Day5.
  const int n = std::min(playDay + 1, kAllDays);
  const std::string day = Localization::Get(engine::Format("UI_Day{0}", n));
  // The plain day name gets its mark here; the completed form puts it on the pattern before the
  // day is filled in.
  if (!complete) return day + "!";
  return engine::Format(Localization::Get("UI_CompletedDay") + "!", day);
}

void LiveOpsManager::Start() {
  const LiveOpsData* data = Event();
  // Without an event or a profile there is nothing to draw, so the scene is left at once through
  // the same exit as an expired event.
  if (!data) {
    LiveOpsEventEndCallback();
    return;
  }
  if (!UserManager::user) UserManager::Load();
  LiveOpsUserData* progress = Progress();
  if (!progress) {
    LiveOpsEventEndCallback();
    return;
  }
  // A scene without one of its parts still runs; the steps that use the part are skipped.
  const std::pair<const void*, const char*> parts[] = {
      {charManager, "charManager"},       {blockSprite, "blockSprite"},     {remainTimeText, "remainTimeText"},
      {Go_Tutorial, "Go_Tutorial"},       {Go_PlayBtn, "Go_PlayBtn"},       {Timer_NextDay, "Timer_NextDay"},
      {Text_Date, "Text_Date"},           {changeTextEffect, "changeTextEffect"}, {rewardUI, "rewardUI"},
      {effect_Cash, "effect_Cash"},
  };
  for (const auto& [part, name] : parts)
    if (!part) engine::Log::Warning(std::string("LiveOpsManager: the scene has no ") + name + "; its steps are skipped");
  for (std::size_t i = 0; i < dailyRewardUI.size(); ++i)
    if (!dailyRewardUI[i]) engine::Log::Warning("LiveOpsManager: the scene has no day item " + std::to_string(i + 1));
  if (StaticSetting::IsEnterLiveOpsToGame)
    if (BGMManager* music = BGMManager::Instance()) music->PlaySmooth("Sounds/BGM/bgm_lobby01", 0.5f, 1);
  if (TopInfoBar* bar = TopInfoBar::Instance()) {
    bar->Open({CurrencyType::GamePlay, CurrencyType::Upgrade, CurrencyType::Cash}, false);
    bar->SetLayer(-200);
  }
  // The callbacks below may fire after the scene is gone, so they hold this reference and test it
  // instead of capturing the bare pointer.
  engine::Ref<LiveOpsManager> self(this);
  if (remainTimeText)
    remainTimeText->Init(std::max(0, SecondsUntil(data->EndDate)), [self] {
      if (self) self->LiveOpsEventEndCallback();
    });

  const LiveOpsUserData& u = *progress;
  int count = data->GetDayOfLevelCount(u.PlayedDay);
  const int saved = SavedPoint(u);
  int shownDay = u.PlayedDay;
  std::string dateText;
  // The title, the reward and the board must agree on one day. A playable day shows itself; a day
  // that cannot be played yet shows the one before as completed, so played day 2 still closed
  // gives Day2 complete, shown day 1 and that day's level count; past the fifth day there is only
  // the closing text.
  if (u.PlayedDay < kAllDays) {
    ShowPlayButton(true);
    if (u.IsValidPlayDate(*data)) {
      // Compared with the stored point, which lags behind until the sequence has shown the last
      // clear. With 3 levels and stored point 3 the day is finished and the button waits for the
      // next one.
      SetEnableLiveOps(saved < count);
      dateText = GetDateText(u.PlayedDay, false);
    } else {
      SetEnableLiveOps(false);
      dateText = GetDateText(u.PlayedDay - 1, true);
      shownDay = u.PlayedDay - 1;
      count = data->GetDayOfLevelCount(u.PlayedDay - 1);
    }
  } else {
    ShowPlayButton(false);
    dateText = Localization::Get("UI_AllDayComplete");
    if (Fireworks) Fireworks->Play(true);
  }
  if (Text_Date) Text_Date->SetText(dateText);
  if (rewardUI) rewardUI->SetReward(data->GetOpsInfo(shownDay).Reward, UniqueGranted());
  InitializeBoard(count, shownDay);
  if (effect_Cash) {
    effect_Cash->Initialize();
    effect_Cash->Set(CurrencyType::Cash, false, false);
    effect_Cash->gameObject()->SetActive(false);
  }
  // The marker of a cleared level the board has not shown yet stays for its coin's flight.
  const int firstShown = u.SucceedCount - (saved < u.SucceedCount ? 1 : 0);
  // With succeed count 3 and stored point 2 the first marker shown is index 2, the one the coin
  // will leave from. Once the stored point is 3 too, markers start at index 3.
  for (int i = 0; i < static_cast<int>(Go_EffectCashStartObjs.size()); ++i)
    Show(Go_EffectCashStartObjs[i], i >= firstShown && u.PlayedDay != kAllDays);

  Show(Go_Tutorial, false);
  // The event can run out during the fade, hence the second look at the flag before the sequence
  // starts. Input is allowed from the end of the sequence on.
  Fade(false, [self] {
    LiveOpsManager* manager = self.get();
    if (!manager || !manager->IsValidToEvent) return;
    manager->StartCoroutine(manager->EnterSequence([self] {
      if (self) self->IsValidAction = true;
    }));
  });
}

void LiveOpsManager::InitializeBoard(int count, int day) {
  const LiveOpsData* data = Event();
  if (!data) return;
  for (int i = 0; i < kAllDays; ++i)
    if (dailyRewardUI[i]) dailyRewardUI[i]->Initialize(count, i, day, data->GetOpsInfo(i).Reward);
}

void LiveOpsManager::ShowPlayButton(bool shown) { Show(Go_PlayBtn, shown); }

engine::Vec3 LiveOpsManager::PlayButtonPosition() const {
  return Go_PlayBtn ? Go_PlayBtn->transform()->position() : engine::Vec3{};
}

// Besides the look of the button this sets the flag PlayLiveOpsMode tests, and it decides whether
// the next-day countdown runs.
void LiveOpsManager::SetEnableLiveOps(bool state) {
  IsValidToPlay = state;
  if (Btn_Play) Btn_Play->material().SetFloat("_EffectAmount", state ? 0.0f : 1.0f);
  Show(Go_PlayBtnTimer, !state);
  if (state) {
    // A countdown still running would otherwise open the next day a second time.
    if (Timer_NextDay) Timer_NextDay->StopTimer();
    return;
  }
  if (!Timer_NextDay) return;
  const engine::DateTime now = BackendManager::DateTimeNow();
  // Building the date from its parts drops the time of day, and adding a day carries over month
  // ends: 22:30 on the 31st gives 00:00 on the 1st, 5400 seconds away.
  const engine::DateTime midnight = engine::DateTime(now.Year(), now.Month(), now.Day()).AddDays(1);
  engine::Ref<LiveOpsManager> self(this);
  Timer_NextDay->Init(std::max(0, SecondsUntil(midnight)), [self] {
    if (self) self->StartCoroutine(self->NextDayOpens());
  });
}

engine::Routine LiveOpsManager::NextDayOpens() {
  const LiveOpsData* data = Event();
  LiveOpsUserData* progress = Progress();
  if (!data || !progress) co_return;
  // The progress is updated first, because the title below is made from its played day.
  progress->SetLiveOpsUserData(*data);
  SetEnableLiveOps(true);
  ChangeDateText(GetDateText(progress->PlayedDay, false), 0);
  if (!charManager) co_return;
  // Shared with the fade's callback, which may outlive this routine; the wait reads it through a
  // plain pointer for the same reason as in EnterSequence.
  const auto faded = std::make_shared<bool>(false);
  charManager->FadeSkeleton(false, 0.5f, [faded] { *faded = true; });
  bool* const landed = faded.get();
  co_await engine::Until([landed] { return *landed; });
  // Moved while invisible, so the player does not see the pet leap back to the first spot.
  charManager->SetPosition(0);
  charManager->SetFlip(0);
  charManager->FadeSkeleton(true, 0.5f);
}

// The callback runs on both paths, after the animated change or at once without the effect, since
// EnterSequence waits for it.
void LiveOpsManager::ChangeDateText(const std::string& text, float wait, std::function<void()> then) {
  if (changeTextEffect) {
    changeTextEffect->Initialize(text, 0.5f, 0, 0.5f, wait, std::move(then));
    return;
  }
  if (Text_Date) Text_Date->SetText(text);
  if (then) then();
}

void LiveOpsManager::LiveOpsEventEndCallback() {
  // Cleared before the fade, so an entry fade still running does not start the sequence on a scene
  // that is being left.
  IsValidToEvent = false;
  Fade(true, [] {
    if (ResolutionController* controller = ResolutionController::Instance()) controller->LoadScene(kHouseScene);
  });
}

void LiveOpsManager::PlayLiveOpsMode() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (IsValidAction && IsValidToPlay) OpenLiveOpsStartPopup();
}

void LiveOpsManager::OpenLiveOpsStartPopup() {
  const LiveOpsData* data = Event();
  const LiveOpsUserData* progress = Progress();
  if (!data || !progress) return;
  const auto& levels = data->GetOpsInfo(progress->PlayedDay).Levels;
  // Keeps the index in range: with 3 levels and all 3 cleared there is no next level, and no popup
  // opens.
  if (progress->SucceedCount < 0 || progress->SucceedCount >= static_cast<int>(levels.size())) return;
  const LiveOpsLevelData& level = levels[static_cast<std::size_t>(progress->SucceedCount)];
  PopupAdministrator::CreatePopupTycoonGameLiveOpsStart(level.StageIndex, level.StageSubIndex, {0, 0, kPopupZ});
}

void LiveOpsManager::ExitToMain() {
  FrequencyFunction::OneShotAudio("Sounds/click_common");
  if (!IsValidAction) return;
  // Cleared at once, so a second click during the fade does not start another fade and scene load.
  IsValidAction = false;
  Fade(true, [] {
    if (ResolutionController* controller = ResolutionController::Instance()) controller->LoadScene(kHouseScene);
  });
}

void LiveOpsManager::ShowLobbyGuide() {
  ShowGuide(LiveOpsGuideType::Lobby, nullptr, {engine::Vec3{0, 0, 0}, PlayButtonPosition()});
}

void LiveOpsManager::ShowGuide(LiveOpsGuideType type, std::function<void()> endAction,
                               const std::vector<engine::Vec3>& positions) {
  OnGuideEnd = std::move(endAction);
  Show(Go_Tutorial, true);
  const bool lobby = type == LiveOpsGuideType::Lobby;
  Show(Go_LobbyTutorial, lobby);
  Show(Go_StartTutorial, !lobby);
  const std::vector<engine::Transform*>& items = lobby ? Tf_LobbyTutoItems : Tf_StartTutoItems;
  // Items and positions are paired in order and the shorter list ends the loop; items beyond it
  // keep their place.
  for (std::size_t i = 0; i < items.size() && i < positions.size(); ++i) {
    if (!items[i]) continue;
    items[i]->gameObject()->SetActive(true);
    const engine::Vec3 own = items[i]->position();
    // The item keeps its own depth, so moving it does not change what it is drawn in front of.
    items[i]->SetPosition({positions[i].x, positions[i].y, own.z});
  }
  if (!lobby) return;
  // The second lobby item points at the play button: its text depends on whether the day is open,
  // and without a visible button it is hidden.
  if (Go_PlayBtn && Go_PlayBtn->activeSelf()) {
    if (Text_LobbyStartTutoText)
      Text_LobbyStartTutoText->SetText(Localization::Get(IsValidToPlay ? "UI_LiveOpsTuto0_1" : "UI_LiveOpsTuto0_2"));
  } else if (items.size() > 1 && items[1]) {
    items[1]->gameObject()->SetActive(false);
  }
}

void LiveOpsManager::EndGuide() {
  Show(Go_Tutorial, false);
  if (OnGuideEnd) {
    // Taken out and cleared before it runs, because the action may open another guide, whose own
    // action must not be wiped afterwards.
    auto end = std::move(OnGuideEnd);
    OnGuideEnd = nullptr;
    end();
  }
}

void LiveOpsManager::Fade(bool fadeIn, std::function<void()> then) { StartCoroutine(FadeRoutine(fadeIn, std::move(then))); }

engine::Routine LiveOpsManager::FadeRoutine(bool fadeIn, std::function<void()> then) {
  // Fading in refers to the black cover, not the scene: true goes from clear to black before
  // leaving, false from black to clear on entry.
  const float from = fadeIn ? 0.0f : 1.0f;
  const float to = fadeIn ? 1.0f : 0.0f;
  if (blockSprite) blockSprite->gameObject()->SetActive(true);
  float elapsed = 0;
  while (elapsed < FadeSeconds) {
    if (blockSprite) blockSprite->SetColor({0, 0, 0, from + (to - from) * (elapsed / FadeSeconds)});
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  if (blockSprite) blockSprite->SetColor({0, 0, 0, to});
  if (then) then();
}

// Plays the steps one after another, and each way out runs the end callback, without which the
// buttons would stay dead.
engine::Routine LiveOpsManager::EnterSequence(std::function<void()> end) {
  const LiveOpsData* data = Event();
  LiveOpsUserData* progress = Progress();
  if (!data || !progress) {
    if (end) end();
    co_return;
  }
  // Shared with the callbacks, which may outlive the routine when the scene is left mid-way.
  struct Flags {
    bool next = false;
    bool cashEffecting = false;
    bool faded = false;
  };
  const auto flags = std::make_shared<Flags>();
  // The waits see the flags through a plain pointer: what a co_await's condition captures must be
  // trivially destructible, and the frame keeps `flags` alive while it waits.
  Flags* const f = flags.get();
  // The flag is stored when the guide is closed, not when it opens, so leaving the scene in
  // between shows it again next time.
  if (engine::Prefs::GetInt(GuideKey(LiveOpsGuideType::Lobby), 0) <= 0) {
    ShowGuide(LiveOpsGuideType::Lobby,
              [flags] {
                flags->next = true;
                engine::Prefs::SetInt(GuideKey(LiveOpsGuideType::Lobby), 1);
              },
              {engine::Vec3{0, 0, 0}, PlayButtonPosition()});
    co_await engine::Until([f] { return f->next; });
  }
  // Nothing was cleared since the board was last shown, so the scene is ready at once.
  if (SavedPoint(*progress) >= progress->SucceedCount) {
    if (end) end();
    co_return;
  }
  // The guide may have left this set, and the wait for the jump would then pass immediately.
  flags->next = false;
  co_await engine::Seconds(0.8);
  if (charManager) {
    charManager->Jump(*progress, [flags] { flags->next = true; });
  } else {
    // Without a pet there is no landing to wait for.
    flags->next = true;
  }
  co_await engine::Seconds(0.2);
  FrequencyFunction::OneShotAudio("Sounds/born_like");
  co_await engine::Until([f] { return f->next; });

  // From here the flag means that the title has changed. It starts as true so that the common wait
  // further down passes when the day is not complete and the title stays.
  flags->next = true;
  if (progress->SucceedCount >= data->GetDayOfLevelCount(progress->PlayedDay)) {
    if (Fireworks) Fireworks->Play(!progress->IsValidPlayDateOfTomorrow(*data));
    // Cleared before the call, because without the text effect the callback runs inside it;
    // clearing afterwards would leave the wait hanging.
    flags->next = false;
    ChangeDateText(GetDateText(progress->PlayedDay, true), 2, [flags] { flags->next = true; });
  }

  // Succeed count 2 makes marker 1 the newest: markers 0 and 1 are hidden, the coin starts from
  // marker 1, and the loop ends there, leaving the later markers as Start set them.
  if (progress->SucceedCount <= 4) {
    const int newest = progress->SucceedCount - 1;
    for (int i = 0; i < static_cast<int>(Go_EffectCashStartObjs.size()); ++i) {
      engine::GameObject* marker = Go_EffectCashStartObjs[i];
      Show(marker, i >= progress->SucceedCount);
      if (i != newest) continue;
      // Raised before the flight begins, since its callback is what lowers it and the wait below
      // depends on it.
      flags->cashEffecting = true;
      TopInfoBar* bar = TopInfoBar::Instance();
      if (effect_Cash && marker && bar && bar->Tf_CashCurrencyIcon) {
        effect_Cash->gameObject()->SetActive(true);
        effect_Cash->transform()->SetPosition(marker->transform()->position());
        // The world scale is taken because the coin does not share the marker's parent chain by
        // necessity; it flies a quarter larger than the marker.
        const engine::Vec3 s = marker->transform()->lossyScale() * 1.25f;
        effect_Cash->transform()->SetLocalScale(s);
        engine::Ref<CurrencyEffect> effect(effect_Cash);
        effect_Cash->Play(CurrencyType::Cash, marker->transform()->position(), bar->Tf_CashCurrencyIcon->position(), 1, 2,
                          UserCV::GetDoingJewelCount, false, [effect, flags] {
                            if (effect) effect->gameObject()->SetActive(false);
                            flags->cashEffecting = false;
                          });
      } else {
        // No flight to show it: the jewels are paid all the same.
        UserManager::AddCashCurrency(UserCV::GetDoingJewelCount, true);
        flags->cashEffecting = false;
      }
      break;
    }
  }

  if (charManager) {
    charManager->SetSpeed(1.4f);
    charManager->SetAnimation(0, "bark", false);
    // The length is read after the animation is set, as it comes from the current entry of track
    // 0. At speed 1.4 a clip of 2.8 animation seconds takes 2 real ones.
    co_await engine::Seconds(charManager->AnimationEnd() / 1.4f);
    charManager->SetAnimation(0, "bark", false);
    co_await engine::Seconds(charManager->AnimationEnd() / 1.4f + 0.5f);
    charManager->SetSpeed(1);
    // The character returns to idle by itself only after a jump, so speed and idle are restored
    // here.
    charManager->SetAnimation(0, "idle_stand", true);
  }
  // The title change and the coin run alongside the barking, and the slower of them decides when
  // the sequence goes on.
  co_await engine::Until([f] { return f->next && !f->cashEffecting; });
  // Written once the progress has been shown, so the next entry finds nothing new. It also has to
  // precede the board's redraw, whose check mark for the current day reads this value.
  engine::Prefs::SetInt(kSavedPoint, progress->SucceedCount);

  if (progress->SucceedCount < data->GetDayOfLevelCount(progress->PlayedDay)) {
    OpenLiveOpsStartPopup();
    if (end) end();
    co_return;
  }

  // Copied before the progress is updated further down, after which the played day may name
  // another day.
  const LiveOpsRewardData reward = data->GetOpsInfo(progress->PlayedDay).Reward;
  // Asked before the reward is received, since afterwards a new item would look as if it had been
  // owned already.
  const bool owned = LiveOpsRewardItem::IsExist(reward);
  LiveOpsRewardItem::Receive(reward);
  engine::Ref<engine::GameObject> effect(ShowReceiveEffect(reward, owned));
  // Waits until the effect object is gone; when no effect was made the reference is empty and the
  // sequence goes on at once.
  co_await engine::While([&effect] { return static_cast<bool>(effect); });

  progress->SetLiveOpsUserData(*data);
  int boardCount = 0;
  int boardDay = progress->PlayedDay;
  if (progress->PlayedDay < kAllDays) {
    ShowPlayButton(true);
    // The following day may already be open, in which case the board moves on to it; otherwise the
    // completed day stays on show with the countdown, the same choice Start makes.
    if (progress->IsValidPlayDate(*data)) {
      ChangeDateText(GetDateText(progress->PlayedDay, false), 0);
      co_await engine::Seconds(0.8);
      if (rewardUI) rewardUI->SetReward(data->GetOpsInfo(progress->PlayedDay).Reward, false);
      if (charManager) {
        flags->faded = false;
        charManager->FadeSkeleton(false, 0.5f, [flags] { flags->faded = true; });
        // The pet is put back on spot 0 while invisible, and the fade back in is not waited for.
        co_await engine::Until([f] { return f->faded; });
        charManager->ResetPos();
        charManager->FadeSkeleton(true, 0.5f);
      }
      for (engine::GameObject* marker : Go_EffectCashStartObjs) Show(marker, true);
      boardCount = data->GetDayOfLevelCount(progress->PlayedDay);
    } else {
      SetEnableLiveOps(false);
      ChangeDateText(GetDateText(progress->PlayedDay - 1, true), 0);
      boardCount = data->GetDayOfLevelCount(progress->PlayedDay - 1);
      boardDay = progress->PlayedDay - 1;
    }
  } else {
    ShowPlayButton(false);
    ChangeDateText(Localization::Get("UI_AllDayComplete"), 0);
    if (Fireworks) Fireworks->Play(true);
    // The played day is past the last index here, so the board treats all five days as done.
    boardCount = data->GetDayOfLevelCount(kAllDays - 1);
  }
  InitializeBoard(boardCount, boardDay);
  if (end) end();
}

// Picks the effect by the kind of reward and returns its object so that the caller can wait for it
// to vanish; null means there is nothing to wait for.
engine::GameObject* LiveOpsManager::ShowReceiveEffect(LiveOpsRewardData data, bool isExist) {
  // An item already owned is shown as its replacement, so everything below works on the replaced
  // reward.
  if (isExist) data = LiveOpsRewardItem::GetReplacement();
  const engine::Vec3 at{0, 0, kEffectZ};
  if (data.type == LiveOpsRewardType::Furniture) {
    auto* effect = engine::Resources::Instantiate<Effect_FurnitureGetReward>(Effect_FurnitureGetReward::TemplatePath, at);
    if (!effect) return nullptr;
    effect->Initialize(static_cast<FurnitureSkinItemType>(data.val1), data.val2);
    return effect->gameObject();
  }
  if (data.val1 == static_cast<int>(RewardType::pet)) {
    auto* effect = engine::Resources::Instantiate<Effect_CreatePet>(Effect_CreatePet::TemplatePath);
    if (!effect) return nullptr;
    const float s = ResolutionController::Scale();
    effect->transform()->SetLocalPosition(at);
    effect->transform()->SetLocalScale({s, s, 1});
    // The reward was received before this call, so a count of 1 means this is the first pet of its
    // kind.
    effect->Initialize(PetManager::Count(data.val2) == 1, data.val2, nullptr);
    return effect->gameObject();
  }
  // An amount of 0 or less has nothing to show.
  if (data.val2 <= 0) return nullptr;
  auto* effect = engine::Resources::Instantiate<Effect_GetReward>(Effect_GetReward::TemplatePath, at);
  if (!effect) return nullptr;
  const auto type = static_cast<RewardType>(data.val1);
  effect->Initialize(nullptr, EffectListItem(type, data.val2), true, nullptr, 0.7f, "");
  // Only these three currencies are reported to analytics; other kinds leave the name null and
  // show the effect alone.
  const char* currency = type == RewardType::Currency_Cash      ? "jewel"
                         : type == RewardType::Currency_Upgrade  ? "gold"
                         : type == RewardType::Currency_Decoration ? "candy"
                                                                   : nullptr;
  if (currency)
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
      analytics->GA_ResourceEvent(false, currency, static_cast<float>(data.val2), "reward", "liveOps");
  return effect->gameObject();
}
