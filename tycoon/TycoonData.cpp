/*
 * Turns an entry's texts into numbers, using value_or to keep a written 0 apart from a failed
 * parse: a waitTime of "0" stays 0, while an unreadable one becomes -1.
 */
#include "tycoon/TycoonData.h"

#include "tycoon/TycoonText.h"

TycoonData::TycoonData(std::string_view type_, std::string_view item0_, std::string_view item1_,
                       std::string_view item2_, std::string_view waitTime_, std::string_view isInfinityWait_)
    : type(tycoon_text::ParseInt(type_).value_or(1)),
      item0(tycoon_text::ParseInt(item0_).value_or(-1)),
      item1(tycoon_text::ParseInt(item1_).value_or(-1)),
      item2(tycoon_text::ParseInt(item2_).value_or(-1)),
      waitTime(tycoon_text::ParseInt(waitTime_).value_or(-1)),
      isInfinityWait(tycoon_text::ParseInt(isInfinityWait_).value_or(0) != 0) {}
