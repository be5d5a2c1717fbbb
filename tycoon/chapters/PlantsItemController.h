#pragma once
// The flower pot chapter's station controller. First version: the base alone; the chapter's stations
// arrive with them.
#include "tycoon/TycoonItemController.h"

class PlantsItemController : public TycoonItemController {};
