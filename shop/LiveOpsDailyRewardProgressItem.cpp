/*
 * Dresses one day of the board by comparing its index with the day being played: earlier days are
 * done, later ones are grey, and the current one is judged by the stored point against its number
 * of levels. All state comes in through the arguments and the preferences, so calling Initialize
 * again redraws the item.
 */
#include "shop/LiveOpsDailyRewardProgressItem.h"

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/text/Format.h"
#include "engine/text/TextMesh.h"
#include "engine/ui/PackedSprite.h"
#include "shell/Localization.h"
#include "shop/LiveOpsData.h"
#include "shop/LiveOpsRewardItem.h"

namespace {

constexpr int kLastDay = LiveOpsData::FullDateCount - 1;

}  // namespace

void LiveOpsDailyRewardProgressItem::Initialize(int dayOfLevelCount, int dayIndex, int playedDay,
                                                const LiveOpsRewardData& data) {
  const bool current = dayIndex == playedDay;
  // Being current wins over being the last day: day index 4 gets frame 2 until it is played, then
  // frame 1.
  if (Ps_Frame) Ps_Frame->SetFrame(current ? 1 : dayIndex == kLastDay ? 2 : 0);
  if (Text_Date) {
    Text_Date->SetText(engine::Format("Day {0}", dayIndex + 1));
    DailyTextThickness(current);
    Text_Date->SetRGB(current || dayIndex == kLastDay ? engine::Color{1, 1, 1, 1} : DefaultDailyFontColor);
  }
  if (reward) {
    reward->SetReward(data, engine::Prefs::GetInt("isReceiveThisEventForUniqueItem", 0) > 0);
    reward->SetColor(playedDay < dayIndex ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1});
  }
  if (Go_Check) {
    // With 3 levels the current day is checked from stored point 3 on. A played day of 5 matches
    // no item, so all five count as earlier and are checked.
    const bool done = current ? engine::Prefs::GetInt("Ops_SavedPoint", 0) >= dayOfLevelCount : dayIndex < playedDay;
    Go_Check->SetActive(done);
  }
}

void LiveOpsDailyRewardProgressItem::DailyTextThickness(bool bold) {
  if (!Text_Date) return;
  if (Localization* localization = Localization::Instance())
    Text_Date->SetFont(bold ? localization->Souses_Outline : localization->Souses);
}
