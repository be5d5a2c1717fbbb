/*
 * Tells three kinds of data apart by fixed numbers.
 */
#pragma once

enum class EncrytType { GameData = 0, LevelSheet = 1, ListLocalFriends = 2 };
