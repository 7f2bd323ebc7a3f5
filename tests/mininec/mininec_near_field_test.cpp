// The near-field text table: its line format, the grid rules, and the fields against the
// radiation field of a short dipole.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "mininec_fixture.h"
#include "platform/core/number_text.h"

namespace vorlix::test {
namespace {

class MininecNearField : public ::testing::Test {
 protected:
  void SetUp() override {
    // A short dipole along z, 0.1 wavelength at 299.8 MHz (1 m wavelength).
    model = MakeDipole(0.1, 1e-4, 11, 299.8);
    ASSERT_TRUE(engine.Prepare(*model, *RealWiresOf(*model), kMininecPulseLimit, {}, *results));
  }
  static NearFieldRequest Request(int kind, double x0, double x1, int nx, double y0, double y1, int ny, double z0,
                                  double z1, int nz) {
    NearFieldRequest r;
    r.Kind = kind;
    r.Power = 1.0;
    r.XStart = x0;
    r.XStop = x1;
    r.XCount = nx;
    r.YStart = y0;
    r.YStop = y1;
    r.YCount = ny;
    r.ZStart = z0;
    r.ZStop = z1;
    r.ZCount = nz;
    return r;
  }
  // True when the line has the table's eight fields, each exactly as its format writes it.
  static bool WellFormed(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    if (fields.size() != 8 || fields[3].size() != 1) return false;
    const char* formats[] = {"%.3lf", "%.3lf", "%.3lf", nullptr, "%.2le", "%.2le", "%.2le", "%.1lf"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (formats[i] != nullptr && FormatText(formats[i], std::stod(fields[i])) != fields[i]) return false;
    }
    return true;
  }
  // Field 7 (RMS magnitude) of a line.
  static double Magnitude(const std::string& line) {
    std::size_t at = 0;
    for (int comma = 0; comma < 6; ++comma) at = line.find(',', at) + 1;
    return std::stod(line.substr(at));
  }

  std::unique_ptr<ANTDEF> model;
  MininecEngine engine = MakeEngine();
  std::unique_ptr<CResult> results = std::make_unique<CResult>();
};

TEST_F(MininecNearField, NeedsASolution) {
  TextLines lines;
  EXPECT_FALSE(engine.NearField(Request(0, 1, 1, 1, 0, 0, 1, 0, 0, 1), lines, {}));
  EXPECT_TRUE(lines.Empty());
}

TEST_F(MininecNearField, RefusesAPowerItCannotScaleTo) {
  ASSERT_TRUE(engine.Run({}, *results));
  for (const double power : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    NearFieldRequest request = Request(1, 1, 1, 1, 0, 0, 1, 0, 0, 1);
    request.Power = power;
    TextLines lines;
    EXPECT_FALSE(engine.NearField(request, lines, {})) << power;
    EXPECT_TRUE(lines.Empty()) << power;
  }
}

TEST_F(MininecNearField, ExactLinesOfASmallGrid) {
  ASSERT_TRUE(engine.Run({}, *results));
  TextLines electric;
  ASSERT_TRUE(engine.NearField(Request(kNearFieldElectric, 0.5, 1.0, 2, 0, 0, 1, 0.25, 0.25, 1), electric, {}));
  TextLines magnetic;
  ASSERT_TRUE(engine.NearField(Request(kNearFieldMagnetic, 0.5, 1.0, 2, 0, 0, 1, 0.25, 0.25, 1), magnetic, {}));
  // Pinned from a run whose far values the plane-wave test below checks. In the x-z plane
  // of a dipole along z, E has no y part and H only a y part.
  const std::vector<std::string> expectedElectric = {
      "0.500,0.000,0.250,X,1.87e+00,-5.13e+00,5.46e+00,-69.9", "0.500,0.000,0.250,Y,0.00e+00,0.00e+00,0.00e+00,0.0",
      "0.500,0.000,0.250,Z,-8.10e+00,4.63e+00,9.33e+00,150.2", "1.000,0.000,0.250,X,-1.25e+00,9.75e-01,1.59e+00,142.2",
      "1.000,0.000,0.250,Y,0.00e+00,0.00e+00,0.00e+00,0.0",    "1.000,0.000,0.250,Z,5.73e+00,-1.98e+00,6.06e+00,-19.1",
  };
  const std::vector<std::string> expectedMagnetic = {
      "0.500,0.000,0.250,X,0.00e+00,0.00e+00,0.00e+00,0.0",    "0.500,0.000,0.250,Y,2.36e-02,-1.79e-02,2.96e-02,-37.2",
      "0.500,0.000,0.250,Z,0.00e+00,0.00e+00,0.00e+00,0.0",    "1.000,0.000,0.250,X,0.00e+00,0.00e+00,0.00e+00,0.0",
      "1.000,0.000,0.250,Y,-1.59e-02,5.79e-03,1.70e-02,160.0", "1.000,0.000,0.250,Z,0.00e+00,0.00e+00,0.00e+00,0.0",
  };
  EXPECT_EQ(electric.Lines(), expectedElectric);
  EXPECT_EQ(magnetic.Lines(), expectedMagnetic);
}

TEST_F(MininecNearField, GridRulesAndLineFormat) {
  ASSERT_TRUE(engine.Run({}, *results));
  for (const int kind : {kNearFieldElectric, kNearFieldMagnetic}) {
    TextLines lines;
    // x from -5 to 5 in 11 points; y collapses (stop 0); z count 0 counts as 1.
    ASSERT_TRUE(engine.NearField(Request(kind, -5, 5, 11, 2, 0, 7, 1, 3, 0), lines, {}));
    ASSERT_EQ(lines.Count(), 33u);
    for (std::size_t i = 0; i < lines.Count(); ++i) {
      EXPECT_TRUE(WellFormed(lines[i])) << lines[i];
      EXPECT_EQ(lines[i][lines[i].find(",1.000,") + 7], "XYZ"[i % 3]) << lines[i];
    }
    EXPECT_EQ(lines[0].substr(0, 19), "-5.000,2.000,1.000,");
    EXPECT_EQ(lines[15].substr(0, 18), "0.000,2.000,1.000,");
    EXPECT_EQ(lines[30].substr(0, 18), "5.000,2.000,1.000,");
  }
  // x fastest, then y, then z.
  TextLines order;
  ASSERT_TRUE(engine.NearField(Request(0, 1, 2, 2, 1, 2, 2, 1, 2, 2), order, {}));
  ASSERT_EQ(order.Count(), 24u);
  EXPECT_EQ(order[3].substr(0, 18), "2.000,1.000,1.000,");
  EXPECT_EQ(order[6].substr(0, 18), "1.000,2.000,1.000,");
  EXPECT_EQ(order[12].substr(0, 18), "1.000,1.000,2.000,");
}

TEST_F(MininecNearField, ZeroFieldPrintsZeros) {
  ASSERT_TRUE(engine.Run({}, *results));
  // On the dipole's axis the transverse components vanish by symmetry.
  TextLines lines;
  ASSERT_TRUE(engine.NearField(Request(kNearFieldElectric, 0, 0, 1, 0, 0, 1, 2, 2, 1), lines, {}));
  ASSERT_EQ(lines.Count(), 3u);
  EXPECT_EQ(lines[0], "0.000,0.000,2.000,X,0.00e+00,0.00e+00,0.00e+00,0.0");
  EXPECT_EQ(lines[1], "0.000,0.000,2.000,Y,0.00e+00,0.00e+00,0.00e+00,0.0");
}

TEST_F(MininecNearField, FarOutTheFieldsAreThoseOfThePlaneWave) {
  ASSERT_TRUE(engine.Run({}, *results));
  // 5 wavelengths broadside: |E| = sqrt(30 P D) / r (RMS, directivity D of the short
  // dipole, near terms below 1e-3) and E / H the wave impedance 376.7 ohm. The 2% allow
  // for the differences of single-precision potentials over 0.001 wavelength.
  const double r = 5.0;
  const double directivity = std::pow(10.0, engine.Cuts().MaxGain / 10.0);
  TextLines e;
  TextLines h;
  ASSERT_TRUE(engine.NearField(Request(kNearFieldElectric, r, r, 1, 0, 0, 1, 0, 0, 1), e, {}));
  ASSERT_TRUE(engine.NearField(Request(kNearFieldMagnetic, r, r, 1, 0, 0, 1, 0, 0, 1), h, {}));
  const double ez = Magnitude(e[2]);
  const double hy = Magnitude(h[1]);
  EXPECT_NEAR(ez, std::sqrt(30.0 * directivity) / r, 0.02 * ez);
  EXPECT_NEAR(ez / hy, 376.7, 0.02 * 376.7);
  EXPECT_LT(Magnitude(e[0]), 0.01 * ez);  // radial component falls off as 1 / r^2
}

TEST_F(MininecNearField, StopAfterARowKeepsTheLinesSoFar) {
  ASSERT_TRUE(engine.Run({}, *results));
  StoppingCheck stop(2);
  EngineHost host;
  host.stop = &stop;
  TextLines lines;
  EXPECT_FALSE(engine.NearField(Request(0, 1, 2, 3, 1, 2, 4, 0, 0, 1), lines, host));
  EXPECT_EQ(lines.Count(), 2u * 3u * 3u);  // two rows of three points
}

TEST(MininecNearFieldOverGround, TangentialElectricFieldVanishesOnPerfectGround) {
  // A horizontal dipole 0.2 wavelength above perfect ground: on the ground plane the
  // image cancels the horizontal electric field and the vertical magnetic field.
  auto model = MakeModel({{-0.24, 0, 0.2, 0.24, 0, 0.2, 1e-4, 15}}, 299.8);
  model->Env.GroundType = GroundType::Perfect;
  AddSource(*model, 0, 0.5);
  MininecEngine engine = MakeEngine();
  auto results = std::make_unique<CResult>();
  ASSERT_TRUE(engine.Prepare(*model, *RealWiresOf(*model), kMininecPulseLimit, {}, *results));
  ASSERT_TRUE(engine.Run({}, *results));
  NearFieldRequest request;
  request.Power = 100.0;
  request.XStart = 0.1;
  request.XStop = 0.1;
  request.XCount = 1;
  request.YStart = 0.15;
  request.YStop = 0.15;
  request.YCount = 1;
  request.ZCount = 1;  // z = 0
  TextLines e;
  ASSERT_TRUE(engine.NearField(request, e, {}));
  request.Kind = kNearFieldMagnetic;
  TextLines h;
  ASSERT_TRUE(engine.NearField(request, h, {}));
  auto magnitude = [](const std::string& line) {
    return std::stod(line.substr(line.rfind(',', line.rfind(',') - 1) + 1));
  };
  // Single-precision potentials of source and image cancel to about 1e-4 of the field.
  EXPECT_LT(magnitude(e[0]), 1e-3 * magnitude(e[2]));
  EXPECT_LT(magnitude(e[1]), 1e-3 * magnitude(e[2]));
  EXPECT_LT(magnitude(h[2]), 1e-3 * magnitude(h[1]));
  EXPECT_GT(magnitude(e[2]), 1.0);
}

}  // namespace
}  // namespace vorlix::test
