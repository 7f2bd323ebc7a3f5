#include "model/text/number_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "model/text/length_units.h"

namespace vorlix {
namespace {

TEST(NumberFormat, FixedDecimalsWithoutTrailingZeros) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  const Case cases[] = {
      {2.0, 3, "2.0"},
      {1.23456, 2, "1.23"},
      {0.0004, 3, "0.0"},
      {-0.0001, 3, "0.0"},  // rounds to zero: no "-0.0"
      {0.0, 3, "0.0"},
      {-0.0, 1, "0.0"},
      {100.0, 2, "100.0"},  // zeros before the point stay
      {-12.5, 4, "-12.5"},
      {0.00049, 3, "0.0"},
      {0.0005, 3, "0.001"},  // printf rounding of the nearest double
      {1.99996, 4, "2.0"},   // rounds up over the point
      {1.23456789, 5, "1.23457"},
      {1.23456789, 0, "1.234568"},  // counts outside 1..5 use 6
      {1.23456789, 7, "1.234568"},
      {0.0000004, 9, "0.0"},
      {1e12, 1, "1000000000000.0"},
      {-1e-300, 6, "0.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToTextDigits(c.value, c.digits), c.text) << c.value << " " << c.digits;

  // The largest double has 309 digits before the point; nothing is cut.
  const std::string largest = FloatToTextDigits(std::numeric_limits<double>::max(), 6);
  EXPECT_EQ(largest.size(), 311u);
  EXPECT_EQ(largest.substr(0, 17), "17976931348623157");
  EXPECT_EQ(largest.substr(309), ".0");
  EXPECT_EQ(FloatToTextDigits(-std::numeric_limits<double>::infinity(), 3), "-inf");
}

TEST(NumberFormat, NamedDecimalCounts) {
  EXPECT_EQ(FloatToText6(0.1234564), "0.123456");
  EXPECT_EQ(FloatToText3(21.1873), "21.187");
  EXPECT_EQ(FloatToText2(-0.004), "0.0");
  EXPECT_EQ(FloatToText1(14.15), "14.2");  // 14.15 is stored a little above
  EXPECT_EQ(FloatToText1(7.0), "7.0");
}

TEST(NumberFormat, ScientificFromOneMillion) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0.0"},
      {-0.0, "0.0"},
      {1.5e6, "1.50e06"},
      {-2.346e7, "-2.35e07"},
      {999999.0, "999999.0"},
      {1e6, "1.00e06"},
      {1.23e123, "1.23e123"},
      {2.0006, "2.001"},
      {12.5, "12.5"},
      {-0.0002, "0.0"},
      {std::numeric_limits<double>::max(), "1.80e308"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToTextSci(c.value), c.text) << c.value;
}

// A length the fixed form would show as 0 keeps four of its digits; every other keeps its form.
TEST(NumberFormat, ALengthOtherThanZeroNeverReadsZero) {
  const double wavelength = 299.792458 / 99999999.0;
  EXPECT_EQ(DigitsKept(wavelength, FloatToText3(wavelength)), "2.998e-06");
  EXPECT_EQ(DigitsKept(-wavelength, FloatToText3(-wavelength)), "-2.998e-06");
  EXPECT_EQ(DigitsKept(0.0, "0.0"), "0.0");
  EXPECT_EQ(DigitsKept(0.0004, "0.000"), "0.0004");
  EXPECT_EQ(DigitsKept(0.0005, FloatToText3(0.0005)), "0.001");
  EXPECT_EQ(DigitsKept(21.1, "21.100"), "21.100");
  EXPECT_EQ(LineKeepingDigits("LW = %.3f m", wavelength), "LW = 2.998e-06 m");
  EXPECT_EQ(LineKeepingDigits("WL = %.3f(m)", 21.112), "WL = 21.112(m)");
  EXPECT_EQ(LineKeepingDigits("WL = %.3f(m)", 0.0), "WL = 0.000(m)");
}

TEST(NumberFormat, IntegerPairs) {
  const auto packed = static_cast<std::int32_t>(5u | (6u << 16) | 0x80000000u);
  EXPECT_EQ(IntToTextPair(packed), "5,6");
  EXPECT_EQ(IntToTextPair(-10000), "-10000");
  EXPECT_EQ(IntToTextPair(-10001), IntToTextPair(static_cast<std::int32_t>(0xFFFFD8EFu)));
  EXPECT_EQ(IntToTextPair(42), "42");
  EXPECT_EQ(IntToTextPair(std::numeric_limits<int>::min()), "0,0");
}

TEST(NumberFormat, ComplexImpedance) {
  EXPECT_EQ(FormatComplex(50.0, 12.345), "50.00+j12.35");
  EXPECT_EQ(FormatComplex(36.5, -21.25), "36.50-j21.25");
  EXPECT_EQ(FormatComplex(0.0, 0.0), "0.00+j0.00");
  EXPECT_EQ(FormatComplex(-3.0, -0.0), "-3.00+j0.00");  // negative zero counts as >= 0
}

TEST(NumberFormat, RoundToDigitsHalfGoesTowardZero) {
  struct Case {
    double x;
    int n;
    double rounded;
  };
  const Case cases[] = {
      {2.25, 1, 2.2},
      {-2.26, 1, -2.3},
      {-2.25, 1, -2.2},
      {2.26, 1, 2.3},
      {0.0, 2, 0.0},
      {2.5, 0, 2.0},
      {2.51, 0, 3.0},
      {1234.5678, 2, 1234.57},
      {15.0, -1, 10.0},
      {16.0, -1, 20.0},
      // scaling that leaves the double range keeps the value instead of giving NaN
      {1.5, 400, 1.5},
      {-1e300, 20, -1e300},
      {12.0, -400, 12.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToDigits(c.x, c.n), c.rounded) << c.x << " " << c.n;
}

// What a unit means follows from the unit and the design frequency, R with it: a wavelength
// at 28.3 MHz is half the one at 14.15 MHz.
TEST(LengthUnits, TheUnitMeansWhatTheDesignFrequencyGivesIt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct Case {
    int unit;
    double frequency;
    int shown_unit;
    double scale, r;
  } cases[] = {
      {kUnitMetres, 14.15, kUnitMetres, 1.0, 299.8 / 14.15},
      {kUnitWavelengths, 14.15, kUnitWavelengths, 299.8 / 14.15, 299.8 / 14.15},
      {kUnitWavelengths, 28.3, kUnitWavelengths, 299.8 / 28.3, 299.8 / 28.3},
      {kUnitFeet, 28.3, kUnitFeet, 0.3048, 299.8 / 28.3},
      {kUnitInches, 28.3, kUnitInches, 0.0254, 299.8 / 28.3},
      // a unit beyond the four is the nearest one
      {7, 14.15, kUnitInches, 0.0254, 299.8 / 14.15},
      {-1, 14.15, kUnitMetres, 1.0, 299.8 / 14.15},
      // no frequency, no wavelength: 1 m
      {kUnitWavelengths, 0.0, kUnitWavelengths, 1.0, 1.0},
      {kUnitWavelengths, -3.0, kUnitWavelengths, 1.0, 1.0},
      {kUnitWavelengths, nan, kUnitWavelengths, 1.0, 1.0},
      {kUnitWavelengths, 1e-320, kUnitWavelengths, 1.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unit << " at " << c.frequency << " MHz");
    const DisplayUnit shown = DisplayUnitOf(c.unit, c.frequency);
    EXPECT_EQ(shown.LengthUnit, c.shown_unit);
    EXPECT_DOUBLE_EQ(shown.LengthScale, c.scale);
    EXPECT_DOUBLE_EQ(shown.RValue, c.r);
  }
}

TEST(LengthUnits, ConvertByTheDisplayUnit) {
  DisplayUnit unit = DisplayUnitOf(kUnitMetres, 14.15);
  EXPECT_DOUBLE_EQ(MetresToUnits(5.0, unit), 5.0);
  EXPECT_DOUBLE_EQ(ConvertRadiusUnits(0.8, unit), 0.8);  // radii stay in millimetres

  unit = DisplayUnitOf(kUnitFeet, 14.15);
  EXPECT_DOUBLE_EQ(MetresToUnits(3.048, unit), 10.0);
  EXPECT_DOUBLE_EQ(UnitsToMetres(10.0, unit), 3.048);
  EXPECT_DOUBLE_EQ(ConvertRadiusUnits(3.048, unit), 0.01);

  unit = DisplayUnitOf(kUnitWavelengths, 14.15);
  EXPECT_DOUBLE_EQ(MetresToUnits(299.8 / 14.15 / 4, unit), 0.25);
  EXPECT_DOUBLE_EQ(UnitsToMetres(MetresToUnits(7.3, unit), unit), 7.3);
}

}  // namespace
}  // namespace vorlix
