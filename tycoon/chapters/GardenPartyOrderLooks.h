#pragma once
// The picture of a garden party order, shared by the order bubble and its flying copy: a chicken dish
// with its garnishes, a shrimp plate with its garnishes, a drink or a cake.
#include <string>

class SpriteSwitcher;
namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

struct GardenPartyOrderLooks {
  engine::GameObject* Go_Chicken = nullptr;
  engine::GameObject* Go_ChickenGarnish1 = nullptr;
  engine::GameObject* Go_ChickenGarnish2 = nullptr;
  engine::GameObject* Go_ChickenGarnish3 = nullptr;
  engine::GameObject* Go_ChickenGarnish4 = nullptr;
  engine::GameObject* Go_Shrimp = nullptr;
  SpriteSwitcher* ShrimpMain = nullptr;
  SpriteSwitcher* ShrimpGarnish1 = nullptr;
  SpriteSwitcher* ShrimpGarnish2 = nullptr;
  engine::GameObject* Go_Drink = nullptr;
  SpriteSwitcher* Drink = nullptr;
  engine::GameObject* Go_Cake = nullptr;
  SpriteSwitcher* Cake = nullptr;
  engine::Animator* Color = nullptr;

  // The picture's objects under parent, every group hidden.
  void BuildLooks(engine::Transform* parent);
  // Each levelled layer at its station's upgrade look.
  void InitLooks();
  void HideGroups();
  // The order text's ten fields, read by position.
  void Draw(const std::string& question);
};
