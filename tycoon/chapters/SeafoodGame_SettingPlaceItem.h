/*
 * Presents the shared layered plate item under seafood names, passing the chapter and its layer
 * names to the base. Fields refer to base layers and the Open methods forward to them, so both
 * views always show the same state.
 */
#pragma once
// The dish on the seafood chapter's plate, with its main, garnishes and sauce.
#include "tycoon/chapters/LayeredPlateChapter.h"
#include "tycoon/chapters/LayeredPlateSettingPlaceItem.h"

class SeafoodGame_SettingPlaceItem : public LayeredPlateSettingPlaceItem {
 public:
  // The names run in slot order: the dish, three mains, three garnishes, two sauces.
  SeafoodGame_SettingPlaceItem()
      : LayeredPlateSettingPlaceItem(LayeredPlateChapter::Seafood(), {"Dish", "Main1", "Main2", "Main3", "Garnish1",
                                                                      "Garnish2", "Garnish3", "Source1", "Source2"}) {}

  SpriteSwitcher*& Dish = base;
  std::array<SpriteSwitcher*, 3>& Mains = firsts;
  SpriteSwitcher*& Garnish1 = optionals[0];
  SpriteSwitcher*& Garnish2 = optionals[1];
  SpriteSwitcher*& Garnish3 = optionals[2];
  SpriteSwitcher*& Source1 = subs[0];
  SpriteSwitcher*& Source2 = subs[1];
  int& MyMainIndex = firstIndex;

  void OpenDish(int upgrade_level) { OpenBase(upgrade_level); }
  // The main is chosen by an index from 0, passed on unchanged, whereas the numbered methods count
  // from 1: OpenGarnish3 opens optional slot 2.
  void OpenMainDish(int mainIndex, int upgrade_level) { OpenFirst(mainIndex, upgrade_level); }
  void OpenGarnish1(int upgrade_level) { OpenOptional(0, upgrade_level); }
  void OpenGarnish2(int upgrade_level) { OpenOptional(1, upgrade_level); }
  void OpenGarnish3(int upgrade_level) { OpenOptional(2, upgrade_level); }
  void OpenSource1(int upgrade_level) { OpenSub(0, upgrade_level); }
  void OpenSource2(int upgrade_level) { OpenSub(1, upgrade_level); }
};
