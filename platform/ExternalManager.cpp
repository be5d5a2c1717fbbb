#include "platform/ExternalManager.h"

#include "engine/Application.h"

void ExternalManager::OpenURL(bool /*popup*/, std::string_view url) { engine::Application::OpenURL(url); }
