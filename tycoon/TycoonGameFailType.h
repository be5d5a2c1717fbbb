#pragma once
// A stage's extra failure condition: none, a customer leaves, an item is thrown away, an item breaks.
// Stage files store the value plus 1, so their 0 reads Normal.
enum class TycoonGameFailType : int { Normal = -1, Leave = 0, Drop = 1, Broken = 2 };
