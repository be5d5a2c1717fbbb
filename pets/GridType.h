#pragma once
// What a floor node allows: walking but never as a normal move's destination, walking, or nothing.
enum class GridType : int { impossible_destination = 0, walkable = 1, block = 2 };
