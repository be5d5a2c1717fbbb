/*
 * Validates the story's quest files by loading them with the game's own loader and comparing them
 * with the house layout, the language files and each other. Run reads all quests first, then
 * checks each row and script, then the house, the texts and the overall shape, and finally plays
 * the story through twice. The passes share the Quest list and add to findings_ through Report, so
 * one fault does not hide the next. A quest whose row could not be loaded is passed over by the
 * later checks, and the play-through is left out altogether if one is missing.
 */
#include "tools/story/QuestValidate.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "tools/ToolLogLines.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "house/FurnitureSkinItemType.h"
#include "house/HouseLayout.h"
#include "house/MapBlockItem.h"
#include "pets/Grid.h"
#include "pets/Node.h"
#include "pets/PetCV.h"
#include "pets/PetInteractionItem.h"
#include "pets/PetInteractionManager.h"
#include "profile/User.h"
#include "profile/UserCV.h"
#include "profile/UserManager.h"
#include "shell/Language.h"
#include "shell/Localization.h"
#include "story/QuestCV.h"
#include "story/QuestDataLoader.h"

namespace {

constexpr int kStarter = 0;        // every player's first pet
constexpr int kFirstGiftPet = 4;   // the first story gift
constexpr int kStepTypes = 7;      // talk, camera, pet action, reveal, forced interaction, skin, caption
constexpr int kCareActions = 5;    // eat, wash, play, stroke, free action
constexpr int kFreeActions = 8;    // the clips a free action may name
// The speaker number that stands for a pet; such a talk step must also name the pet in
// "pet_species".
constexpr int kPetSpeaker = 5;
// Quest numbers that end a chapter; the quest after each but the last opens the next chapter.
const std::set<int> kChapterEnds = {22, 77, 160, 168};
// Goes with kChapterEnds: each opener is an end plus one (22 to 23, 77 to 78, 160 to 161), so the
// two sets have to change together.
const std::set<int> kChapterOpeners = {23, 78, 161};

// Takes the quest number, which counts from 1; callers that hold an index add 1 first.
std::string QuestName(int number) { return "quest " + std::to_string(number); }

// Empty fields are kept, so the field count can be trusted to show a missing separator: "a||b"
// gives three parts, "a|" two, and an empty text one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(text.substr(from));
  return parts;
}


}  // namespace

// One quest as the checks see it. The number counts from 1, while the loader and QuestCV take an
// index, which is why calls to them pass number - 1. Without a row the other fields keep their
// defaults.
struct QuestValidate::Quest {
  int number = 0;
  std::vector<std::string> raw;  // the fields as shipped
  std::optional<std::vector<std::string>> row;  // as QuestDataLoader gives them
  std::vector<engine::Json> steps;
  // A pet of -1 means the quest brings none.
  int cost = 0, pet = -1, wait = 0, group = 0, open = 0, clear = 0;
  std::vector<int> next;  // quest numbers
  // A step without a type gives -1, which no known type uses, so CheckScript reports it as
  // unknown.
  int Type(std::size_t i) const { return QuestDataLoader::StepInt(steps[i], "type", -1); }
  bool Has(int type) const {
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (Type(i) == type) return true;
    return false;
  }
};

// The built house that the quests are compared with. The grid and points pointers are borrowed
// from components of built objects and are not freed here.
struct QuestValidate::House {
  engine::Json layout;
  Grid* grid = nullptr;
  HouseLayout::Parts parts;
  PetInteractionManager* points = nullptr;

  // The quest that opens the area around a node; none when no area holds it.
  std::optional<int> AreaOpener(int x, int y) const {
    // Each rectangle is [left, top, right, bottom] in nodes with both ends included: [2, 3, 5, 6]
    // holds (5, 6) but not (6, 6). The first area that matches wins, so overlapping areas are
    // decided by their order in the layout.
    for (const engine::Json& area : engine::json::Get(layout, "areas"))
      for (const engine::Json& r : engine::json::Get(area, "nodes"))
        if (r.is_array() && r.size() == 4 && engine::json::ToInt(r[0]) <= x && x <= engine::json::ToInt(r[2]) &&
            engine::json::ToInt(r[1]) <= y && y <= engine::json::ToInt(r[3]))
          return engine::json::GetInt(area, "openQuestNumber");
    return std::nullopt;
  }
};

// The first part names a quest, a language or a play-through, the second the rule that was broken.
void QuestValidate::Report(std::string where, std::string rule, std::string detail) {
  findings_.push_back({std::move(where), std::move(rule), std::move(detail)});
}

std::string QuestValidate::Summary() const {
  return std::to_string(quests_) + " quests, " + std::to_string(steps_) + " steps, " +
         std::to_string(findings_.size()) + " findings";
}

// Fills a quest from its file and reports what cannot be read. The log is captured for the whole
// method, so what the loader says about the row and the script becomes "row.read" findings at the
// end.
void QuestValidate::ReadQuest(Quest& quest) {
  const std::string where = QuestName(quest.number);
  const std::string path = "TextAssets/QuestData/" + std::to_string(quest.number);
  ToolLogLines log;
  quest.row = QuestDataLoader::LoadData(quest.number - 1);
  // Returns before the captured lines are reported, so a missing file gives one finding instead of
  // two about the same thing.
  if (!quest.row) {
    Report(where, "row.missing", "no resource \"" + path + "\"");
    return;
  }
  // The file is split again here because FieldNumber hands back just a number; the shipped text is
  // needed to tell a real integer from a cell that is none.
  quest.raw = Split(engine::Resources::LoadText(path).value_or(""), '|');
  if (quest.raw.size() != QuestDataLoader::FieldCount)
    Report(where, "row.fields", std::to_string(quest.raw.size()) + " fields, not 15");
  // Fields 1 and 10 are left out, being the title key and the script. The size test keeps a short
  // row from being read past its end.
  for (int field : {0, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14})
    if (field < static_cast<int>(quest.raw.size()) && !QuestDataLoader::ParseNumber(quest.raw[field]))
      Report(where, "row.integer", "field " + std::to_string(field) + " \"" + quest.raw[field] + "\" is no integer");
  const auto& row = *quest.row;
  auto number = [&](int field) { return QuestDataLoader::FieldNumber(row, field); };
  quest.cost = number(2);
  quest.pet = number(8);
  quest.wait = number(9);
  quest.open = number(12);
  quest.clear = number(13);
  quest.group = number(14);
  // Four slots name the quests that open next, and -1 is an empty slot: 7, -1, 9, -1 gives {7, 9}.
  for (int field = 4; field <= 7; ++field)
    if (number(field) != -1) quest.next.push_back(number(field));
  // Must come before the loop below, or the lines logged while the script is parsed would be lost.
  QuestDataLoader::LoadQuestData(row[10], quest.steps, quest.number - 1);
  for (const std::string& line : log.lines) Report(where, "row.read", line);
}

// Checks the fields that can be judged without the script or the house. The row must be present;
// Run sees to that.
void QuestValidate::CheckRow(const Quest& quest) {
  const std::string where = QuestName(quest.number);
  const auto& row = *quest.row;
  if (QuestDataLoader::FieldNumber(row, 0) != quest.number)
    Report(where, "row.number", "field 0 is " + row[0]);
  if (row[1].empty()) Report(where, "row.title", "field 1 holds no title key");
  if (quest.number == 1 ? quest.cost != 0 : quest.cost < 1 || quest.cost > 3)
    Report(where, "cost", std::to_string(quest.cost) + " stars; quest 1 is free, every later quest 1 to 3");
  if (QuestDataLoader::FieldNumber(row, 3) < 1) Report(where, "icon", "icon number " + row[3] + " is below 1");
  // A quest may open only higher numbers, which also rules out a quest that opens itself or leads
  // back to an earlier one.
  for (int next : quest.next)
    if (next <= quest.number || next > QuestCV::QuestFullCount)
      Report(where, "next", "opens quest " + std::to_string(next) + ", not a later quest of the story");
  if (quest.pet != -1 && (quest.pet < 0 || quest.pet >= PetCV::FullCount))
    Report(where, "pet", "pet kind " + std::to_string(quest.pet) + " does not exist");
  // These two kinds reach the player by another way, so a quest that brings one would give it
  // twice.
  if (quest.pet == kStarter || quest.pet == kFirstGiftPet)
    Report(where, "pet", "pet kind " + std::to_string(quest.pet) + " comes as the starter or the first story gift");
  if (quest.wait < 0) Report(where, "wait", "a wait of " + row[9] + " hours");
  if (quest.wait > 0 && quest.next.empty()) Report(where, "wait", "a wait on a quest that opens none");
  for (int field : {11, 12, 13})
    if (const int flag = QuestDataLoader::FieldNumber(row, field); flag != 0 && flag != 1)
      Report(where, "flags", "field " + std::to_string(field) + " is " + row[field] + ", not 0 or 1");
  // Flag and set must agree in both directions. Quest 23 with flag 0 begins a chapter without
  // opening it; quest 24 with flag 1 opens one it does not begin. The clear flag below is checked
  // the same way.
  if ((quest.open != 0) != (kChapterOpeners.count(quest.number) > 0))
    Report(where, "chapter.open", quest.open ? "opens a chapter it does not begin" : "begins a chapter but does not open it");
  if ((quest.clear != 0) != (kChapterEnds.count(quest.number) > 0))
    Report(where, "chapter.clear", quest.clear ? "clears a chapter it does not end" : "ends a chapter but does not clear it");
}

// Walks one script in playing order, tracking which pets are in the house and whether furniture
// has been revealed. The other quests are needed for the pets that earlier groups brought, so all
// of them must have been read.
void QuestValidate::CheckScript(const Quest& quest, const std::vector<Quest>& quests) {
  const std::string where = QuestName(quest.number);
  // The order numbers as shipped: exactly 0 to n - 1.
  const auto script = engine::json::ParseQuietly((*quest.row)[10]);
  // The pointer leads into script, which therefore has to outlive it. It stays null when the text
  // does not parse or is no object.
  const engine::Json* list = script && script->is_object() ? &engine::json::Get(*script, "data_list") : nullptr;
  if (!list || !list->is_array() || list->empty()) {
    Report(where, "script.json", "the script is no object with a \"data_list\" of steps");
    return;
  }
  std::vector<int> order;
  // A step without "i" counts with its position. After sorting, each number must equal its index:
  // 0, 2, 1 passes, while 0, 1, 1 fails at the third place.
  for (std::size_t i = 0; i < list->size(); ++i)
    order.push_back(engine::json::Has((*list)[i], "i") ? engine::json::GetInt((*list)[i], "i", -1) : static_cast<int>(i));
  std::sort(order.begin(), order.end());
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] != static_cast<int>(i)) {
      Report(where, "script.order", "the \"i\" numbers are not exactly 0 to " + std::to_string(order.size() - 1));
      // One finding per script is enough, since a single gap would shift all the numbers after it.
      break;
    }
  steps_ += static_cast<int>(quest.steps.size());

  // The pets the house holds when this quest plays: the starter and every pet of an earlier group.
  std::set<int> owned = {kStarter};
  // Pets of the same group are left out, because quests of one group may be played in any order
  // and the pet might not have come yet.
  for (const Quest& other : quests)
    if (other.row && other.group < quest.group && other.pet >= 0) owned.insert(other.pet);
  std::set<int> placed = owned;  // and the quest's own pet once a pet step has brought it
  // The two lookups must agree: the number has to give a furniture type and that type has to give
  // the same number back.
  const bool skinQuest = UserCV::FurnitreSkinItemTypeOfQuestNumber(quest.number) != FurnitureSkinItemType::None &&
                         UserCV::QuestNumberOfFurnitreSkinItemType(UserCV::FurnitreSkinItemTypeOfQuestNumber(quest.number)) == quest.number;
  bool revealed = false;
  for (std::size_t i = 0; i < quest.steps.size(); ++i) {
    const engine::Json& step = quest.steps[i];
    const std::string at = "step " + std::to_string(i) + ": ";
    if (!step.is_object() || step.empty()) {
      Report(where, "script.step", at + "its \"data\" is no object");
      // Skipped here so that a step without data is not reported a second time as an unknown type.
      continue;
    }
    const int type = quest.Type(i);
    auto text = [&] {
      if (engine::json::GetString(step, "script").empty()) Report(where, "script.text", at + "no \"script\" key");
    };
    // Checks that a step's pet can be there. Without needsPlaced, an owned pet or the quest's own
    // will do; with it, the pet must already be placed. If the quest brings pet 3, a forced
    // interaction with 3 fails before the pet step for 3 and passes after it.
    auto kind = [&](const char* key, bool needsPlaced) {
      const int pet = QuestDataLoader::StepInt(step, key, -1);
      // The test for 0 or more keeps a step with no pet from matching a quest with no pet, as both
      // are -1.
      const bool ours = pet == quest.pet && pet >= 0;
      if (!(needsPlaced ? placed : owned).count(pet) && !(ours && !needsPlaced))
        Report(where, "pet.owned", at + "pet kind " + std::to_string(pet) +
                                       (ours ? " is the quest's own pet, not yet in the house at this step"
                                             : " is neither the starter, the quest's own pet nor one of an earlier group"));
    };
    switch (type) {
      case 0: {
        text();
        const int character = QuestDataLoader::StepInt(step, "character", -1);
        if (character < 0 || character > 6)
          Report(where, "script.speaker", at + "speaker " + std::to_string(character) + " is none of 0 to 4, 6 or 5 for a pet");
        // The quest's own pet may speak before a pet step has brought it, hence no need for it to
        // be placed.
        if (character == kPetSpeaker) kind("pet_species", false);
        break;
      }
      case 1:
        // Nothing to check here; the camera's nodes need the grid and are checked in CheckHouse.
        break;
      case 2: {
        kind("species", false);
        // Follows the check above and is done for a wrong kind as well, so a later forced
        // interaction with that kind does not repeat the finding.
        placed.insert(QuestDataLoader::StepInt(step, "species", -1));
        const int care = QuestDataLoader::StepInt(step, "actionType", -1);
        if (care < 0 || care >= kCareActions) Report(where, "script.care", at + "care action " + std::to_string(care));
        const engine::Json& free = engine::json::Get(step, "freeList");
        // The free action is the last care action, number 4, and needs a list with at least one
        // entry. A list on another care action is not required, but its entries are checked when
        // it is there.
        if (care == kCareActions - 1 && (!free.is_array() || free.empty()))
          Report(where, "script.care", at + "a free action without its list");
        if (free.is_array())
          for (const engine::Json& action : free)
            if (const int a = QuestDataLoader::StepInt(action, "a", -1); a < 0 || a >= kFreeActions ||
                                                                        QuestDataLoader::StepInt(action, "c") < 1)
              Report(where, "script.care", at + "free action " + std::to_string(a) + " with count " +
                                               std::to_string(QuestDataLoader::StepInt(action, "c")));
        break;
      }
      case 3:
        // Steps are walked in order, so a skin choice passes only if a reveal came before it in
        // the same script.
        revealed = true;
        break;
      case 4:
        kind("pet", true);
        break;
      case 5:
        if (!revealed) Report(where, "script.skin", at + "a skin choice before any reveal");
        if (!skinQuest) Report(where, "script.skin", at + "a skin choice in a quest that unlocks no furniture type");
        break;
      case 6:
        text();
        break;
      default:
        Report(where, "script.type", at + "unknown type " + std::to_string(type));
    }
  }
  // Looks at the whole script: the loop can report a misplaced skin choice but not one that is
  // absent.
  if (skinQuest && (!quest.Has(3) || !quest.Has(5)))
    Report(where, "script.skin", "unlocks a furniture type but does not reveal it and offer its skin");
}

// Compares the quests with the built house: furniture, locked areas, the nodes that steps name,
// and interaction points. It first gathers lookups by quest number and then goes through the
// quests.
void QuestValidate::CheckHouse(const std::vector<Quest>& quests, const House& house) {
  std::map<int, const QuestOpenAction*> furniture;
  for (const QuestOpenAction& entry : house.parts.questFurniture) {
    if (furniture.count(entry.QuestNumber))
      Report(QuestName(entry.QuestNumber), "furniture.entry", "two quest furniture entries");
    furniture[entry.QuestNumber] = &entry;
  }
  std::map<int, std::pair<int, int>> furnitureNodes;
  for (const engine::Json& entry : engine::json::Get(house.layout, "questFurniture")) {
    const engine::Json& node = engine::json::Get(entry, "node");
    // An entry without a two-number node is left out, and the area check further down is then
    // skipped for that quest.
    if (node.is_array() && node.size() == 2)
      furnitureNodes[engine::json::GetInt(entry, "questNumber")] = {engine::json::ToInt(node[0]), engine::json::ToInt(node[1])};
  }
  std::set<int> blocks;
  for (const MapBlockItem* block : house.parts.mapBlocks)
    if (block) blocks.insert(block->OpenQuestNumber);

  auto opened = [&](int number, int x, int y) {
    // The quest that opens an area may already use it: with opener 23, quest 22 finds the node
    // locked and quest 23 does not. A node that lies in no area counts as locked.
    const auto opener = house.AreaOpener(x, y);
    return opener && *opener <= number;
  };
  for (const Quest& quest : quests) {
    if (!quest.row) continue;
    const std::string where = QuestName(quest.number);
    const bool reveals = quest.Has(3);
    // Reveal step and house entry must come together; each one without the other is a finding.
    if (reveals && !furniture.count(quest.number)) Report(where, "furniture.entry", "reveals furniture the house has no entry for");
    if (!reveals && furniture.count(quest.number))
      Report(where, "furniture.entry", "has quest furniture but no reveal step");
    if (reveals && furnitureNodes.count(quest.number)) {
      const auto [x, y] = furnitureNodes[quest.number];
      if (!opened(quest.number, x, y))
        Report(where, "furniture.area", "its furniture at (" + std::to_string(x) + ", " + std::to_string(y) +
                                            ") stands in an area still locked");
    }
    // Uses the quest's own flag rather than the chapter sets, so the house is held against what
    // the row really says.
    if (quest.open && !blocks.count(quest.number)) Report(where, "area.lock", "opens a chapter without a locked area");
    if (!quest.open && blocks.count(quest.number)) Report(where, "area.lock", "a locked area opens with a quest that opens no chapter");

    for (std::size_t i = 0; i < quest.steps.size(); ++i) {
      const engine::Json& step = quest.steps[i];
      const int type = quest.Type(i);
      const std::string at = "step " + std::to_string(i) + ": ";
      // Camera and pet steps both name a start and an end node. A camera needs them on the grid
      // and no more; a pet also needs floor to walk on and an area that is open by then.
      if (type == 1 || type == 2) {
        for (const char* corner : {"start", "end"}) {
          const int x = QuestDataLoader::StepInt(step, std::string(corner) + "_x");
          const int y = QuestDataLoader::StepInt(step, std::string(corner) + "_y");
          const std::string node = std::string(corner) + " node (" + std::to_string(x) + ", " + std::to_string(y) + ")";
          if (x < 0 || y < 0 || x >= house.grid->GridSizeX() || y >= house.grid->GridSizeY()) {
            Report(where, "node.grid", at + node + " is off the grid");
            // The grid must not be asked for a node outside its bounds, so the floor test is
            // skipped for this corner.
            continue;
          }
          if (type != 2) continue;
          if (house.grid->TargetNode(x, y)->type != GridType::walkable)
            Report(where, "node.walkable", at + node + " is no floor a pet may walk to");
          if (!opened(quest.number, x, y)) Report(where, "node.area", at + node + " is in an area still locked");
        }
      }
      if (type == 4) {
        const int pet = QuestDataLoader::StepInt(step, "pet", -1);
        const PetInteractionItem* point = nullptr;
        // If several points belong to the quest, the last one in the list is the one checked.
        for (const PetInteractionItem* item : house.points->Items)
          if (item && item->MyQuestNumber == quest.number) point = item;
        if (!point) {
          // The kind is held to PetCV's range before its category is looked up.
          Report(where, "interaction.point", at + "no interaction point belongs to this quest");
        } else if (pet >= 0 && pet < PetCV::FullCount &&
                   std::find(point->UsePossibleCategories.begin(), point->UsePossibleCategories.end(),
                             PetCV::GetCategory(pet)) == point->UsePossibleCategories.end()) {
          Report(where, "interaction.point", at + "pet kind " + std::to_string(pet) + " may not use this quest's point");
        }
      }
    }
  }
}

// Compares the text keys the story uses with the keys each language has. The tables of all
// languages are filled first, because a key found in just one of them can be judged only when the
// rest are known.
void QuestValidate::CheckTexts(const std::vector<Quest>& quests) {
  std::set<std::string> used;
  // These keys are built from a prefix and the character's number, so no quest file names them and
  // they are added by hand.
  for (int c = 0; c < QuestCV::CharacterFullCount; ++c)
    for (const char* prefix : {"QuestCharacter", "QuestCharacterNote", "QuestCharacterStory"})
      used.insert(prefix + std::to_string(c));
  for (const Quest& quest : quests) {
    if (!quest.row) continue;
    if (!(*quest.row)[1].empty()) used.insert((*quest.row)[1]);
    for (const engine::Json& step : quest.steps)
      if (const std::string key = engine::json::GetString(step, "script"); !key.empty()) used.insert(key);
  }
  // Every key the story's own files give must be given in each language.
  std::set<std::string> storyKeys;
  // The file is kept beside the key so that a key found twice can be reported with both places.
  std::map<Language, std::map<std::string, std::string>> tables;  // key -> file
  for (Language language : {Language::Korean, Language::English, Language::Chinese_S, Language::Chinese_T}) {
    const std::string name(LanguageName(language));
    auto& table = tables[language];
    const auto paths = Localization::FilePaths(language);
    for (std::size_t file = 0; file < paths.size(); ++file) {
      const auto bytes = engine::Resources::LoadText(paths[file]);
      if (!bytes) {
        Report(name, "text.file", "no file \"" + paths[file] + "\"");
        continue;
      }
      std::set<std::string> inThisFile;
      for (const auto& [key, value] : Localization::ParseEntries(*bytes)) {
        if (!inThisFile.insert(key).second) continue;  // a later line of the same file replaces the earlier
        // The first path of a language is not counted among the story's own files; its keys can
        // satisfy a use but need not exist in the other languages.
        if (file > 0) storyKeys.insert(key);
        // Reports a key that two files of one language share. The table keeps the first file, so a
        // third one is compared with that.
        if (const auto found = table.find(key); found != table.end())
          Report(name, "text.twice", "\"" + key + "\" is in " + found->second + " and " + paths[file]);
        else
          table[key] = paths[file];
        if (value.empty()) Report(name, "text.empty", "\"" + key + "\" has no text");
      }
    }
  }
  for (auto& [language, table] : tables) {
    const std::string name(LanguageName(language));
    for (const std::string& key : used)
      if (!table.count(key)) Report(name, "text.missing", "\"" + key + "\" is used by the story but missing");
    // Keys in use were dealt with by the loop above and are left out to avoid a double finding. A
    // key found in Korean alone gives one finding for each of the other three languages.
    for (const std::string& key : storyKeys)
      if (!used.count(key) && !table.count(key)) Report(name, "text.missing", "\"" + key + "\" is in another language only");
  }
}

// Checks what shows only across quests: the sum of stars, the order of groups and what the first
// chapter covers.
void QuestValidate::CheckShape(const std::vector<Quest>& quests) {
  int stars = 0;
  int lastGroup = 0;
  std::set<int> chapterTypes, chapterCare;
  for (const Quest& quest : quests) {
    if (!quest.row) continue;
    // A negative cost counts as 0, so it cannot lower the sum and hide an overrun.
    stars += std::max(0, quest.cost);
    if (quest.group < lastGroup) Report(QuestName(quest.number), "group", "group " + std::to_string(quest.group) +
                                                                             " after group " + std::to_string(lastGroup));
    // Keeps the highest group so far, not the last one: with groups 1, 3, 2, 2 both quests of
    // group 2 are reported.
    lastGroup = std::max(lastGroup, quest.group);
    // Coverage concerns the first chapter, index 0. The skip has to stay below the star and group
    // checks, which take in the whole story.
    if (QuestCV::GetChapterOfQuest(quest.number - 1) != 0) continue;
    for (std::size_t i = 0; i < quest.steps.size(); ++i) {
      chapterTypes.insert(quest.Type(i));
      if (quest.Type(i) == 2) chapterCare.insert(QuestDataLoader::StepInt(quest.steps[i], "actionType", -1));
    }
  }
  if (stars > StarBudget)
    Report("story", "cost.total", std::to_string(stars) + " stars in all, more than " + std::to_string(StarBudget));
  // Each step type, 0 to 6, must occur at least once in the first chapter, and likewise each care
  // action, 0 to 4.
  for (int type = 0; type < kStepTypes; ++type)
    if (!chapterTypes.count(type)) Report("chapter 1", "coverage", "no step of type " + std::to_string(type));
  for (int care = 0; care < kCareActions; ++care)
    if (!chapterCare.count(care)) Report("chapter 1", "coverage", "no pet step with care action " + std::to_string(care));
  // The timed-quest tutorial points at quest 7's card, which quest 5's wait arms.
  if (quests.size() >= 5 && quests[4].row && (quests[4].wait <= 0 || quests[4].next.empty() || quests[4].next[0] != 7))
    Report(QuestName(5), "timed", "quest 5 must wait and open quest 7 first");
}

// Plays the story without a screen by clearing one open quest at a time and opening what
// NextQuestList gives. Quests are indexes here, from 0, and are turned into numbers for the
// findings. Running it in both orders shows faults that depend on which quest of a group is
// cleared first.
void QuestValidate::PlayThrough(const std::vector<Quest>& quests, bool reversed) {
  const std::string where = reversed ? "play (groups reversed)" : "play (file order)";
  // Replaces the global user, and the reset at the end leaves none, so a caller must not count on
  // an earlier one. The reference below points into this user and is valid until that reset.
  UserManager::user = std::make_unique<User>();
  auto& doing = UserManager::user->DoingQuestIndexes;
  doing = {0};
  // A quest enters the open list at most once, which also ends the loop should quests open each
  // other in a circle.
  std::set<int> reached = {0};
  int last = -1;
  // An index past the list gets group 0 instead of being read out of bounds; NextQuestList may
  // name one if a row does.
  auto group = [&](int index) { return index < static_cast<int>(quests.size()) ? quests[index].group : 0; };
  while (!doing.empty()) {
    // The lowest group open now, its quests in file order or reversed.
    const int lowest = group(*std::min_element(doing.begin(), doing.end(),
                                               [&](int a, int b) { return group(a) < group(b); }));
    std::vector<int> round;
    for (int index : doing)
      if (group(index) == lowest) round.push_back(index);
    std::sort(round.begin(), round.end());
    // With 4, 5 and 6 open in the lowest group, file order clears 4 and the reversed run clears 6.
    // The group is worked out anew each turn, as the quest just cleared may have opened others.
    const int index = reversed ? round.back() : round.front();
    const std::vector<int> opened = QuestDataLoader::NextQuestList(index);
    doing.erase(std::find(doing.begin(), doing.end(), index));
    last = index;
    if (index < static_cast<int>(quests.size()) && quests[index].wait > 0 && opened.empty())
      Report(where, "play.wait", QuestName(index + 1) + " waits but opens nothing when it is cleared");
    for (int next : opened) {
      if (!reached.insert(next).second) {
        Report(where, "play.twice", QuestName(index + 1) + " opens " + QuestName(next + 1) + ", reached already");
        continue;
      }
      doing.push_back(next);
    }
    // Counted after the cleared quest has left and the new ones have come in, which is the number
    // of cards the player would then see.
    if (static_cast<int>(doing.size()) > CardSlots)
      Report(where, "play.slots", std::to_string(doing.size()) + " quests open after " + QuestName(index + 1) +
                                      ", more than the story page's " + std::to_string(CardSlots) + " card slots");
  }
  for (int index = 0; index < static_cast<int>(quests.size()); ++index)
    if (!reached.count(index)) Report(where, "play.unreached", QuestName(index + 1) + " is never opened");
  // The quest cleared last must be the final one; a branch that outlasts it would leave the player
  // with quests after the ending.
  if (last != QuestCV::QuestFullCount - 1)
    Report(where, "play.last", "the story ends with " + QuestName(last + 1) + ", not quest " +
                                   std::to_string(QuestCV::QuestFullCount));
  UserManager::user.reset();
}

// Starts from empty results, so it can be called again. Reading comes first and the play-through
// last, because the later passes rely on the fields ReadQuest fills.
void QuestValidate::Run() {
  findings_.clear();
  quests_ = steps_ = 0;
  // Entry i holds quest i + 1, which is why quest 5 is found at index 4 in CheckShape.
  std::vector<Quest> quests(QuestCV::QuestFullCount);
  for (int i = 0; i < QuestCV::QuestFullCount; ++i) {
    quests[i].number = i + 1;
    ReadQuest(quests[i]);
    if (quests[i].row) ++quests_;
  }
  // Probes just the first number after the last quest.
  if (engine::Resources::HasText("TextAssets/QuestData/" + std::to_string(QuestCV::QuestFullCount + 1)))
    Report(QuestName(QuestCV::QuestFullCount + 1), "row.extra", "a quest past the end of the story");
  // A loop of its own, since CheckScript looks at the groups and pets of the other quests and
  // needs all of them read.
  for (const Quest& quest : quests)
    if (quest.row) {
      CheckRow(quest);
      CheckScript(quest, quests);
    }

  House house;
  // A layout that cannot be loaded is replaced by an empty object, so the text and shape checks
  // still run.
  house.layout = HouseLayout::Load().value_or(engine::Json::object());
  house.grid = HouseLayout::BuildFloor(house.layout)->GetComponent<Grid>();
  house.parts = HouseLayout::BuildHouse(house.layout, {}, nullptr);
  house.points = PetInteractionManager::Build(house.layout, {})->GetComponent<PetInteractionManager>();
  // CheckHouse reads the grid's size and nodes, so a grid that still has size 0 is created first.
  if (house.grid->MaxSize() == 0) house.grid->CreateGrid(false);
  CheckHouse(quests, house);
  CheckTexts(quests);
  CheckShape(quests);
  // A quest without a row has group 0 and no wait here, so playing on would add findings that
  // merely follow from the missing file.
  const bool readable = std::all_of(quests.begin(), quests.end(), [](const Quest& q) { return q.row.has_value(); });
  if (readable) {
    PlayThrough(quests, false);
    PlayThrough(quests, true);
  }
}
