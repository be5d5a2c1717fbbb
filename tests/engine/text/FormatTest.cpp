/*
 * Checks the text that Format builds from a pattern and its arguments, and FormatValue for a
 * single value. The tests of well-formed patterns hand a table of finished strings to ExpectAll,
 * so all Format calls of a table run before its first comparison. The test of faulty patterns
 * compares call by call instead and swaps the log sink, because it also counts the lines that
 * reach the log.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

struct Case {
  std::string got;
  std::string want;
};

void ExpectAll(const std::vector<Case>& cases) {
  // EXPECT_EQ carries on after a mismatch, so one run reports all wrong rows. The index counts
  // from 0 in table order.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(FormatTest, GroupedAndFixedNumbers) {
  // The integer extremes need care: INT64_MIN has no positive 64-bit counterpart, and UINT64_MAX
  // does not fit a signed type. 999999.5 is an exact tie whose carry runs through all six digits
  // and adds a seventh.
  ExpectAll({
      {Format("{0:N0}", 0), "0"},
      {Format("{0:N0}", 999), "999"},
      {Format("{0:N0}", 1000), "1,000"},
      {Format("{0:N0}", 1234567), "1,234,567"},
      {Format("{0:N0}", -1234567), "-1,234,567"},
      {Format("{0:N0}", INT64_MIN), "-9,223,372,036,854,775,808"},
      {Format("{0:N0}", UINT64_MAX), "18,446,744,073,709,551,615"},
      {Format("{0:N0}", 2.5), "3"},      // half away from zero
      {Format("{0:N0}", -2.5), "-3"},
      {Format("{0:N0}", 1234.4f), "1,234"},
      {Format("{0:N0}", -0.4), "0"},     // no "-0"
      {Format("{0:N3}", 1234.5678), "1,234.568"},
      {Format("{0:N3}", 7), "7.000"},
      {Format("{0:N3}", 0.0005), "0.001"},
      {Format("{0:N}", 1000), "1,000.00"},
      {Format("{0:F1}", 1.25), "1.3"},
      {Format("{0:F0}", 999999.5), "1000000"},
      {Format("{0:n0}", 10000), "10,000"},
      {Format("x{0:N0}", 25000), "x25,000"},
  });
}

TEST(FormatTest, PaddedIntegers) {
  // The number after D is a minimum count of digits: 123 under D2 is not cut, and the sign is not
  // counted, so -42 under D4 is five characters long.
  ExpectAll({
      {Format("{0:D2}", 5), "05"},
      {Format("{0:D2}", 123), "123"},
      {Format("{0:D4}", 42), "0042"},
      {Format("{0:D4}", -42), "-0042"},
      {Format("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03"},
      {Format("{0}{1:D4}-{2}", "PA", 7, "x"), "PA0007-x"},
      {Format("skin{0:D2}{1:D2}", 3, 12), "skin0312"},
      {Format("level_start_{0:D4}", 15), "level_start_0015"},
      {Format("{0:D3}", 7.0f), "007"},   // a whole float reads as its integer
  });
}

TEST(FormatTest, GeneralFloatHasAtMostSevenSignificantDigits) {
  // Seven digits also decide when an exponent appears: 1234567.8f rounds to the seven digits
  // 1234568 and stays plain, while 12345678 has eight. On the small side 0.0001 is still plain and
  // 0.00001 is not.
  ExpectAll({
      {Format("x{0}", 1.5f), "x1.5"},
      {Format("{0}%", -30.0f), "-30%"},
      {Format("{0}", 0.1f), "0.1"},
      {Format("{0}", 1.0f / 3.0f), "0.3333333"},
      {Format("{0}", 2.0f / 3.0f), "0.6666667"},
      {Format("{0}", 123456.7f), "123456.7"},
      {Format("{0}", 1234567.8f), "1234568"},
      {Format("{0}", 12345678.0f), "1.234568E+07"},
      {Format("{0}", 0.0001f), "0.0001"},
      {Format("{0}", 0.00001f), "1E-05"},
      {Format("{0}", 0.0f), "0"},
      {Format("{0}", -0.0f), "0"},
      {Format("{0}", 1.0 / 3.0), "0.333333333333333"},  // a double keeps 15
      {Format("{0:G3}", 3.14159), "3.14"},
      {Format("{0}", 1e30), "1E+30"},
  });
}

TEST(FormatTest, CompositionTextAndOtherArguments) {
  // Argument text is inserted without being scanned again, so "{there}" survives. A positive width
  // pads on the left, a negative one on the right.
  ExpectAll({
      {Format("{0}/{1}", 3, 10), "3/10"},
      {Format("{0} x{1}", "Cake", 2), "Cake x2"},
      {Format("{1} before {0}", "a", "b"), "b before a"},
      {Format("{0}{0}", 7), "77"},
      {Format("{0}'s House", "Mia"), "Mia's House"},
      {Format("[{0}] {1}: {2}", "09:30", "Mia", "hi {there}"), "[09:30] Mia: hi {there}"},
      {Format("{{0}} {0}", 1), "{0} 1"},
      {Format("{0}", true), "True"},
      {Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]"},
      {Format("{0:N0}", "text"), "text"},  // a pattern on text leaves it as it is
      {Format("no placeholders"), "no placeholders"},
  });
}

TEST(FormatTest, MissingArgumentsAndMalformedPlaceholdersStayAsWritten) {
  std::vector<std::string> lines;
  auto previous = Log::SetSink([&](LogType, const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(Format("PAHFN2O2_{3}", "a", "b"), "PAHFN2O2_{3}");
  EXPECT_EQ(Format("{0} and {1:N0}", 5), "5 and {1:N0}");
  EXPECT_EQ(Format("{x} {0}", 1), "{x} 1");
  EXPECT_EQ(Format("open {0", 1), "open {0");
  EXPECT_EQ(Format("{0:Q}", 12.5), "12.5");  // unknown pattern: general
  // Restored before the ASSERT, which leaves the test on failure; the sink refers to the local
  // lines vector and must not outlive it.
  Log::SetSink(std::move(previous));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("{3}"), std::string::npos);
}

TEST(FormatTest, FormatValueReadsLikeToString) {
  // The pattern is given bare, without braces or an index; with none, the value takes its general
  // form.
  EXPECT_EQ(FormatValue(1500000, "N0"), "1,500,000");
  EXPECT_EQ(FormatValue(9, "D2"), "09");
  EXPECT_EQ(FormatValue(2.25f), "2.25");
}

}  // namespace
}  // namespace engine
