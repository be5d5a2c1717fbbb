#pragma once
// What a walking pet is doing; the numbers are fixed.
enum class PetAnimState : int { Stand = 0, Sit = 1, Sleep = 2, Sick = 3, Move = 4, Cute = 5, Interaction = 6 };
