#pragma once
// The seafood chapter's station controller. First version: the base alone; the chapter's stations
// arrive with them.
#include "tycoon/TycoonItemController.h"

class SeafoodItemController : public TycoonItemController {};
