#pragma once
// A marker component that scenes may carry; it has no state and does nothing.
#include "engine/Component.h"

class TycoonGameDailyLevel : public engine::Component {};
