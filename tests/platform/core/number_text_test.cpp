/*
 * Checks the conversions between numbers and text. The shortest text must read back the same
 * double, or the same float for the float version. Parsing accepts surrounding blanks and a plus
 * sign but refuses trailing characters and a decimal comma. printf-style formatting uses a point.
 */
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

namespace vorlix {
namespace {

TEST(NumberText, ShortestTextReadsBackTheSameValue) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case& c : {Case{0.0008, "0.0008"}, Case{13.0, "13"}, Case{1.724, "1.724"}, Case{-0.5, "-0.5"},
                        Case{10.0, "10"}, Case{1200.0, "1200"}, Case{0.0, "0"}, Case{1e-7, "1e-07"}}) {
    EXPECT_EQ(ShortestNumberText(c.value), c.text);
    // Parsing the produced text and comparing exactly fails on any lost digit.
    EXPECT_EQ(ParseDoubleText(ShortestNumberText(c.value)), c.value);
  }
}

// A float's digits, not those of the double it widens to.
TEST(NumberText, ShortestFloatTextReadsBackTheSameFloat) {
  struct Case {
    float value;
    const char* text;
  };
  for (const Case& c : {Case{75.3f, "75.3"}, Case{50.0f, "50"}, Case{9999999.0f, "9999999"},
                        Case{99999999.0f, "100000000"}, Case{0.001f, "0.001"}, Case{1e-7f, "1e-07"}}) {
    EXPECT_EQ(ShortestFloatText(c.value), c.text);
    // value_or turns a refused text into -1, which no case uses, so the comparison fails instead
    // of reading an empty optional.
    EXPECT_EQ(static_cast<float>(ParseDoubleText(ShortestFloatText(c.value)).value_or(-1.0)), c.value);
  }
}

TEST(NumberText, StrictReadersRefuseTrailingGarbage) {
  EXPECT_EQ(ParseDoubleText(" 2.5 "), 2.5);
  EXPECT_EQ(ParseDoubleText("+3"), 3.0);
  EXPECT_FALSE(ParseDoubleText("2.5x"));
  EXPECT_FALSE(ParseDoubleText(""));
  EXPECT_FALSE(ParseDoubleText("2,5"));
  EXPECT_EQ(ParseIntegerText("-12"), -12);
  EXPECT_FALSE(ParseIntegerText("12.0"));
}

TEST(NumberText, FormatTextUsesThePoint) { EXPECT_EQ(FormatText("F = %.3f MHz", 14.15), "F = 14.150 MHz"); }

}  // namespace
}  // namespace vorlix
