// The driver's memo lines, result records, cut rules, failures and stops.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <thread>

#include "driver_fixture.h"
#include "model/records/materials.h"
#include "model/text/number_format.h"
#include "nec2/geometry/geometry_error.h"
#include "nec2/geometry/nec_context.h"
#include "nec2/solver/solution_error.h"
#include "platform/core/worker_pool.h"

namespace vorlix {
namespace {

using namespace driver_test;

// Turns the driver's context pointer into a reference to its nec_context, for reading the ground
// and load records.
const nec_context& context(const NecDriver& driver) { return *driver.Context(); }

// "12.345 sec": seconds with three decimals.
bool is_time_line(const std::string& line) {
  const std::size_t dot = line.find('.');
  // Rejects a line with no digits before the dot, no dot at all, or any length other than three
  // decimals plus " sec". For example, "12.345 sec" has its dot at 2 and a length of 10 = 2 + 8.
  if (dot == 0 || dot == std::string::npos || line.size() != dot + 8 || line.substr(dot + 4) != " sec") return false;
  // Checks that every character before the " sec" suffix is a digit, apart from the dot.
  for (std::size_t i = 0; i < dot + 4; ++i)
    if (i != dot && !std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  return true;
}

TEST(NecDriver, RunWritesItsLinesAndFillsTheRecordsInMetres) {
  // 149.9 MHz: a 2 m wavelength, so positions in wavelengths and in metres differ.
  model_builder b = dipole_model(0.94, 21, 0.002, 149.9);
  (*b).Env.Z0R = 50.0f;
  driver_run run(*b);
  ASSERT_EQ(run.prepared, 1);
  ASSERT_EQ(run.ran, 1);
  const NecDriver& d = run.driver;
  const SourceResult& s = d.Summary().Sources[0];
  // The six lines are the header, frequency, wavelength, segment count, feed impedance and run
  // time, in that order.
  ASSERT_EQ(run.lines().size(), 6u);
  EXPECT_EQ(run.lines()[0], "***_NEC-2_***");
  EXPECT_EQ(run.lines()[1], "F = 149.900 MHz");
  EXPECT_EQ(run.lines()[2], "WL = 2.000(m)");
  EXPECT_EQ(run.lines()[3], "SEG = 21");
  EXPECT_EQ(run.lines()[4], "Z1 = " + FormatComplex(s.ZRe, s.ZIm) + " Ohm");
  EXPECT_TRUE(is_time_line(run.lines()[5])) << run.lines()[5];

  // Near resonance: R of a thin half-wave dipole, X small.
  EXPECT_NEAR(s.ZRe, 70.0, 6.0);
  EXPECT_LT(std::fabs(s.ZIm), 15.0);
  EXPECT_EQ(s.Valid, 1);
  // 1 V: the current in mA is 1000 / Z.
  const std::complex<double> i = 1000.0 / std::complex<double>(s.ZRe, s.ZIm);
  EXPECT_NEAR(s.IRe, i.real(), 1e-3 * std::abs(i));
  EXPECT_NEAR(s.IIm, i.imag(), 1e-3 * std::abs(i));
  // X is small, so the SWR is close to the purely resistive max(R/50, 50/R).
  EXPECT_NEAR(s.Swr, std::max(s.ZRe / 50.0, 50.0 / s.ZRe), 0.3);
  EXPECT_EQ(d.Summary().Engine, EngineKind::Nec2);
  EXPECT_EQ(d.Summary().SourceCount, 1);
  EXPECT_EQ(d.Summary().Frequency, 149.9);
  EXPECT_GT(d.InputPower(), 0.0);

  const SegmentCurrentSet& set = d.Currents();
  ASSERT_EQ(set.Valid, 1);
  ASSERT_EQ(set.Count, 21);
  EXPECT_DOUBLE_EQ(set.Wavelength, 2.0);
  // With 21 segments, segment 11 (index 10) has its midpoint exactly at the dipole's centre.
  EXPECT_EQ(set.Items[10].X, 0.0);  // exactly 0, not a rounding residue
  EXPECT_EQ(set.Items[10].Z, 0.0);
  // The top segment's midpoint lies half a segment below the end: 0.47 - 0.94/42, about 0.4476. In
  // wavelengths this would be half that.
  EXPECT_NEAR(set.Items[20].Z, 0.47 - 0.94 / 42, 1e-9);  // metres
  EXPECT_NEAR(set.Items[0].Length, 0.94 / 21, 1e-9);
  EXPECT_DOUBLE_EQ(set.HighestSegment, set.Items[20].Z);
  EXPECT_DOUBLE_EQ(set.LargestCurrent, set.Items[10].Magnitude);
  // LargestCurrent is in amperes, while i is in mA.
  EXPECT_NEAR(set.LargestCurrent, std::abs(i) / 1000.0, 1e-9);
}

TEST(NecDriver, CutsFollowTheGroundAndTheMaximum) {
  struct cut_case {
    const char* name;
    model_builder model;
    // The expected size of the vertical cut and its first angle, the theta of the azimuth cut, and
    // its first phi.
    std::size_t vertical;
    double vertical_first, horizontal_theta, horizontal_first_phi;
  };
  std::vector<cut_case> cases;
  // Free space: a full circle from -90, the azimuth cut in the plane theta -90 from -180.
  cases.push_back({"free space", dipole_model(0.5, 11, 0.001), 361, -90.0, -90.0, -180.0});
  // A vertical monopole: the maximum on the horizon, the azimuth cut there.
  model_builder monopole(299.8);
  monopole.add_wire(1, 10, 0, 0, 0, 0, 0, 0.25, 0.001).add_source(1, 1).ground(GroundType::Perfect);
  cases.push_back({"monopole", std::move(monopole), 181, 90.0, 90.0, 0.0});
  // A low horizontal dipole: the maximum at the zenith, so the azimuth cut at 45 degrees.
  model_builder low(299.8);
  low.add_wire(1, 11, -0.25, 0, 0.1, 0.25, 0, 0.1, 0.001).add_source(1, 6).ground(GroundType::Perfect);
  cases.push_back({"low dipole", std::move(low), 181, 90.0, 45.0, 0.0});
  for (cut_case& c : cases) {
    SCOPED_TRACE(c.name);
    driver_run run(*c.model);
    ASSERT_EQ(run.ran, 1);
    const PatternCuts& cuts = run.driver.Cuts();
    // The vertical cut has 361 points in free space and 181 over ground. The horizontal cut always
    // has 361.
    ASSERT_EQ(cuts.Vertical.size(), c.vertical);
    ASSERT_EQ(cuts.Horizontal.size(), 361u);
    EXPECT_EQ(cuts.Vertical.front().FirstAngle, c.vertical_first);
    // Vertical angles fall by one degree per point. For example, -90 - 360 = -450 in free space
    // and 90 - 180 = -90 over ground.
    EXPECT_EQ(cuts.Vertical.back().FirstAngle, c.vertical_first - static_cast<double>(c.vertical - 1));
    EXPECT_EQ(cuts.Horizontal.front().FirstAngle, c.horizontal_theta);
    EXPECT_EQ(cuts.Horizontal.front().Azimuth, c.horizontal_first_phi);
    EXPECT_EQ(cuts.Horizontal.back().Azimuth, c.horizontal_first_phi + 360.0);
    EXPECT_EQ(cuts.RangeLow, -1.0);
    EXPECT_EQ(cuts.RangeHigh, 1.0);
    double peak = -1e9;
    for (const auto* cut : {&cuts.Vertical, &cuts.Horizontal})
      for (const PatternPoint& p : *cut) peak = std::max(peak, p.GainTotal);
    // MaxGain must equal exactly the largest GainTotal over both cuts.
    EXPECT_EQ(cuts.MaxGain, peak);
  }
}

TEST(NecDriver, FailuresAModelCanCauseWriteTheirLines) {
  // These lines are written for 299.8 MHz before any failure text.
  const std::vector<std::string> head = {"***_NEC-2_***", "F = 299.800 MHz", "WL = 1.000(m)"};
  struct failure_case {
    const char* name;
    model_builder model;
    std::vector<std::string> tail;  // after the head lines
    // When false, preparation itself must fail. When true, preparation passes and the run returns
    // -1.
    bool prepares;                  // the preparation passes and the run fails
  };
  std::vector<failure_case> cases;
  {
    model_builder b(299.8);
    b.add_wire(1, 0, 0, 0, -0.25, 0, 0, 0.25, 0.001).add_source(1, 1);
    (*b).Elements[0].I2 = 0;
    cases.push_back({"geometry", std::move(b), {"GEOMETRY DATA CARD ERROR", "SEGMENT COUNT = 0"}, false});
  }
  {
    model_builder b = dipole_model(0.5, 11, 0.001);
    (*b).Sources[0].I3 = 30;
    cases.push_back({"source beyond its wire",
                     std::move(b),
                     {"SEG = 11", "CHECK DATA, PARAMETER SPECIFYING EXCITATION SOURCE SEGMENT [30] IS TOO LARGE"},
                     false});
  }
  {
    model_builder b = dipole_model(0.5, 11, 0.001);
    (*b).Sources[0].I2 = 4;
    cases.push_back({"source on a missing tag", std::move(b), {"SEG = 11", "NO SEGMENT HAS AN ITAG OF 4"}, false});
  }
  {
    model_builder b = dipole_model(0.5, 11, 0.001);
    // Load type 7 is accepted by preparation and rejected only when the run applies the loads.
    b.add_load(7, 1, 6, 10.0, 0.0, 0.0);
    cases.push_back(
        {"unknown load type", std::move(b), {"SEG = 11", "IMPROPER LOAD TYPE CHOSEN, REQUESTED TYPE IS 7"}, true});
  }
  {
    model_builder b = dipole_model(0.5, 11, 0.001);
    b.add_load(0, 9, 1, 10.0, 0.0, 0.0);
    cases.push_back(
        {"missing load tag", std::move(b), {"SEG = 11", "LOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = 9"}, false});
  }
  {
    model_builder b = dipole_model(0.5, 11, 0.001);
    b.ground(GroundType::RealFast);
    cases.push_back({"under ground", std::move(b), {"SEG = 11", "ANTENNA EXTENDS BELOW GROUND"}, false});
  }
  {
    model_builder b = dipole_model(0.5, 11, 0.001);
    b.add_line(1, 6, 5, 1, 50.0, 1.0);
    cases.push_back({"bad line end",
                     std::move(b),
                     {"SEG = 11", "TRANSMISSION LINE OR NETWORK No: 1: NO SEGMENT HAS AN ITAG OF 5"},
                     false});
  }
  {
    model_builder b = dipole_model(0.5, 11, 0.001);
    (*b).Sources[0].Flag = 0;
    // Disabling the only source fails without any message beyond the SEG line.
    cases.push_back({"no enabled source", std::move(b), {"SEG = 11"}, false});
  }
  // Every failure must leave exactly the head lines plus its own lines: no impedance line, no time
  // line.
  for (failure_case& c : cases) {
    SCOPED_TRACE(c.name);
    driver_run run(*c.model);
    std::vector<std::string> expected = head;
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(run.lines(), expected);
    EXPECT_EQ(run.prepared == 1, c.prepares);
    if (c.prepares) {
      EXPECT_EQ(run.ran, -1);
    }
    // Whatever the stage, a failure publishes no source record and no currents, and leaves the
    // driver unsolved.
    EXPECT_EQ(run.driver.Summary().SourceCount, 0);
    EXPECT_EQ(run.driver.Currents().Valid, 0);
    EXPECT_FALSE(run.driver.Solved());
  }
}

// Each driver keeps the error record of its own failure: another driver failing otherwise at
// the same time, on another thread, does not touch it.
TEST(NecDriver, EachDriverKeepsTheErrorRecordOfItsOwnFailure) {
  // The two models fail in different stages, geometry and loading, with different error records.
  model_builder no_segments(299.8);
  no_segments.add_wire(1, 0, 0, 0, -0.25, 0, 0, 0.25, 0.001).add_source(1, 1);
  (*no_segments).Elements[0].I2 = 0;
  model_builder missing_load_tag = dipole_model(0.5, 11, 0.001);
  missing_load_tag.add_load(0, 9, 1, 10.0, 0.0, 0.0);
  NecDriver geometry_driver, load_driver;
  memo_lines geometry_memo, load_memo;
  int load_prepared = 0;
  // Prepares the load model on a second thread while this thread prepares the geometry model, so
  // the two failures overlap in time.
  std::thread other([&] {
    load_prepared = nec_prepare(load_driver, *missing_load_tag, {&load_memo, nullptr, nullptr});
  });
  EXPECT_LT(nec_prepare(geometry_driver, *no_segments, {&geometry_memo, nullptr, nullptr}), 0);
  other.join();
  EXPECT_LT(load_prepared, 0);
  EXPECT_EQ(geometry_memo.lines.back(), "SEGMENT COUNT = 0");
  EXPECT_EQ(load_memo.lines.back(), "LOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = 9");
  EXPECT_EQ(geometry_driver.engine_error().group, geometry_code::card_error);
  EXPECT_EQ(geometry_driver.engine_error().code, geometry_code::segment_count_zero);
  // The load failure's record carries the load-tag group, the missing tag 9 as its code, and the
  // load stage.
  EXPECT_EQ(load_driver.engine_error(),
            (EngineErrorRecord{solution_error::load_tag_group, 9, engine_error_none, solution_error::load_stage}));
}

TEST(NecDriver, StopInTheFillOrEitherCutWritesOneLineAndLeavesNoResult) {
  // One thread: the fill and factorisation then read the stop token after every task, so
  // the checks are counted the same from run to run.
  model_builder b = dipole_model(0.5, 11, 0.001);
  // An uninterrupted run on one thread gives the total count of stop checks, which the stop points
  // below are taken from.
  driver_run full(*b, 0, 1);
  ASSERT_EQ(full.ran, 1);
  // The cuts read the stop token once per direction, 361 in each cut; everything before
  // them belongs to the impedance pass.
  const int impedance_calls = full.pump.calls - 361 - 361;
  ASSERT_GT(impedance_calls, 1);
  // The stop points are the first check, the last but one check of the impedance pass, the start
  // of the vertical cut, deep inside it, and 5 checks into the horizontal cut.
  for (const int at : {1, impedance_calls - 1, impedance_calls + 1, impedance_calls + 2, impedance_calls + 200,
                       impedance_calls + 361 + 5}) {
    SCOPED_TRACE(at);
    driver_run run(*b, at, 1);
    EXPECT_EQ(run.ran, -1);
    // A stop in a cut comes after the impedance line.
    const std::size_t lines = at < impedance_calls ? 5u : 6u;
    ASSERT_EQ(run.lines().size(), lines);
    EXPECT_EQ(run.lines().back(), "CALCULATION IS INTERRUPTED");
    if (lines == 6u) {
      EXPECT_EQ(run.lines()[4].rfind("Z1 = ", 0), 0u);
    }
    EXPECT_EQ(run.lines()[3], "SEG = 11");
    EXPECT_EQ(run.driver.Summary().SourceCount, 0);
    // The impedance line may already be written, yet the source record stays invalid and the count
    // stays 0.
    EXPECT_EQ(run.driver.Summary().Sources[0].Valid, 0);
    EXPECT_EQ(run.driver.Cuts().MaxGain, 0.0);
    EXPECT_EQ(run.driver.Currents().Valid, 0);
    EXPECT_FALSE(run.driver.Solved());
  }
}

TEST(NecDriver, GroundTypesReachTheContextAsItsKinds) {
  struct ground_case {
    int type;
    bool grounded;
    int mode, model;  // the context's ground record: 1 free space, 2 ground; its kind
    double permittivity;
  };
  // -999 marks a case whose ground kind is not checked, used where the mode is free space.
  const ground_case cases[] = {
      {GroundType::FreeSpace, false, 1, -999, 0.0},
      {GroundType::Perfect, false, 2, 1, 0.0},
      {GroundType::Mininec, false, 2, 3, 13.0},
      {GroundType::RealFast, false, 2, 0, 13.0},
      {GroundType::RealSN, false, 2, 2, 13.0},
      {GroundType::RealSN, true, 2, 3, 13.0},
      {GroundType::RealFast, true, 2, 3, 13.0},
      {GroundType::Perfect, true, 2, 1, 0.0},
      {7, false, 1, -999, 0.0},
  };
  for (const ground_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " grounded " << c.grounded);
    model_builder b(299.8);
    // The grounded case is a monopole starting at z = 0. The other case is a dipole raised between
    // 0.5 and 1.0.
    if (c.grounded)
      b.add_wire(1, 10, 0, 0, 0, 0, 0, 0.25, 0.001).add_source(1, 1);
    else
      b.add_wire(1, 11, 0, 0, 0.5, 0, 0, 1.0, 0.001).add_source(1, 6);
    b.ground(c.type);
    memo_lines memo;
    NecDriver driver;
    ASSERT_EQ(nec_prepare(driver, *b, {&memo, nullptr, nullptr}), 1);
    const nec_ground& g = context(driver).ground;
    EXPECT_EQ(g.ground_mode, c.mode);
    if (c.model != -999) {
      EXPECT_EQ(g.ground_model, c.model);
    }
    // Permittivity is 13 for every finite ground and 0 for free space and perfect ground.
    EXPECT_EQ(g.permittivity, c.permittivity);
  }
}

TEST(NecDriver, LossFromQFollowsTheLoadKindAndMaterialAddsOneLoad) {
  // R = 0, L = 1 uH, Q = 250 at 14 MHz: X = 2 pi 14e6 1e-6 = 87.96 ohm.
  const double x = 2.0 * 3.141592653589793 * 14e6 * 1e-6;
  struct q_case {
    int type;
    double expected_r;
  };
  // Types 0 and 2 give R = X / Q, about 0.352 ohm. Types 1 and 3 give R = X Q, about 21990 ohm.
  // Type 4 takes no loss from Q.
  const q_case cases[] = {{0, x / 250}, {1, x * 250}, {2, x / 250}, {3, x * 250}, {4, 0.0}};
  for (const q_case& c : cases) {
    SCOPED_TRACE(c.type);
    model_builder b = dipole_model(10.0, 11, 0.001, 14.0);
    b.add_load(c.type, 1, 6, 0.0, 1e-6, 0.0, 250.0);
    memo_lines memo;
    NecDriver driver;
    ASSERT_EQ(nec_prepare(driver, *b, {&memo, nullptr, nullptr}), 1);
    ASSERT_EQ(context(driver).load_count, 1);
    // The added 1e-12 lets the type 4 case, which expects 0, pass.
    EXPECT_NEAR(context(driver).load_r[0], c.expected_r, 1e-9 * c.expected_r + 1e-12);
  }
  EXPECT_NEAR(x / 250, 0.352, 5e-4);

  struct material_case {
    int material;
    int loads;
  };
  // Material 0 adds no load. Material 1 adds a single conductivity load.
  const material_case materials[] = {{0, 0}, {1, 1}, {kUserMaterial, 0}};  // the driver's user material is not given
  for (const material_case& m : materials) {
    SCOPED_TRACE(m.material);
    model_builder b = dipole_model(10.0, 11, 0.001, 14.0);
    (*b).Env.Material = m.material;
    memo_lines memo;
    NecDriver driver;
    ASSERT_EQ(nec_prepare(driver, *b, {&memo, nullptr, nullptr}), 1);
    ASSERT_EQ(context(driver).load_count, m.loads);
    if (m.loads == 1) {
      // Kind 5 is the conductivity load, with tag 0 and segments 1 to 11, which is every segment
      // of the one wire.
      EXPECT_EQ(context(driver).load_kind[0], 5);
      EXPECT_EQ(context(driver).load_tag[0], 0);
      EXPECT_EQ(context(driver).load_first[0], 1);
      EXPECT_EQ(context(driver).load_last[0], 11);
      EXPECT_EQ(context(driver).load_r[0], MaterialConductivity(*b, UserMaterial{}));
    }
  }
}

TEST(NecDriver, RecordsBeyondThirtySourcesAndAHundredLoadsAndLinesAreFed) {
  // 64 short dipoles side by side, each fed; 100 loads and 100 lines between them.
  model_builder b(299.8);
  for (int k = 0; k < kSourceCapacity; ++k) {
    // Each 3-segment wire sits 0.2 m from the last and is fed at segment 2 with 1 + 0.01k volts,
    // so each source's record can be told apart.
    b.add_wire(k + 1, 3, 0.2 * k, 0, -0.05, 0.2 * k, 0, 0.05, 0.001).add_source(k + 1, 2, 1.0 + 0.01 * k);
  }
  // Loads cycle over the tags by k % kSourceCapacity + 1, so every tag exists.
  for (int k = 0; k < kLoadCapacity; ++k) b.add_load(0, k % kSourceCapacity + 1, 1, 1.0, 0.0, 0.0);
  // Each line joins segment 3 of tag k % 63 + 1 to the next tag, which keeps both ends within tags
  // 1 to 64.
  for (int k = 0; k < kLineCapacity; ++k) b.add_line(k % 63 + 1, 3, k % 63 + 2, 3, 300.0, 0.0);
  (*b).Env.Material = 1;
  driver_run run(*b);
  ASSERT_EQ(run.ran, 1) << run.lines().back();
  EXPECT_EQ(context(run.driver).load_count, kLoadCapacity + 1);
  EXPECT_EQ(context(run.driver).network_count, kLineCapacity);
  const CalcSummary& s = run.driver.Summary();
  ASSERT_EQ(s.SourceCount, kSourceCapacity);
  // Each source its own record: the voltages as fed.
  for (int k = 0; k < kSourceCapacity; ++k)
    EXPECT_FLOAT_EQ(s.Sources[static_cast<std::size_t>(k)].VRe, 1.0f + 0.01f * k);
  // Impedance lines start after the four head lines, so Z64 sits at index 4 + 63 = 67.
  EXPECT_EQ(run.lines()[4 + 63], "Z64 = " + FormatComplex(s.Sources[63].ZRe, s.Sources[63].ZIm) + " Ohm");
}

}  // namespace
}  // namespace vorlix
