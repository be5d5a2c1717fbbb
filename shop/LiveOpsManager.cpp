#include "shop/LiveOpsManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

LiveOpsManager* LiveOpsManager::Instance() { return engine::FindObjectOfType<LiveOpsManager>(); }
