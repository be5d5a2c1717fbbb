#pragma once
// The platform achievements: which of the 17 the profile has earned, reported to the platform's
// service. Nothing is stored: every check recomputes from the profile and reports again.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "sdk/achievements/AchievementService.h"
#include "tycoon/TycoonGameType.h"

class AchievementManager : public engine::Component {
 public:
  enum class AchievementID {
    HomeSweetHome = 0,
    GettingCozy = 1,
    SomethingsCooking = 2,
    SoilToil = 3,
    Culinarian = 4,
    GreenFingers = 5,
    Handyman = 6,
    Patissier = 7,
    AnimalLover1 = 8,
    AnimalLover2 = 9,
    AnimalLover3 = 10,
    FirstInvestment = 11,
    SpicingThingsUp = 12,
    TotalMakeover = 13,
    RookieFashionista = 14,
    AdeptFashionista = 15,
    VeteranFashionista = 16,
  };
  enum class CALLBACKSTATE { InAccessible = 0, Invalid = 1, RegisterFail = 2, NotHidden = 3, NotDetectedID = 4,
                             Success = 5, AlreadyComplete = 6 };
  using Callback = std::function<void(CALLBACKSTATE)>;

  static AchievementManager* Instance();

  void Start() override;

  static std::string GetAchievementID(AchievementID id);
  void RegisterAchivement(const std::string& id, bool done, Callback callback, bool completeCheck);
  void RegisterAchivement(const std::string& id, float percent, bool IsJustAssent, Callback callback);
  void SearchHiddenAchievement(const std::string& id, Callback callback);
  void GetAchievementList(std::function<void(std::vector<sdk::AchievementDescription>)> callback);
  void ShowAchievementUI();

  void CheckAllAchievements();
  void CheckFirstStory();
  void CheckCahpterClear();
  // An empty list stands for the four chapters that have upgrade achievements.
  void CheckTycoonUpgrade(const std::vector<TycoonGameType>& type);
  void CheckAdoptCount();
  void CheckFurnitureCount();
  void CheckPetSkinCount();

  // How often each check was asked for (the profile's hooks read them back).
  int allChecks = 0;
  int adoptChecks = 0;
  int furnitureChecks = 0;
  int petSkinChecks = 0;
  std::vector<std::vector<TycoonGameType>> upgradeChecks;

 private:
  void Report(AchievementID id);
  // Reports each row whose threshold the count meets.
  void ReportAtLeast(int count, const std::vector<std::pair<int, AchievementID>>& rows);
};
