// The radius, colour and grid-line rules of the 3-D scene.
#include "views/pattern3d_scene_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vorlix {
namespace {

TEST(Pattern3DSceneRulesTest, RadiusOfTheThreeScales) {
  struct Case {
    int scale;
    double min_db;
    double gain;
    double radius;
  };
  const Case cases[] = {
      {kScaleArrl, -40, 0.0, 1.0},
      {kScaleArrl, -40, -3.0, std::pow(10.0, -0.075)},      // the -3 dB ring
      {kScaleArrl, -40, -5000.0, std::pow(10.0, -24.975)},  // held at -999 dB
      {kScaleDb, -40, 0.0, 1.0},
      {kScaleDb, -40, -20.0, 0.5},
      {kScaleDb, -40, -40.0, 0.0},  // 40 dB down lies at the origin
      {kScaleDb, -40, -60.0, 0.0},
      {kScaleDb, -10, -5.0, 0.5},
      {kScaleDb, -40, -5000.0, 0.0},
      {kScaleLinear, -40, -10.0, 0.1},
      {kScaleLinear, -40, -3.0, std::pow(10.0, -0.3)},
  };
  for (const Case& c : cases) {
    PatternLook look;
    look.ScaleKind = c.scale;
    look.MinDb = c.min_db;
    EXPECT_NEAR(GainRadius(c.gain, look), c.radius, 1e-12 * std::max(1.0, c.radius))
        << c.scale << " " << c.min_db << " " << c.gain;
  }
}

TEST(Pattern3DSceneRulesTest, VertexAxesAndTheFlatteningOfSignsOnly) {
  PatternLook look;  // ARRL: the peak at radius 1
  struct Case {
    double azimuth, elevation;
    bool signs_only;
    GlVertex expected;
  };
  const Case cases[] = {
      {0, 0, false, {0, 1, 0}},                              // model X is GL +y
      {90, 0, false, {-1, 0, 0}},                            // model Y is GL -x
      {0, 90, false, {0, 0, 1}},                             // zenith
      {45, 30, true, {-std::sqrt(0.5), std::sqrt(0.5), 1}},  // sin and cos of 30 become 1
      {0, -150, true, {0, -1, -1}},                          // a lower ring's stored elevation: seen from the far side
      {0, 0, true, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    const GlVertex v = GainToVertex(c.azimuth, c.elevation, 0.0, look, c.signs_only);
    EXPECT_NEAR(v.x, c.expected.x, 1e-12) << c.azimuth << "/" << c.elevation;
    EXPECT_NEAR(v.y, c.expected.y, 1e-12) << c.azimuth << "/" << c.elevation;
    EXPECT_NEAR(v.z, c.expected.z, 1e-12) << c.azimuth << "/" << c.elevation;
  }
}

TEST(Pattern3DSceneRulesTest, ColourRules) {
  const std::vector<GlColour>& ramp = GradientColours();
  ASSERT_EQ(ramp.size(), 255u);
  // The listed ramp entries, linear between them.
  EXPECT_NEAR(ramp[0].r, 246 / 255.0, 1e-12);
  EXPECT_NEAR(ramp[96].g, 1.0, 1e-12);
  EXPECT_NEAR(ramp[254].b, 1.0, 1e-12);
  EXPECT_NEAR(ramp[254].r, 106 / 255.0, 1e-12);
  EXPECT_NEAR(ramp[16].b, std::round((255 + 163) / 2.0) / 255.0, 1e-12);

  struct Case {
    int colouring;
    double gain;  // dBi, peak 10 dBi
    std::uint32_t pattern_colour;
    GlColour expected;
  };
  const GlColour peak_entry = ramp[254];
  const GlColour entry25 = ramp[25];
  const Case cases[] = {
      {kColouringRamp, 10.0, 0xF0C8D2, peak_entry},  // the peak takes the last entry
      {kColouringRamp, -10.0, 0xF0C8D2, entry25},    // 20 dB down takes entry 25
      {kColouringRamp, 40.0, 0xF0C8D2, peak_entry},  // above the peak: held at the top
      {kColouringRamp, -5000.0, 0xF0C8D2, ramp[0]},  // below -999 dBi: 100 dB down
      // Monochrome: the brightest channel to full (0xF0C8D2 is red 0xD2, green 0xC8, blue 0xF0).
      {kColouringMonochrome, -30.0, 0xF0C8D2, {0xD2 / 240.0, 0xC8 / 240.0, 1.0}},
      {kColouringMonochrome, 10.0, 0x000000, {0, 0, 0}},  // black stays black, no division by 0
      // Monochrome gradient, gamma 3: 10 dB down darkens by 0.1^(1/1.2).
      {kColouringMonochromeGradient, 0.0, 0x0000FF, {std::pow(0.1, 1 / 1.2), 0, 0}},
      {kColouringMonochromeGradient, 10.0, 0x000080, {1.0, 0, 0}},
  };
  for (const Case& c : cases) {
    PatternLook look;
    look.SurfaceColouring = c.colouring;
    look.PatternColour = c.pattern_colour;
    const ColourVertex cv = GainToColorVertex(0.0, 0.0, c.gain, 10.0, look);
    EXPECT_NEAR(cv.colour.r, c.expected.r, 1e-9) << c.colouring << " " << c.gain;
    EXPECT_NEAR(cv.colour.g, c.expected.g, 1e-9) << c.colouring << " " << c.gain;
    EXPECT_NEAR(cv.colour.b, c.expected.b, 1e-9) << c.colouring << " " << c.gain;
  }
  PatternLook look;
  EXPECT_NEAR(GainToColorVertex(0.0, 0.0, -5000.0, 10.0, look).vertex.y, std::pow(10.0, -2.5), 1e-12);
  EXPECT_EQ(RampIndex(0.0), 0);
  EXPECT_EQ(RampIndex(std::nan("")), 0);
}

TEST(Pattern3DSceneRulesTest, ReferenceGridEveryTenDegrees) {
  std::vector<int> free_1;
  for (int row = 0; row <= 90; row += 10) free_1.push_back(row);     // 0 .. 90 degrees
  for (int row = 101; row <= 181; row += 10) free_1.push_back(row);  // -10 .. -90 degrees
  EXPECT_EQ(ReferenceGridRows(MakePattern3DShape(1, 1, true)), free_1);
  std::vector<int> free_10(20);
  for (int i = 0; i < 20; ++i) free_10[static_cast<std::size_t>(i)] = i;  // every ring
  EXPECT_EQ(ReferenceGridRows(MakePattern3DShape(10, 10, true)), free_10);
  EXPECT_EQ(ReferenceGridRows(MakePattern3DShape(2, 2, true)),
            (std::vector<int>{0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 51, 56, 61, 66, 71, 76, 81, 86, 91}));
  EXPECT_EQ(ReferenceGridRows(MakePattern3DShape(5, 5, false)), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
  EXPECT_EQ(ReferenceGridCuts(MakePattern3DShape(2, 5, false)).size(), 19u);  // azimuth 0, 10 .. 180
}

TEST(Pattern3DSceneRulesTest, AntennaPlacing) {
  const std::vector<AntennaWireEnds> wires = {{0, 0, 2, 4, 0, 2}, {4, 0, 2, 4, 3, 10}};
  const double scale = std::sqrt(16.0 + 9.0 + 100.0);
  const auto as_is = PlaceAntenna(wires, false, false);
  ASSERT_EQ(as_is.size(), 2u);
  EXPECT_NEAR(as_is[0].End2.y, 4 / scale, 1e-12);   // model X along GL +y
  EXPECT_NEAR(as_is[0].End1.z, 0.0, 1e-12);         // lowest end on the floor
  EXPECT_NEAR(as_is[1].End2.x, -3 / scale, 1e-12);  // model Y along GL -x
  const auto centred = PlaceAntenna(wires, true, true);
  EXPECT_NEAR(centred[0].End1.y, -2 / scale, 1e-12);
  EXPECT_NEAR(centred[1].End2.x, -1.5 / scale, 1e-12);
  EXPECT_NEAR(centred[1].End2.z, 4 / scale, 1e-12);
  // Ends all at the origin: nothing to divide by, the points stay finite.
  const auto point = PlaceAntenna({{0, 0, 0, 0, 0, 0}}, true, true);
  EXPECT_EQ(point[0].End1.x, 0.0);
  EXPECT_TRUE(std::isfinite(point[0].End2.z));
  EXPECT_TRUE(PlaceAntenna({}, false, false).empty());
}

}  // namespace
}  // namespace vorlix
