// Opening the mailbox with a full list of 50 mails (every row built: title, reward icon or pet
// picture, time left) and closing it, with the frames that start and remove it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backend/BackendManager.h"
#include "backend/MailInformation.h"
#include "backend/Popup_MailBox.h"
#include "engine/DeviceClock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TestDefaults.h"
#include "engine/ui/ScrollList.h"
#include "house/CameraManager.h"
#include "pets/QuillbitGenerator.h"
#include "shell/BackButtonManager.h"
#include "shell/Localization.h"
#include "shell/PopupAdministrator.h"

namespace {

// Everything before the loop is untimed setup. Each timed iteration is one full open and close
// with two engine frames, so the reported time covers both halves together.
void BM_MailBoxOpenClose50(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  engine::GameObject::Create("CameraManager")->AddComponent<CameraManager>();
  engine::GameObject::Create("BackButtonManager")->AddComponent<BackButtonManager>();
  engine::GameObject::Create("QuillbitGenerator")->AddComponent<QuillbitGenerator>();
  BackendManager* backend = BackendManager::FindOrCreate();
  Localization::Instance();
  // Every fifth mail a pet, the rest currencies and boosters.
  const RewardType kinds[] = {RewardType::Currency_Cash, RewardType::Currency_Upgrade, RewardType::Item_CureAll,
                              RewardType::Currency_Decoration, RewardType::pet};
  for (int i = 0; i < 50; ++i) {
    MailInformation mail;
    mail.indate = "mail-" + std::to_string(i);
    mail.type = kinds[i % 5];
    // A pet mail's count stays below 20, the others count up from 100: mail 4 is a pet with 4,
    // mail 24 a pet with 4 again, mail 5 a currency with 105.
    mail.rewardCount = mail.type == RewardType::pet ? i % 20 : 100 + i;
    mail.expireDate = engine::DeviceClock::Now().AddDays(7);
    mail.Title = "Mail number " + std::to_string(i);
    mail.Description = "A gift from the house.";
    backend->MailList.push_back(mail);
  }
  // Runs the first frame of the managers created above outside the timing.
  eng->StepFrame(1.0f / 60.0f);
  for (auto _ : state) {
    PopupAdministrator::CreateMailPopup({0, 0, -900});
    eng->StepFrame(1.0f / 60.0f);
    auto* box = engine::FindObjectOfType<Popup_MailBox>();
    // A missing box is tested first, so the row count is never read through null. The break is
    // needed because SkipWithError does not leave the loop by itself.
    if (!box || box->ScList->Count() != 50) {
      state.SkipWithError("the rows were not built");
      break;
    }
    box->Exit();
    // Lets the closed box go before the next iteration's lookup, which could otherwise find the
    // old one.
    eng->StepFrame(1.0f / 60.0f);
  }
  if (PopupAdministrator::PopupOpenCount != 0) state.SkipWithError("the mailbox stayed counted");
  // The engine goes first, while the silent sink is still set, so teardown logging stays quiet
  // too.
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_MailBoxOpenClose50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
