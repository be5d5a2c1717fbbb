#pragma once
// The Korean postposition routine: a text written with paired markers such as "이(가)" or "을(를)"
// gets the form that fits the syllable before each marker (with a final consonant: the first form,
// without: the second; "으로(로)" also takes "로" after a final ㄹ). A marker after anything that is
// not a Hangul syllable is left as written, which still reads correctly.
#include <string>
#include <string_view>

namespace sdk {

struct KoreanPostposition {
  static std::string Apply(std::string_view text);
};

}  // namespace sdk
