#pragma once
// One standing place of the customers: its slot index, its local x and whether a customer holds it.
struct TycoonGamePetDestination {
  TycoonGamePetDestination(int _i, float _x_pos) : index(_i), x_pos(_x_pos) {}
  int index = 0;
  float x_pos = 0;
  bool IsUse = false;
};
