// Currency flights: 200 crediting flights in the air at once, gold, jewels, candy and stars, each
// landed icon sent off again, while the bar's figures count up at every landing. One engine frame per
// iteration (credits with their local saves, skeleton steps, bounces, landing sounds, counters).
// Each frame is timed on its own; the target is a median of at most 100 microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/TimedRuns.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TestDefaults.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "house/TopInfoBar.h"
#include "profile/CurrencyEffect.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"

namespace {

constexpr int kFlights = 200;
constexpr CurrencyType kTypes[] = {CurrencyType::Upgrade, CurrencyType::Cash, CurrencyType::Decoration_Right,
                                   CurrencyType::Story};

TopInfoBar* MakeBar() {
  auto* object = engine::GameObject::Create("TopInfoBar");
  auto* bar = object->AddComponent<TopInfoBar>();
  auto icon = [&](const char* name, float x) {
    auto* child = engine::GameObject::Create(name, object->transform());
    child->transform()->SetPosition({x, 330, -5});
    return child->transform();
  };
  bar->Tf_UpgradeCurrencyIcon = icon("gold", -300);
  bar->Tf_CashCurrencyIcon = icon("cash", -100);
  bar->Tf_StoryCurrencyIcon = icon("star", 100);
  bar->Tf_DecorationCurrencyIcon = icon("candy", 300);
  bar->Initialize();
  return bar;
}

void Launch(CurrencyEffect& effect, CurrencyType type, const TopInfoBar& bar) {
  const engine::Transform* target = type == CurrencyType::Upgrade ? bar.Tf_UpgradeCurrencyIcon
                                    : type == CurrencyType::Cash  ? bar.Tf_CashCurrencyIcon
                                    : type == CurrencyType::Story ? bar.Tf_StoryCurrencyIcon
                                                                  : bar.Tf_DecorationCurrencyIcon;
  effect.gameObject()->SetActive(true);
  // As the result screen flies them: gold, jewels and candy at their size, stars shrinking.
  effect.Play(type, {0, -200, -10}, target->position(), 1, type == CurrencyType::Story ? 0.6f : 1.0f, 7, false,
              nullptr);
}

void BM_CurrencyFlight200(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  Localization::Instance();
  UserManager::Load();
  TopInfoBar* bar = MakeBar();
  std::vector<CurrencyEffect*> effects;
  for (int i = 0; i < kFlights; ++i) {
    auto* effect = engine::Resources::Build(CurrencyEffect::Build)->GetComponent<CurrencyEffect>();
    effect->Initialize();
    effect->Set(kTypes[i % 4], true, false);
    Launch(*effect, kTypes[i % 4], *bar);
    // Spread the landings over the frames of one flight.
    effect->sk_My->state().GetCurrent(0)->SetTrackTime(0.005f * static_cast<float>(i));
    effects.push_back(effect);
  }
  auto frame = [&] {
    for (std::size_t i = 0; i < effects.size(); ++i)
      if (!effects[i]->IsProcessing) Launch(*effects[i], kTypes[i % 4], *bar);
    eng->StepFrame(1.0f / 60.0f);
  };
  for (int warm = 0; warm < 60; ++warm) frame();
  RunTimed(state, frame);
  int flying = 0;
  for (CurrencyEffect* effect : effects) flying += effect->IsProcessing ? 1 : 0;
  state.counters["in_the_air"] = flying;
  UserManager::user.reset();
  eng.reset();
  engine::Log::SetSink({});
}
BENCHMARK(BM_CurrencyFlight200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
