// The 3-D pattern and the near field on the solved context: refusals, layout, stops,
// thread counts, and the pattern routine's own edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "driver_fixture.h"
#include "nec2/geometry/nec_context.h"
#include "platform/core/worker_pool.h"

namespace vorlix {
namespace {

using namespace driver_test;

class progress_recorder : public ProgressSink {
 public:
  void SetRange(int, int maximum) override { this->maximum = maximum; }
  void SetPosition(int position) override { positions.push_back(position); }
  int maximum = 0;
  std::vector<int> positions;
};

// The driver solved for a half-wave dipole at 299.8 MHz.
void solve_dipole(NecDriver& driver) {
  model_builder b = dipole_model(0.5, 21, 0.001);
  memo_lines memo;
  const EngineHost host{&memo, nullptr, nullptr};
  ASSERT_EQ(nec_prepare(driver, *b, host), 1);
  ASSERT_EQ(nec_run(driver, *b, host), 1);
}

TEST(NecGrids, RefusedWithoutASolvedContextOrWithBadCountsAndPointsStayAsTheyWere) {
  NecDriver driver;
  std::vector<PatternPoint> points(12, PatternPoint{1, 2, 3, 4, 5});
  std::vector<NearFieldPoint> near(8, NearFieldPoint{1, 2, 3, 4});
  NearFieldRequest request;
  request.XCount = request.YCount = request.ZCount = 2;
  EXPECT_EQ(nec_pattern_3d(driver, 10, 30, 3, 4, points, {}), 1);
  EXPECT_EQ(nec_near_field(driver, 0, request, near, {}), 0);

  // Prepared only: still no currents to compute with.
  model_builder b = dipole_model(0.5, 21, 0.001);
  memo_lines memo;
  ASSERT_EQ(nec_prepare(driver, *b, {&memo, nullptr, nullptr}), 1);
  EXPECT_EQ(nec_pattern_3d(driver, 10, 30, 3, 4, points, {}), 1);
  EXPECT_EQ(nec_near_field(driver, 0, request, near, {}), 0);

  solve_dipole(driver);
  EXPECT_EQ(nec_pattern_3d(driver, 10, 30, 0, 4, points, {}), 1);
  EXPECT_EQ(nec_pattern_3d(driver, 10, 30, 3, 5, points, {}), 1);  // 15 points do not fit 12
  request.ZCount = 0;
  EXPECT_EQ(nec_near_field(driver, 0, request, near, {}), 0);
  request.ZCount = 3;  // 12 points do not fit 8
  EXPECT_EQ(nec_near_field(driver, 0, request, near, {}), 0);
  for (const PatternPoint& p : points) EXPECT_EQ(p.GainTotal, 5.0);
  for (const NearFieldPoint& p : near) EXPECT_EQ(p.Magnitude, 4.0);

  // A new preparation ends the solved state.
  ASSERT_EQ(nec_prepare(driver, *b, {&memo, nullptr, nullptr}), 1);
  EXPECT_EQ(nec_pattern_3d(driver, 10, 30, 3, 4, points, {}), 1);
}

TEST(NecGrids, Pattern3DRowsOfConstantAzimuthIdenticalOnOneAndAllThreads) {
  NecDriver driver;
  solve_dipole(driver);
  const int na = 12, ne = 19;
  std::vector<PatternPoint> one(na * ne), all(na * ne);
  progress_recorder bar;
  driver.SetThreadSetting(1);
  ASSERT_EQ(nec_pattern_3d(driver, 10, 30, na, ne, one, {nullptr, &bar, nullptr}), 0);
  driver.SetThreadSetting(8);
  ASSERT_EQ(nec_pattern_3d(driver, 10, 30, na, ne, all, {}), 0);
  EXPECT_EQ(bar.maximum, na);
  EXPECT_EQ(bar.positions.back(), na);
  double peak = -1e9;
  for (int k = 0; k < na; ++k)
    for (int j = 0; j < ne; ++j) {
      const PatternPoint& p = one[static_cast<std::size_t>(k * ne + j)];
      EXPECT_EQ(p.Azimuth, 30.0 * k);
      EXPECT_EQ(p.FirstAngle, 90.0 - 10.0 * j);
      peak = std::max(peak, p.GainTotal);
      const PatternPoint& q = all[static_cast<std::size_t>(k * ne + j)];
      EXPECT_EQ(std::memcmp(&p, &q, sizeof p), 0);  // bit-identical
    }
  EXPECT_EQ(driver.PeakGain(), peak);
  // The vertical dipole: 2.15 dBi broadside, nothing along its axis.
  EXPECT_NEAR(one[0].GainTotal, 2.15, 0.05);
  EXPECT_LT(one[9].GainTotal - peak, -30.0);
}

TEST(NecGrids, StoppedGridsReturnFailureAndLeaveTheCallersPointsAndPeak) {
  NecDriver driver;
  solve_dipole(driver);
  std::vector<PatternPoint> points(36 * 10, PatternPoint{1, 2, 3, 4, 5});
  ASSERT_EQ(nec_pattern_3d(driver, 10, 10, 36, 10, points, {}), 0);
  const double peak = driver.PeakGain();
  std::fill(points.begin(), points.end(), PatternPoint{1, 2, 3, 4, 5});
  stop_at stop(3);
  progress_recorder bar;
  EXPECT_EQ(nec_pattern_3d(driver, 10, 10, 36, 10, points, {nullptr, &bar, &stop}), 1);
  EXPECT_EQ(driver.PeakGain(), peak);
  for (const PatternPoint& p : points) EXPECT_EQ(p.GainTotal, 5.0);

  NearFieldRequest request;
  request.XCount = request.YCount = request.ZCount = 3;
  request.XStart = 0.1, request.XStop = 0.3;
  std::vector<NearFieldPoint> near(27, NearFieldPoint{1, 2, 3, 4});
  stop_at near_stop(2);
  EXPECT_EQ(nec_near_field(driver, 0, request, near, {nullptr, &bar, &near_stop}), 0);
  for (const NearFieldPoint& p : near) EXPECT_EQ(p.Magnitude, 4.0);
  // The stop belongs to its call: the next computation, without it, completes.
  EXPECT_EQ(nec_near_field(driver, 0, request, near, {nullptr, &bar, nullptr}), 1);
}

TEST(NecGrids, NearFieldPointsIdenticalOnOneAndAllThreads) {
  NecDriver driver;
  solve_dipole(driver);
  NearFieldRequest request;
  request.XCount = 9, request.YCount = 2, request.ZCount = 2;
  request.XStart = -0.3, request.XStop = 0.5;
  request.YStart = 0.0005, request.YStop = 0.2;  // the first row runs through the wire
  request.ZStart = -0.2, request.ZStop = 0.1;
  for (const int kind : {kNearFieldElectric, kNearFieldMagnetic}) {
    request.Kind = kind;
    std::vector<NearFieldPoint> one(36), all(36);
    driver.SetThreadSetting(1);
    ASSERT_EQ(nec_near_field(driver, 0, request, one, {}), 1);
    driver.SetThreadSetting(8);
    ASSERT_EQ(nec_near_field(driver, 0, request, all, {}), 1);
    EXPECT_EQ(std::memcmp(one.data(), all.data(), one.size() * sizeof(NearFieldPoint)), 0) << kind;
  }
}

TEST(NecGrids, NearFieldGridOrderProgressAndFarFieldLimit) {
  NecDriver driver;
  solve_dipole(driver);
  NearFieldRequest request;
  request.XCount = 2, request.YCount = 3, request.ZCount = 2;
  request.XStart = 0.2, request.XStop = 0.4;
  request.YStart = -0.1, request.YStop = 0.1;
  request.ZStart = 0.0, request.ZStop = 0.5;
  std::vector<NearFieldPoint> near(12);
  progress_recorder bar;
  ASSERT_EQ(nec_near_field(driver, 0, request, near, {nullptr, &bar, nullptr}), 1);
  EXPECT_EQ(bar.positions, (std::vector<int>{16, 33, 50, 66, 83, 100}));
  EXPECT_DOUBLE_EQ(near[1].X, 0.4);  // the first coordinate fastest
  EXPECT_DOUBLE_EQ(near[2].Y, 0.0);
  EXPECT_DOUBLE_EQ(near[6].Z, 0.5);

  // Ten wavelengths broadside: the far field, |E| = sqrt(60 G Pin) / r and |H| = |E| / 376.73.
  // 2 %: the 1/r^2 terms are 1/(2 pi 10) of the field, and they add in quadrature.
  request.XCount = request.YCount = request.ZCount = 1;
  request.XStart = request.XStop = 10.0;
  request.YStart = request.YStop = request.ZStart = request.ZStop = 0.0;
  std::vector<NearFieldPoint> e(1), h(1);
  ASSERT_EQ(nec_near_field(driver, 0, request, e, {}), 1);
  request.Kind = kNearFieldMagnetic;
  ASSERT_EQ(nec_near_field(driver, 0, request, h, {}), 1);
  std::vector<PatternPoint> broadside(1);
  ASSERT_EQ(nec_pattern_3d(driver, 1, 1, 1, 1, broadside, {}), 0);
  const double gain = std::pow(10.0, broadside[0].GainTotal / 10.0);
  const double expected = std::sqrt(60.0 * gain * driver.InputPower()) / 10.0;
  EXPECT_NEAR(e[0].Magnitude, expected, 0.02 * expected);
  EXPECT_NEAR(h[0].Magnitude, e[0].Magnitude / 376.73, 0.02 * h[0].Magnitude);
  EXPECT_EQ(e[0].X, 10.0);
}

// The pattern routine itself on a solved context: a vertical dipole 1 m over perfect ground.
struct solved_context {
  solution_test::solution s = solution_test::dipole(0.5, 11, 0.001, 1.0);
  nec_context& c = s.prepare(1);
  solved_context() {
    EXPECT_EQ(c.add_source(0, 1, 6, 0, 1.0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(c.run_solution(false), 0);
  }
};

TEST(NecGrids, PatternSkipsBelowTheHorizonStopsAfterOneRecordAndWritesOnlyItsArray) {
  solved_context sc;
  nec_context& c = sc.c;
  // Theta from 100 down to 80 over ground: 100 and 95 are skipped, their records unwritten.
  std::vector<PatternPoint> points(6, PatternPoint{7, 7, 7, 7, 7});
  c.PatternCursor = {std::span<PatternPoint>(points).first(5), 0};
  c.set_pattern_request(0, 5, 1, 1000, 100.0, 0.0, -5.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(c.run_solution(true), 0);
  EXPECT_EQ(c.PatternCursor.next, 3u);
  EXPECT_EQ(points[0].FirstAngle, 90.0);
  EXPECT_EQ(points[2].FirstAngle, 80.0);
  EXPECT_EQ(points[3].GainTotal, 7.0);

  // An array shorter than the request: the routine never writes past it.
  c.PatternCursor = {std::span<PatternPoint>(points).first(2), 0};
  c.set_pattern_request(0, 4, 1, 1000, 90.0, 0.0, -5.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(c.run_solution(true), 0);
  EXPECT_EQ(points[2].FirstAngle, 80.0);  // left from the call before
  EXPECT_EQ(points[5].GainTotal, 7.0);

  // The stop token set before: exactly one record.
  StopToken stop;
  stop.RequestStop();
  c.host.stop = &stop;
  c.PatternCursor = {points, 0};
  c.set_pattern_request(0, 4, 2, 1000, 90.0, 0.0, -5.0, 10.0, 0.0, 0.0);
  EXPECT_EQ(c.run_solution(true), 99);
  EXPECT_EQ(c.PatternCursor.next, 1u);
  c.host.stop = nullptr;

  // Axis digit 0: minor and major axis gains in the places of GH and GV, GT the same.
  std::vector<PatternPoint> axes(1), components(1);
  c.PatternCursor = {axes, 0};
  c.set_pattern_request(0, 1, 1, 0, 60.0, 30.0, 0.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(c.run_solution(true), 0);
  c.PatternCursor = {components, 0};
  c.set_pattern_request(0, 1, 1, 1000, 60.0, 30.0, 0.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(c.run_solution(true), 0);
  EXPECT_NEAR(axes[0].GainTotal, components[0].GainTotal, 1e-12);
  // A linearly polarised wire: the major axis carries all, the minor nothing.
  EXPECT_NEAR(axes[0].GainV, components[0].GainTotal, 1e-6);
  EXPECT_LT(axes[0].GainH, -100.0);
  // Along the wire's axis no field: -999.99 in all three gains.
  c.PatternCursor = {components, 0};
  c.set_pattern_request(0, 1, 1, 1000, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(c.run_solution(true), 0);
  EXPECT_LT(components[0].GainTotal, -100.0);
}

TEST(NecGrids, EveryPatternDirectionReadsTheStopTokenAlsoBelowTheHorizon) {
  solved_context sc;
  nec_context& c = sc.c;
  // Theta from 180 down to 0 over ground: the first nine directions lie below the horizon.
  std::vector<PatternPoint> points(19);
  test::StopAtCheck count_only;
  c.host.stop = &count_only;
  c.PatternCursor = {points, 0};
  c.set_pattern_request(0, 19, 1, 1000, 180.0, 0.0, -10.0, 0.0, 0.0, 0.0);
  ASSERT_EQ(c.run_solution(true), 0);
  EXPECT_EQ(count_only.calls, 19);
  EXPECT_EQ(c.PatternCursor.next, 10u);

  // A stop among the skipped directions ends the pattern before it writes a record.
  test::StopAtCheck stop(3);
  c.host.stop = &stop;
  c.PatternCursor = {points, 0};
  c.set_pattern_request(0, 19, 1, 1000, 180.0, 0.0, -10.0, 0.0, 0.0, 0.0);
  EXPECT_EQ(c.run_solution(true), 99);
  EXPECT_EQ(stop.calls, 3);
  EXPECT_EQ(c.PatternCursor.next, 0u);
  c.host.stop = nullptr;
}

}  // namespace
}  // namespace vorlix

namespace vorlix {
namespace {

TEST(NecDriverReentry, EveryEntryButStopIsRefusedWhileACallIsRunning) {
  model_builder b = dipole_model(0.5, 21, 0.001);
  driver_run plain(*b);
  ASSERT_EQ(plain.ran, 1);
  NecDriver& driver = plain.driver;
  const SourceResult expected = driver.Summary().Sources[0];

  int prepare = 0, run = 0, grid = 0, near = 0;
  std::vector<PatternPoint> points(4);
  std::vector<NearFieldPoint> field(1);
  NearFieldRequest request;
  request.XCount = request.YCount = request.ZCount = 1;
  memo_lines inner;
  pump_at pump(3, [&] {
    prepare = nec_prepare(driver, *b, {&inner, nullptr, nullptr});
    run = nec_run(driver, *b, {&inner, nullptr, nullptr});
    grid = nec_pattern_3d(driver, 10, 10, 2, 2, points, {});
    near = nec_near_field(driver, 0, request, field, {});
    nec_release(driver);
    free_nec_pattern_arrays(driver);
  });
  memo_lines memo;
  const EngineHost host{&memo, nullptr, &pump};
  ASSERT_EQ(nec_prepare(driver, *b, host), 1);
  ASSERT_EQ(nec_run(driver, *b, host), 1);
  EXPECT_EQ(prepare, -1);
  EXPECT_EQ(run, -1);
  EXPECT_EQ(grid, 1);
  EXPECT_EQ(near, 0);
  EXPECT_TRUE(inner.lines.empty());
  EXPECT_EQ(driver.Summary().Sources[0].ZRe, expected.ZRe);
  EXPECT_EQ(driver.Cuts().Horizontal.size(), 361u);
  EXPECT_EQ(driver.Currents().Valid, 1);
  invalidate_nec_currents(driver);
  EXPECT_EQ(driver.Currents().Valid, 0);
  nec_release(driver);
  EXPECT_EQ(driver.Context(), nullptr);
  EXPECT_TRUE(driver.Currents().Items.empty());
  free_nec_pattern_arrays(driver);
  EXPECT_TRUE(driver.Cuts().Vertical.empty());
}

}  // namespace
}  // namespace vorlix
