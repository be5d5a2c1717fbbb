// Selecting the note book dictionary's pet list: the 20 rows (39 cells) destroyed and built again,
// each cell with its pictures, name and the care cycle of its walking pet, and the frame that removes
// the old rows. A returning player with one pet of each kind walking the house. Target: 8 ms median.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/TimedRuns.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TestDefaults.h"
#include "pets/PetCV.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "profile/UserManager.h"
#include "shell/Localization.h"
#include "story/DictionaryManager.h"
#include "story/DictionaryScrollList.h"
#include "story/MasterNote_Dictionary.h"

namespace {

void DictionaryPetList(benchmark::State& state) {
  engine::Log::SetSink([](engine::LogType, const std::string&) {});
  engine::TestDefaults::Apply(1);
  auto eng = std::make_unique<engine::Engine>();
  Localization::Instance();
  UserManager::Load();
  auto* generator = engine::GameObject::Create("Generator")->AddComponent<QuillbitGenerator>();
  PetManager::Pets.clear();
  DictionaryManager::dictionaryList.clear();
  for (int kind = 0; kind < PetCV::FullCount; ++kind)
    if (Pet* pet = PetManager::Create(kind, true)) generator->CreatePetAI(*pet, {});
  auto* page = engine::Resources::Instantiate<MasterNote_Dictionary>(MasterNote_Dictionary::TemplatePath);
  page->Initialize(nullptr);
  eng->StepFrame(1.0f / 60.0f);
  RunTimed(state, [&] {
    page->SelectPetListUI();
    eng->StepFrame(1.0f / 60.0f);
  });
  if (page->PetList->CreatedContainers.size() != 20) state.SkipWithError("the pet list does not hold 20 rows");
  page->Close();
  eng.reset();
  PetManager::Pets.clear();
  DictionaryManager::dictionaryList.clear();
  UserManager::user.reset();
  engine::Log::SetSink({});
}
BENCHMARK(DictionaryPetList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
