#pragma once
// The season a decoration with variants belongs to.
enum class QuillbitSeasonObjectType { Spring = 0, Summer = 1, Fall = 2, Winter = 3 };
