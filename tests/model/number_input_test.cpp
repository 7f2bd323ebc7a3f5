#include "model/text/number_input.h"

#include <gtest/gtest.h>

#include <limits>

#include "model/records/job_settings.h"

namespace vorlix {
namespace {

// R follows the wavelength of the model shown; the tests use 14.15 MHz.
class NumberInput : public ::testing::Test {
 protected:
  DisplayUnit settings_ = DisplayUnitOf(kUnitMetres, 14.15);
};

TEST_F(NumberInput, EvaluatesExpressionsLikeArithmetic) {
  struct Case {
    const char* text;
    double value;
    int ok;
  };
  const double kMax = std::numeric_limits<double>::max();
  const Case cases[] = {
      // precedence and left-to-right order
      {"1-2*3+4", -1, 1},
      {"(1+2)*3", 9, 1},
      {"8/2*2+1", 9, 1},
      {"10-4-3", 3, 1},
      {"2*(3+(4-1))/4", 3, 1},
      {"((2))", 2, 1},
      // unary minus and exponents
      {"-5", -5, 1},
      {"2*-3", -6, 1},
      {"1.5e-3", 0.0015, 1},
      {"2E+2/4", 50, 1},
      {"+2", 2, 1},
      // constants, any case, and blanks
      {"", 0, 1},
      {"2*I", 0.0508, 1},
      {"3*f", 0.9144, 1},
      {"r/4", 299.8 / 14.15 / 4, 1},
      {" 1 +\t2 * 3 ", 7, 1},
      {"1 2", 12, 1},   // blanks inside an operand are dropped
      {"1,5*2", 3, 1},  // a typed "," is a decimal point
      // a number followed by letters reads as the number
      {"2I", 2, 1},
      {"2+", 2, 1},  // an empty operand counts as 0
      // division by exactly zero
      {"3/0", kMax, 1},
      {"-3/(1-1)", kMax, 1},
      // unreadable input: the readable part and ok 0
      {"abc", 0, 0},
      {"2+abc", 2, 0},
      {"--5", -5, 0},  // "-" is unreadable (0), then minus 5
      {"+-5", -5, 0},
      {"-R", 0, 0},
      {"nan", 0, 0},
      {"inf+1", 1, 0},
      {"1e999", 0, 0},
      // unbalanced or misplaced parentheses
      {"(1+2", 3, 0},
      {"1+2)", 3, 0},
      {"2)+3", 2, 0},
      {"(2)3", 2, 0},
      {"(1)(2)", 1, 0},
      // a result that is not finite
      {"1e300*1e300", std::numeric_limits<double>::infinity(), 0},
  };
  for (const Case& c : cases) {
    double value = -99;
    EXPECT_EQ(ParseNumberExpr(value, c.text, settings_), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(value, c.value) << c.text;
  }
}

// A field that must hold a complete expression refuses what the lenient reading takes as
// another number: a missing operand ("3*" would be 0, "R/" the largest double) or characters
// after a number ("2I" would be 2); complete expressions read as before.
TEST_F(NumberInput, ACompleteExpressionHasEveryOperandWhole) {
  struct Case {
    const char* text;
    int ok;
  };
  const Case cases[] = {{"3*", 0},      {"R/", 0},     {"2+", 0},      {"5-", 0},
                        {"()", 0},      {"2I", 0},     {"1..2", 0},    {"", 0},
                        {"*3", 0},      {"R/2", 1},    {"-20", 1},     {"2*-3", 1},
                        {"(1+2)*F", 1}, {"1.5e-3", 1}, {" 1 + 2 ", 1}, {"\uFF12\uFF0A\uFF52", 1}};
  for (const Case& c : cases) {
    double complete = -1.0;
    EXPECT_EQ(ParseCompleteNumberExpr(complete, c.text, settings_), c.ok) << c.text;
    if (c.ok == 1) {
      double lenient = -1.0;
      EXPECT_EQ(ParseNumberExpr(lenient, c.text, settings_), 1) << c.text;
      EXPECT_EQ(complete, lenient) << c.text;
    }
  }
}

TEST_F(NumberInput, QuarterWavelengthAt14_15MHz) {
  double value = 0;
  ASSERT_EQ(ParseNumberExpr(value, "r/4", settings_), 1);
  EXPECT_NEAR(value, 5.2968, 5e-5);  // a quarter of 21.187 m, as the field shows it
}

TEST_F(NumberInput, OperandsLongerThanTheirBufferAreUnreadable) {
  const std::string fits = "1." + std::string(77, '0');  // 79 characters
  const std::string too_long = fits + "0";               // 80
  double value = -1;
  EXPECT_EQ(ParseNumberExpr(value, fits + "+1", settings_), 1);
  EXPECT_DOUBLE_EQ(value, 2);
  EXPECT_EQ(ParseNumberExpr(value, too_long + "+1", settings_), 0);
  EXPECT_DOUBLE_EQ(value, 1);
}

TEST_F(NumberInput, TextsLongerThan255CharactersAreRefused) {
  double value = 0;
  const std::string blanks(250, ' ');
  EXPECT_EQ(ParseNumberExpr(value, blanks + "12345", settings_), 1);
  EXPECT_DOUBLE_EQ(value, 12345);
  // Cut at 255 the field would read 12345 instead of 123456: refused, not misread.
  EXPECT_EQ(ParseNumberExpr(value, blanks + "123456", settings_), 0);
}

TEST_F(NumberInput, DeepNestingEndsCleanly) {
  double value = 0;
  EXPECT_EQ(ParseNumberExpr(value, std::string(255, '('), settings_), 0);
  EXPECT_EQ(ParseNumberExpr(value, std::string(127, '(') + "7" + std::string(127, ')'), settings_), 1);
  EXPECT_DOUBLE_EQ(value, 7);
}

TEST_F(NumberInput, IntegerFieldsRoundTheMagnitude) {
  struct Case {
    const char* text;
    int value;
    int ok;
  };
  const Case cases[] = {
      {"-3.6", 4, 1},
      {"3.4", 3, 1},
      {"2.5", 3, 1},
      {"7*2", 14, 1},
      {"", 0, 1},
      {"x", 0, 0},
      {"3/0", std::numeric_limits<int>::max(), 1},  // no overflow into a negative count
      {"1e300*1e300", std::numeric_limits<int>::max(), 0},
  };
  for (const Case& c : cases) {
    int value = -1;
    EXPECT_EQ(ParseIntExpr(value, c.text, settings_), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(NumberInputSteps, OperatorsAndPriorities) {
  EXPECT_EQ(OperatorPriority('\0'), 0);
  EXPECT_EQ(OperatorPriority('*'), 2);
  EXPECT_EQ(OperatorPriority('/'), 2);
  EXPECT_EQ(OperatorPriority('+'), 1);
  EXPECT_EQ(OperatorPriority('-'), 1);
  EXPECT_EQ(OperatorPriority('('), -1);
  EXPECT_TRUE(IsOperator('-'));
  EXPECT_FALSE(IsOperator('e'));
  EXPECT_DOUBLE_EQ(ApplyOperator(7, '-', 2), 5);
  EXPECT_DOUBLE_EQ(ApplyOperator(7, '/', 2), 3.5);
  EXPECT_EQ(ApplyOperator(0, '/', 0), std::numeric_limits<double>::max());

  ExpressionReader reader{" \t 1.5e-3*2"};
  SkipBlanks(reader);
  EXPECT_EQ(reader.position, 3u);
  char terminator = 0;
  EXPECT_DOUBLE_EQ(ParseOperand(reader, terminator), 0.0015);
  EXPECT_EQ(terminator, '*');
  EXPECT_DOUBLE_EQ(ParseOperand(reader, terminator), 2);
  EXPECT_EQ(terminator, '\0');
  EXPECT_TRUE(reader.ok);
}

TEST(NumberInputFolding, FullWidthFormsFoldToAscii) {
  struct Case {
    const char* source;
    const char* folded;
  };
  const Case cases[] = {
      {"\uFF11\uFF12", "12"},                       // full-width one and two
      {"\uFF12\uFF0A\uFF52\uFF0F\uFF14", "2*r/4"},  // operators and letters too
      {"\uFF21\uFF3A\uFF41\uFF5A\uFF10\uFF19", "AZaz09"},
      {"1\u30002", "1 2"},                       // ideographic space
      {"2.5", "2.5"},                            // plain text is unchanged
      {"5\u00B5", "5\u00B5"},                    // other characters are kept whole
      {"\x82\x50\x82\x51", "\x82\x50\x82\x51"},  // Shift-JIS bytes are not ours to fold
      {"\xEF\xBC", "\xEF\xBC"},                  // a cut sequence: no read past the end
  };
  for (const Case& c : cases) EXPECT_EQ(FoldWideString(c.source, 255), c.folded) << c.source;

  EXPECT_EQ(FoldWideChar("\uFF15"), '5');
  EXPECT_EQ(FoldWideChar("5"), 0);
  EXPECT_EQ(FoldWideChar("\uFF5F"), 0);  // beyond the ASCII forms
  EXPECT_EQ(FoldWideChar(std::string_view("\xEF\xBC\x95", 2)), 0);

  // The limit counts result bytes and never splits a character.
  EXPECT_EQ(FoldWideString("\uFF11\uFF12\uFF13", 2), "12");
  EXPECT_EQ(FoldWideString("1\u00B5", 2), "1");

  double value = 0;
  EXPECT_EQ(ParseNumberExpr(value, "\uFF11\uFF12\uFF0E\uFF15", DisplayUnit{}), 1);
  EXPECT_DOUBLE_EQ(value, 12.5);
}

TEST(NumberInputKeys, CommaBecomesPoint) {
  char key = ',';
  CommaToPoint(key);
  EXPECT_EQ(key, '.');
  key = '7';
  CommaToPoint(key);
  EXPECT_EQ(key, '7');
}

}  // namespace
}  // namespace vorlix
