// The pet roster and its save "User2": the first start, broken and partial saves, the round trip,
// the care cycle, accessories and the look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "engine/CheckedPrefs.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/DeviceClock.h"
#include "engine/GameObject.h"
#include "pets/Grid.h"
#include "pets/PetCV.h"
#include "story/AchievementManager.h"
#include "story/DictionaryManager.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/StartUpRoadState.h"

namespace pets_test {
namespace {

using engine::DateTime;

// Compared for equality with the keys of a written pet, so a key added to the save or dropped from
// it fails the start-up test until this set changes too.
const std::set<std::string> kSaveKeys = {"code",  "index", "name",    "nameLang", "act1",   "act2",
                                         "act3",  "act4",  "confirm", "actTime",  "actType", "skin"};

// "PET" and a decimal number 0 to 999 written without leading zeros.
bool IsPetCode(const std::string& code) {
  // The min keeps substr from throwing on a code shorter than three characters; such a code then
  // fails the prefix test below.
  const std::string digits = code.substr(std::min<std::size_t>(3, code.size()));
  // rfind at position 0 is a prefix test. PET0 and PET999 pass; PET007 fails for its leading zero
  // and PET1000 for its fourth digit.
  if (code.rfind("PET", 0) != 0 || digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0'))
    return false;
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A save that does not parse comes back as a null Json, which is why callers that could meet one
// check is_object before indexing.
Json SavedRoster() { return engine::json::Parse(engine::CheckedPrefs::GetString("User2")).value_or(Json()); }

// Keeps roster order, so comparing the result checks the order of the pets as well as their kinds.
std::vector<int> Kinds() {
  std::vector<int> kinds;
  for (const auto& pet : PetManager::Pets) kinds.push_back(pet->Index);
  return kinds;
}

// A saved pet with every key; `change` edits it before it is stored.
Json SavedPet(const std::string& code, int kind) {
  // actTime is year, month, day, hour, minute and second run together without separators. A form
  // with dashes and colons is treated as unreadable, as MissingKeysTakeTheirDefaults shows.
  return Json{{"code", code}, {"index", kind},  {"name", "Bori"}, {"nameLang", 0},
              {"act1", 0},    {"act2", 0},     {"act3", 0},      {"act4", 0},
              {"confirm", 1}, {"actTime", "20260302080000"}, {"actType", 0}, {"skin", Json::array()}};
}

class PetRoster : public PetTest {};

// A plain TEST with its own harness, because the roster here must come from the real loading scene
// and not from a fixture. BeginStartUpRoad and EndStartUpRoad have to stay paired around it.
TEST(PetRosterStart, AFirstStartThroughTheLoadingSceneLeavesOneConfirmedStarterPetAndItsSave) {
  test::GameHarness game;
  test::BeginStartUpRoad();
  engine::CheckedPrefs::SetInt(UserManager::ResetGuardKey, 1);
  // The roster is static and outlives a test, so pets left by an earlier one would be counted
  // here.
  PetManager::Pets.clear();
  ASSERT_TRUE(game.LoadScene(2));
  // The move to scene 3 takes many frames; the limit of 30 makes a stuck load fail instead of
  // hanging.
  ASSERT_TRUE(game.RunUntil([] { return engine::SceneManager::GetActiveSceneBuildIndex() == 3; }, 30));

  ASSERT_EQ(PetManager::PetCount(), 1);
  const Pet& pet = *PetManager::Pets[0];
  EXPECT_EQ(pet.Index, 0);
  EXPECT_TRUE(pet.IsConfirmInUI);
  // The code differs from run to run, so only its form can be checked.
  EXPECT_TRUE(IsPetCode(pet.Code)) << pet.Code;
  EXPECT_EQ(pet.CustomName, "Maltese");
  const Json saved = SavedRoster();
  ASSERT_TRUE(saved.is_object());
  ASSERT_EQ(saved["list"].size(), 1u);
  const Json& entry = saved["list"][0];
  std::set<std::string> keys;
  for (const auto& [key, value] : entry.items()) {
    keys.insert(key);
    // A number written with a fraction, such as 1.0, parses as floating point and fails here.
    if (value.is_number()) {
      EXPECT_TRUE(value.is_number_integer()) << key;
    }
  }
  EXPECT_EQ(keys, kSaveKeys);
  EXPECT_EQ(entry["code"], pet.Code);
  EXPECT_EQ(entry["confirm"], 1);
  EXPECT_EQ(entry["skin"], Json::array());
  // The house scene walks its pets on the floor of the house layout.
  ASSERT_NE(Grid::Instance(), nullptr);
  EXPECT_EQ(Grid::Instance()->MaxSize(), 46 * 46);
  PetManager::Pets.clear();
  test::EndStartUpRoad();
}

TEST_F(PetRoster, LoadGivesEachSaveItsRosterAndKeepsEveryFallback) {
  // Quests 0 and 2 are cleared, in that order reversed; quest 1, not cleared, promises kind 20.
  QuestPromisingPet(0, 13);
  QuestPromisingPet(1, 20);
  QuestPromisingPet(2, 7);
  struct Case {
    const char* what;
    std::string save;
    bool breakCheck;
    std::vector<int> kinds;
  };
  // The nullptr becomes a JSON null ahead of the pet, so loading has to skip an entry before it
  // finds kind 3.
  const std::string pet3 = Json{{"list", Json::array({nullptr, SavedPet("PET5", 3)})}}.dump();
  // Three outcomes. A save that cannot be used at all gives only the starter, kind 0. A readable
  // object with no list or an empty one gives the starter and the pets of cleared quests. A list
  // with entries, even nulls, gives no starter. Quest pets follow ClearedQuestList: quest 2 brings
  // kind 7, then quest 0 brings kind 13.
  const Case cases[] = {
      {"nothing stored", "", false, {0}},
      {"not JSON", "{\"list\": [", false, {0}},
      {"an array", "[{\"index\": 3}]", false, {0}},
      {"an object without a list", "{\"pets\": []}", false, {0, 7, 13}},
      {"an empty list", "{\"list\": []}", false, {0, 7, 13}},
      {"a list of nulls only", "{\"list\": [null, null]}", false, {7, 13}},
      {"a null beside a pet", pet3, false, {3, 7, 13}},
      {"a failing check value", pet3, true, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Also removes the check value of the previous row, which would otherwise be left beside this
    // row's save.
    engine::Prefs::DeleteAll();
    User& user = NewPlayer();
    user.ClearedQuestList = {2, 0};
    if (!c.save.empty()) engine::CheckedPrefs::SetString("User2", c.save);
    // CheckedPrefs has just stored the text with a matching check. Writing through plain Prefs
    // spoils the check alone, so the JSON stays good and the row proves that the check decides.
    if (c.breakCheck) engine::Prefs::SetString("User2_encryption_check", "0");
    PetManager::Load("");
    EXPECT_EQ(Kinds(), c.kinds);
    // Confirmed when made here; the saved pet keeps its own flag.
    for (const auto& pet : PetManager::Pets) EXPECT_TRUE(pet->IsConfirmInUI) << pet->Index;
    // A fallback roster is already written back when Load returns: one entry for {0}, three for
    // {0, 7, 13}.
    if (c.kinds != std::vector<int>{3, 7, 13}) {
      EXPECT_EQ(SavedRoster()["list"].size(), c.kinds.size());
    }
  }
}

TEST_F(PetRoster, SaveRoundTripKeepsAccessoriesPendingPetsAndNames) {
  NewPlayer();
  Pet* dressed = PetManager::Create(4, true);
  PetManager::AddSkin(dressed, PetSkinType::Hat, 3);
  PetManager::AddSkin(dressed, PetSkinType::Glasses, 6);
  // Adding the glasses put them on; taking them off leaves one worn and one unworn accessory for
  // the save to tell apart.
  dressed->UnEquipSkin(PetSkinType::Glasses, 6, true);
  PetManager::SetName(dressed->Code, "Mochi 🐶");
  Pet* pending = PetManager::Create(9, false);
  // Has to come before the cares: a fourth care while offline parks the pet with the year 3000 as
  // its time, and that pending state is what the save must keep.
  SetOnline(false);
  for (CareType care : {CareType::Eat, CareType::Wash, CareType::Play, CareType::Stroke}) pending->SetPlayedGame(care);
  // A third pet whose name holds a lone surrogate, as other writers leave one.
  const std::string saved = PetManager::GetData();
  const std::string lone =
      R"({"code":"PET77","index":2,"name":"Bo\ud800ri","nameLang":0,"act1":0,"act2":0,"act3":0,"act4":0,)"
      R"("confirm":1,"actTime":"20260302080000","actType":0,"skin":[]})";
  // The saved text ends with "]}". Cutting those two characters and adding them back after the new
  // entry puts it last in the list. The raw string above keeps the backslash, so the JSON parser
  // sees the escape of half a surrogate pair.
  engine::CheckedPrefs::SetString("User2", saved.substr(0, saved.size() - 2) + "," + lone + "]}");

  PetManager::Load("");
  ASSERT_EQ(Kinds(), (std::vector<int>{4, 9, 2}));
  const Pet& reloaded = *PetManager::Pets[0];
  EXPECT_EQ(reloaded.CustomName, "Mochi 🐶");
  ASSERT_EQ(reloaded.skins.size(), 2u);
  EXPECT_TRUE(reloaded.skins[0].type == PetSkinType::Hat && reloaded.skins[0].index == 3 && reloaded.skins[0].equip);
  EXPECT_TRUE(reloaded.skins[1].type == PetSkinType::Glasses && reloaded.skins[1].index == 6 &&
              !reloaded.skins[1].equip);
  const Pet& offline = *PetManager::Pets[1];
  // The network is still off, so loading leaves the pet pending and does not start its wait.
  EXPECT_EQ(offline.CurrentActType, 0);
  EXPECT_EQ(offline.ActCompleteTime, DateTime(3000, 1, 1));
  EXPECT_TRUE(offline.IsPlayedAllGame());
  EXPECT_EQ(PetManager::Pets[2]->CustomName, "Bo\xEF\xBF\xBDri");
  // What was read is written again as it was; the lone surrogate as U+FFFD.
  const std::string again = PetManager::GetData();
  // Compared as text up to the closing "]}", so key order and number format must also survive the
  // round trip.
  EXPECT_EQ(again.substr(0, saved.size() - 2), saved.substr(0, saved.size() - 2));
  EXPECT_NE(again.find("\"actTime\":\"30000101000000\""), std::string::npos);
  // The second pass must change nothing: once the bad character has been replaced, the save is
  // stable.
  PetManager::Load("");
  EXPECT_EQ(PetManager::GetData(), again);
}

TEST_F(PetRoster, SaveWritesNamesThatAreNotUtf8WithoutLosingTheSave) {
  NewPlayer();
  Pet* pet = PetManager::Create(1, true);
  // The byte C3 opens a two-byte UTF-8 character, but k cannot continue it. A strict JSON writer
  // would throw here and the whole roster would go unsaved; instead that one byte becomes U+FFFD
  // and the k stays.
  PetManager::SetName(pet->Code, std::string("Ko\xC3ko"));
  const Json saved = SavedRoster();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["list"][0]["name"], "Ko\xEF\xBF\xBDko");
}

TEST_F(PetRoster, MissingKeysTakeTheirDefaults) {
  NewPlayer();
  const DateTime now = profile_test::Start();
  // Each row damages one thing in a complete pet and checks what loading makes of it. A null
  // `logged` means the log is not looked at.
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    std::function<void(const Pet&)> expect;
    const char* logged;
  };
  // With no readable actTime the pet gets a time one day back, longer than the wait of 8 hours, so
  // it is open. A missing actType follows from the time: an hour ago is within the wait and gives
  // 1, a day ago gives 0. The missing name becomes that of kind 21.
  const Case cases[] = {
      {"code", [](Json& p) { p.erase("code"); }, [](const Pet& p) { EXPECT_EQ(p.Code, ""); }, nullptr},
      {"index", [](Json& p) { p.erase("index"); }, [](const Pet& p) { EXPECT_EQ(p.Index, 0); }, nullptr},
      {"name", [](Json& p) { p.erase("name"); }, [](const Pet& p) { EXPECT_EQ(p.CustomName, "Pomeranian"); },
       "saved without a name"},
      {"nameLang", [](Json& p) { p.erase("nameLang"); },
       [](const Pet& p) { EXPECT_EQ(p.SavedNameLanguage, Language::English); }, nullptr},
      {"act1 to act4 and confirm",
       [](Json& p) {
         for (const char* key : {"act1", "act2", "act3", "act4", "confirm"}) p.erase(key);
       },
       [](const Pet& p) {
         EXPECT_FALSE(p.IsCompleteEatGame || p.IsCompleteWashGame || p.IsCompletePlayGame || p.IsCompleteStrokeGame ||
                      p.IsConfirmInUI);
       },
       nullptr},
      {"actTime and actType",
       [](Json& p) {
         p.erase("actTime");
         p.erase("actType");
       },
       [now](const Pet& p) {
         EXPECT_EQ(p.ActCompleteTime, now.AddDays(-1));
         EXPECT_EQ(p.CurrentActType, 0);
       },
       nullptr},
      {"actType with actTime an hour ago", [](Json& p) { p.erase("actType"); p["actTime"] = "20260302080000"; },
       [](const Pet& p) { EXPECT_EQ(p.CurrentActType, 1); }, nullptr},
      {"actTime that does not fit the pattern", [](Json& p) { p["actTime"] = "2026-03-02 08:00:00"; },
       [now](const Pet& p) { EXPECT_EQ(p.ActCompleteTime, now.AddDays(-1)); }, "unreadable actTime"},
      {"skin", [](Json& p) { p.erase("skin"); }, [](const Pet& p) { EXPECT_TRUE(p.skins.empty()); }, nullptr},
      {"a null skin list", [](Json& p) { p["skin"] = nullptr; }, [](const Pet& p) { EXPECT_TRUE(p.skins.empty()); },
       nullptr},
      {"skin numbers", [](Json& p) { p["skin"] = Json::array({Json::object()}); },
       [](const Pet& p) {
         // An empty object still counts as an accessory and takes the defaults: a hat, index 0,
         // not worn.
         ASSERT_EQ(p.skins.size(), 1u);
         EXPECT_TRUE(p.skins[0].type == PetSkinType::Hat && p.skins[0].index == 0 && !p.skins[0].equip);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this a message logged by an earlier row could satisfy a later one.
    harness_.ClearLogs();
    Json pet = SavedPet("PET1", 21);
    c.change(pet);
    // Hands the text straight to Load, so the store and its check value play no part in these
    // rows.
    PetManager::Load(Json{{"list", Json::array({pet})}}.dump());
    ASSERT_EQ(PetManager::PetCount(), 1);
    c.expect(*PetManager::Pets[0]);
    if (c.logged) {
      EXPECT_TRUE(harness_.Logged(c.logged));
    }
  }
}


// One pet through its care cycle on the server clock (the device clock here) and the network flag.
TEST_F(PetRoster, CareCycleFollowsTheClockAndTheNetwork) {
  NewPlayer();
  const DateTime start = profile_test::Start();
  // Stands for a finished cycle whose wait has not begun because the network was off; no real
  // clock reaches it.
  const DateTime year3000(3000, 1, 1);
  enum class Step { Care, Check, Reset, Reload };
  // `advance` is the seconds that pass before the step; the fields after `care` are the state
  // expected once it is done. Rows build on one another, so moving or removing one shifts the
  // times of all that follow.
  struct Row {
    const char* what;
    double advance;
    bool online;
    Step step;
    CareType care;
    int actType;
    bool allDone;
    std::optional<DateTime> actTime;  // nothing: not checked
    int flag;                         // "NOT_CONNECT_FLAG_{code}"
  };
  // The time given to a new pet: one full wait before now, so the wait has just run out and the
  // pet can be cared for at once.
  const DateTime w = start.AddSeconds(-PetCV::PetActionWaitSecond);
  // The fourth care comes at 60 s and starts the wait there. At 60 + 28799 s one second is
  // missing; at 28860 s the check opens a cycle whose time is again that moment less the wait, as
  // for a new pet.
  const Row online[] = {
      {"a new pet is open with its wait run out", 0, true, Step::Check, CareType::None, 0, false, w, 0},
      {"three cares leave it open", 0, true, Step::Care, CareType::Eat, 0, false, w, 0},
      {"", 0, true, Step::Care, CareType::Wash, 0, false, w, 0},
      {"", 0, true, Step::Care, CareType::Play, 0, false, w, 0},
      {"the fourth online starts the wait now", 60, true, Step::Care, CareType::Stroke, 1, true, start.AddSeconds(60), 0},
      {"a reset while resting is not asked for; a check before 8 hours changes nothing", 28799, true, Step::Check,
       CareType::None, 1, true, start.AddSeconds(60), 0},
      {"at 8 hours the check opens a new cycle", 1, true, Step::Check, CareType::None, 0, false,
       start.AddSeconds(60 + 28800 - PetCV::PetActionWaitSecond), 0},
      {"a reset of an open cycle does nothing", 0, true, Step::Reset, CareType::None, 0, false, std::nullopt, 0},
  };
  // Time spent offline earns nothing. The cycle is parked at 10 s, reloaded offline at 110 s and
  // online at 210 s; the 28800 s wait counts from 210, so the pet opens at 29010 s.
  const Row offline[] = {
      {"three cares online", 0, true, Step::Care, CareType::Eat, 0, false, w, 0},
      {"", 0, true, Step::Care, CareType::Wash, 0, false, w, 0},
      {"", 0, true, Step::Care, CareType::Play, 0, false, w, 0},
      {"the fourth offline parks the cycle", 10, false, Step::Care, CareType::Stroke, 0, true, year3000, 1},
      {"a reset of the pending pet does nothing", 0, false, Step::Reset, CareType::None, 0, true, year3000, 1},
      {"reloaded offline it stays pending", 100, false, Step::Reload, CareType::None, 0, true, year3000, 1},
      {"reloaded online the wait starts at the load", 100, true, Step::Reload, CareType::None, 1, true,
       start.AddSeconds(210), 0},
      {"8 hours later it is open again", 28800, true, Step::Check, CareType::None, 0, false,
       start.AddSeconds(210 + 28800 - PetCV::PetActionWaitSecond), 0},
  };
  // The two tables differ in length, so each is copied into a vector for one loop to run both.
  for (const auto& rows : {std::vector<Row>(std::begin(online), std::end(online)),
                           std::vector<Row>(std::begin(offline), std::end(offline))}) {
    // The clock goes back before Create, because a new pet takes its time from it and the rows
    // count from `start`.
    engine::DeviceClock::Set(start);
    PetManager::Pets.clear();
    Pet* pet = PetManager::Create(6, true);
    int checks = 0;
    pet->CheckPlayGame.Add([&checks] { ++checks; });
    const std::string code = pet->Code;
    for (const Row& row : rows) {
      SCOPED_TRACE(row.what);
      // Time and network are set before the step, since the step reads both.
      Advance(row.advance);
      SetOnline(row.online);
      const int checksBefore = checks;
      switch (row.step) {
        case Step::Care: pet->SetPlayedGame(row.care); break;
        case Step::Check: pet->CheckCompletePlayedGame(true); break;
        case Step::Reset: pet->ResetPetAct(true); break;
        case Step::Reload:
          PetManager::Load("");
          // Load builds new Pet objects, so the old pointer must not be used again. The code finds
          // the same pet, and the handler is added anew because it belonged to the old object.
          pet = PetManager::GetMyPet(code);
          ASSERT_NE(pet, nullptr);
          pet->CheckPlayGame.Add([&checks] { ++checks; });
          break;
      }
      EXPECT_EQ(pet->CurrentActType, row.actType);
      EXPECT_EQ(pet->IsPlayedAllGame(), row.allDone);
      // The effect mirrors the four cares: open with type 0 when all are done, closed with -1
      // otherwise, whether the pet is resting or parked.
      EXPECT_EQ(pet->IsOpenPlayedGameEffect, row.allDone);
      EXPECT_EQ(pet->OpenEffectType, row.allDone ? 0 : -1);
      if (row.actTime) {
        EXPECT_EQ(pet->ActCompleteTime, *row.actTime);
      }
      // This flag lies in the store under the pet's code, apart from the roster save. It is 1
      // while the cycle is parked and 0 again once an online load starts the wait.
      EXPECT_EQ(engine::Prefs::GetInt(Pet::NotConnectFlagKey(code), 0), row.flag);
      if (row.step == Step::Care || row.step == Step::Check) {
        EXPECT_GT(checks, checksBefore);
      }
    }
  }
  // The first meal counted the daily food mission, which one meal completes.
  EXPECT_EQ(UserManager::user->volatilityMission.MissionOfValue(DailyMissionType::PetFood), 1);
}

TEST_F(PetRoster, AccessoriesAreKeptOncePerIndexAndAtMostOneIsWornPerType) {
  NewPlayer();
  // Must exist before the first accessory is added, or petSkinChecks would miss it.
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<AchievementManager>();
  Pet* pet = PetManager::Create(12, true);
  PetManager::AddSkin(pet, PetSkinType::Hat, 2);
  PetManager::AddSkin(pet, PetSkinType::Hat, 5);
  EXPECT_FALSE(pet->IsEquipedSkin(PetSkinType::Hat, 2));
  EXPECT_TRUE(pet->IsEquipedSkin(PetSkinType::Hat, 5)) << "a new accessory is worn at once";
  EXPECT_EQ(achievements->petSkinChecks, 2);

  // Adding one the pet has neither duplicates nor saves, yet wears it.
  engine::Prefs::DeleteKey("User2");
  pet->AddSkin(PetSkinType::Hat, 2);
  EXPECT_FALSE(engine::Prefs::HasKey("User2"));
  PetManager::AddSkin(pet, PetSkinType::Hat, 2);
  EXPECT_EQ(pet->skins.size(), 2u);
  EXPECT_TRUE(pet->IsEquipedSkin(PetSkinType::Hat, 2));
  EXPECT_FALSE(pet->IsEquipedSkin(PetSkinType::Hat, 5));

  // An index the pet does not own leaves none of the type worn; other types keep theirs.
  PetManager::AddSkin(pet, PetSkinType::Necklace, 1);
  // Equipping first takes off what is worn of that type, then finds no index 9 to put on.
  pet->EquipSkin(PetSkinType::Hat, 9, true);
  EXPECT_FALSE(pet->IsEquipedSkin(PetSkinType::Hat, 2) || pet->IsEquipedSkin(PetSkinType::Hat, 5));
  EXPECT_TRUE(pet->IsEquipedSkin(PetSkinType::Necklace, 1));
  PetManager::UnEquipSkin(pet, PetSkinType::Necklace, 1);
  EXPECT_FALSE(pet->IsEquipedSkin(PetSkinType::Necklace, 1));
  // Taking an accessory off does not take it away.
  EXPECT_TRUE(pet->ExistSkin(PetSkinType::Necklace, 1));
  EXPECT_EQ(pet->TargetSkin(PetSkinType::Glasses, 0), nullptr);

  EXPECT_EQ(PetManager::GetSkinListOfType(pet, PetSkinType::Hat).size(), 2u);
  // Shares kind 12 with the pet in the roster but not its code, so a look-up by kind would wrongly
  // return the two hats.
  Pet stranger(12, true, "PET999");
  EXPECT_TRUE(PetManager::GetSkinListOfType(&stranger, PetSkinType::Hat).empty());
  PetManager::GetSkinList(12).emplace_back(PetSkinType::Glasses, 4);
  EXPECT_TRUE(pet->ExistSkin(PetSkinType::Glasses, 4)) << "the list of a kind is the pet's own";
  EXPECT_TRUE(PetManager::GetSkinList(30).empty());
  // Hats 2 and 5, necklace 1 and glasses 4.
  EXPECT_EQ(PetManager::GetSkinFullCount(), 4);
  PetManager::AddSkin(nullptr, PetSkinType::Hat, 1);
  // The PetManager calls for hat 2, hat 5, hat 2 again and the necklace make four. The direct
  // pet->AddSkin and the call with a null pet do not count.
  EXPECT_EQ(achievements->petSkinChecks, 4);
}

TEST_F(PetRoster, LookupsTakeTheFirstPetOfAKind) {
  NewPlayer();
  Pet* first = PetManager::Create(5, true);
  Pet* second = PetManager::Create(5, false);
  PetManager::Create(8, false);
  PetManager::SetName(second->Code, "Second");
  EXPECT_EQ(PetManager::GetMyPet(5), first);
  EXPECT_EQ(PetManager::GetName(5), "Welsh Corgi");
  // GetName answers for pets in the roster, so a kind nobody owns gives an empty name, while
  // PetCV::GetName below knows each kind by itself.
  EXPECT_EQ(PetManager::GetName(7), "");
  EXPECT_EQ(PetCV::GetName(5, true), "Welsh Corgi");
  EXPECT_EQ(PetManager::Count(5), 2);
  EXPECT_TRUE(PetManager::IsExist(8));
  EXPECT_FALSE(PetManager::IsExist(0));
  EXPECT_EQ(PetManager::GetMyPet(second->Code), second);
  // Positions count from 0, and -1 means that no pet has the code.
  EXPECT_EQ(PetManager::PetIndex(second->Code), 1);
  EXPECT_EQ(PetManager::PetIndex(""), -1);
  EXPECT_EQ(PetManager::PetIndex("PET1000"), -1);
  const std::string before = engine::CheckedPrefs::GetString("User2");
  PetManager::SetName("PET1000", "Nobody");
  // Renaming an unknown code leaves the save exactly as it was.
  EXPECT_EQ(engine::CheckedPrefs::GetString("User2"), before);

  // `first` must not be used after this. The second pet of kind 5 moves to the front, and the
  // shorter roster is already saved.
  PetManager::Delete(first);
  EXPECT_EQ(Kinds(), (std::vector<int>{5, 8}));
  EXPECT_EQ(SavedRoster()["list"].size(), 2u);
  EXPECT_EQ(PetManager::PetCount(), 2);
}

TEST_F(PetRoster, RandomIndexIsTheKindOfAnOwnedPet) {
  NewPlayer();
  PetManager::Create(20, true);
  PetManager::Create(33, true);
  std::set<int> seen;
  // With two equally likely pets, 64 draws miss one of them about once in 2^63 runs, so the test
  // does not fail by chance.
  for (int i = 0; i < 64; ++i) seen.insert(PetManager::MyPetRandomIndex());
  EXPECT_EQ(seen, (std::set<int>{20, 33}));
  PetManager::Pets.clear();
  // An empty roster gives 0, which is also the starter's kind, so a caller cannot tell the two
  // apart from this number.
  EXPECT_EQ(PetManager::MyPetRandomIndex(), 0);
}

TEST_F(PetRoster, MakesNoPetOnceAllThousandCodesAreTaken) {
  NewPlayer();
  // Fills the roster directly, without drawing codes. The 999 passes use 0 to 998, with 999 in
  // place of 500, which leaves exactly PET500 free.
  for (int i = 0; i < Pet::CodeCount - 1; ++i)
    PetManager::Pets.push_back(std::make_shared<Pet>(0, true, "PET" + std::to_string(i == 500 ? 999 : i)));
  // One code is left, PET500: the crowded draw still finds it.
  Pet* last = PetManager::Create(3, true);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->Code, "PET500");
  // With no code left, Create returns null and adds nothing, so callers have to check the result.
  EXPECT_EQ(PetManager::Create(3, true), nullptr);
  EXPECT_EQ(PetManager::PetCount(), Pet::CodeCount);
  EXPECT_TRUE(harness_.Logged("all 1000 pet codes are taken"));
  // The reward sink makes no pet then, and asks no walking pet for one.
  UserManager::AddItemForRewardType(RewardType::pet, 3, "", "", true, true);
  EXPECT_EQ(PetManager::PetCount(), Pet::CodeCount);
}

}  // namespace
}  // namespace pets_test
