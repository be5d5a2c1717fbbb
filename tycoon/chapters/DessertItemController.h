#pragma once
// The dessert chapter's station controller. First version: the base alone; the chapter's stations
// arrive with them.
#include "tycoon/TycoonItemController.h"

class DessertItemController : public TycoonItemController {};
