#pragma once
// The kind of a furniture interaction point.
enum class InteractionItemType : int { Normal = 0, Toy = 1, Tower = 2 };
