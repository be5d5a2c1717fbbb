/*
 * Publishes TouchBus by name in a handler table built on first use, so a grid button can reach it
 * through a string.
 */
#include "house/GridUIManager.h"

#include "engine/Engine.h"
#include "engine/Handlers.h"
#include "engine/Log.h"

engine::Ref<GridUIManager> GridUIManager::cache_;

GridUIManager* GridUIManager::Instance() { return engine::CachedInstance(cache_); }

const engine::HandlerTable& GridUIManager::Handlers() const {
  static const auto table = engine::MakeHandlers<GridUIManager>({{"TouchBus", &GridUIManager::TouchBus}});
  return table;
}

void GridUIManager::TouchBus() { engine::Log::Info("GridUIManager.TouchBus()"); }
