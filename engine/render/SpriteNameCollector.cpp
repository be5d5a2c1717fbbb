/*
 * Keeps one process-wide table of names per kind, each with the context current when it was first
 * added. Add, SetContext, Names and Clear share it under one mutex, while the enabled flag sits
 * outside the lock so that a disabled Note never touches the table. SetContext has to come before
 * the names it should label.
 */
#include "engine/render/SpriteNameCollector.h"

#include <fstream>
#include <mutex>

namespace engine {

std::atomic<bool> SpriteNameCollector::enabled_{false};

namespace {

// Loader threads may make sprites too, so the table is guarded; only a collecting run pays for it.
struct Table {
  std::mutex mutex;
  std::string context;
  std::map<std::string, std::string, std::less<>> names[2];
};

Table& Shared() {
  static Table table;
  return table;
}

}  // namespace

void SpriteNameCollector::Enable(bool on) { enabled_.store(on, std::memory_order_relaxed); }

void SpriteNameCollector::SetContext(std::string context) {
  Table& table = Shared();
  std::lock_guard lock(table.mutex);
  table.context = std::move(context);
}

void SpriteNameCollector::Add(std::string_view name, Kind kind) {
  Table& table = Shared();
  std::lock_guard lock(table.mutex);
  auto& names = table.names[static_cast<int>(kind)];
  // The transparent comparator looks up the view directly, so a repeated name builds no string and
  // keeps its first context.
  if (names.find(name) == names.end()) names.emplace(std::string(name), table.context);
}

std::map<std::string, std::string> SpriteNameCollector::Names(Kind kind) {
  Table& table = Shared();
  std::lock_guard lock(table.mutex);
  const auto& names = table.names[static_cast<int>(kind)];
  return {names.begin(), names.end()};
}

void SpriteNameCollector::Clear() {
  Table& table = Shared();
  std::lock_guard lock(table.mutex);
  table.context.clear();
  for (auto& names : table.names) names.clear();
}

int SpriteNameCollector::WriteTsv(const std::string& path) {
  std::ofstream out(path);
  const char* kinds[] = {"sprite", "clip"};
  int count = 0;
  // Names locks and copies for each kind, so the mutex is free during file writes.
  for (const Kind kind : {Kind::Sprite, Kind::Clip})
    for (const auto& [name, context] : Names(kind)) {
      out << kinds[static_cast<int>(kind)] << '\t' << name << '\t' << context << '\n';
      ++count;
    }
  // Closing first flushes the buffer, so a late write error also yields -1.
  out.close();
  return out ? count : -1;
}

}  // namespace engine
