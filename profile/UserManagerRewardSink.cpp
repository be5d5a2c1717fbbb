// The common reward sink.
#include "house/MainUIManager.h"
#include "pets/Grid.h"
#include "pets/PetManager.h"
#include "pets/QuillbitGenerator.h"
#include "profile/UserManager.h"

// Hands a reward of any supported type to the method that grants it, so callers need only a type
// and an amount. Currencies, boosters, the infinity buff and pets each take their own branch, and
// one optional save follows the switch, after the grant is in the profile. Without a profile
// nothing is granted or saved.
void UserManager::AddItemForRewardType(RewardType type, int amount, const std::string& rewardPointType,
                                       const std::string& rewardPointDescription, bool autoSave, bool isUpdateToUI) {
  if (!user) return;
  switch (type) {
    case RewardType::Currency_Cash: AddCashCurrency(amount, isUpdateToUI); break;
    case RewardType::Currency_Upgrade: AddUpgradeCurrency(amount, isUpdateToUI); break;
    case RewardType::Currency_GamePlay: AddGamePlayCurrency(amount, true); break;
    case RewardType::Item_NotBreak:
    case RewardType::Item_DoubleUpgradeCurrency:
    case RewardType::Item_ImmediatelyCreate:
    case RewardType::Item_AddCustomer:
    case RewardType::Item_AddTime:
    case RewardType::Item_CureAll:
    // Subtracting the first booster's value turns the reward type into a booster index:
    // Item_NotBreak gives 0. Inserting or reordering values in one enum without the other would
    // grant the wrong booster.
    case RewardType::Item_CureOne: {
      // The seven booster rewards follow the boosters' own order.
      const auto booster = static_cast<TycoonItemType>(static_cast<int>(type) - static_cast<int>(RewardType::Item_NotBreak));
      AddTycoonItem(booster, rewardPointType, rewardPointDescription, amount);
      break;
    }
    case RewardType::Buff_InfinityGamePlayCurrency: SetInfinityGamePlayCurrency(amount); break;
    case RewardType::pet: {
      Pet* pet = PetManager::Create(amount, false);
      // The pet is created in either case, but it gets a moving figure only when the main UI and
      // the generator exist.
      if (pet && MainUIManager::Instance())
        if (QuillbitGenerator* generator = QuillbitGenerator::Instance()) {
          // Without a grid the figure starts at the zero vector.
          Grid* grid = Grid::Instance();
          generator->CreatePetAI(*pet, grid ? grid->GetMoveValidVector() : engine::Vec3{});
        }
      break;
    }
    case RewardType::StoryCurrency: AddStoryCurrency(amount, isUpdateToUI); break;
    case RewardType::Currency_Decoration: AddDecorationCurrency(amount, isUpdateToUI); break;
    case RewardType::Currency_RankCash: AddRankCurrency(amount, isUpdateToUI); break;
    case RewardType::Currency_PetAction: AddPetActionCurrency(amount, true); break;
  }
  if (autoSave) Save(true);
}
