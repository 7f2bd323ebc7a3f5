#pragma once
// Models for the driver as the window hands them over, a memo that records its lines,
// stop checks that act at one chosen check, and the driver's entries with the window's
// names.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/solver/nec_driver.h"
#include "platform/core/host.h"
#include "solution_fixture.h"
#include "tests/support/stop_check.h"

namespace vorlix::driver_test {

class memo_lines : public TextLog {
 public:
  void AddLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// The driver's entries under the window's names; every test drives a driver of its own.
// The model's real wires, built as every rebuild of the model builds them, go with it.
inline int nec_prepare(NecDriver& driver, ANTDEF& model, const EngineHost& memo) {
  const auto wires = std::make_unique<CRealWires>();
  TextLines summary;
  BuildRealWires(*wires, model, summary);
  return driver.Prepare(model, *wires, memo);
}
inline int nec_run(NecDriver& driver, const ANTDEF& model, const EngineHost& memo) { return driver.Run(model, memo); }
inline int nec_pattern_3d(NecDriver& driver, double elevationStep, double azimuthStep, int azimuthCount,
                          int elevationCount, std::span<PatternPoint> points, const EngineHost& host) {
  return driver.Pattern3D(elevationStep, azimuthStep, azimuthCount, elevationCount, points, host);
}
inline int nec_near_field(NecDriver& driver, int gridKind, const NearFieldRequest& request,
                          std::span<NearFieldPoint> points, const EngineHost& host) {
  return driver.NearField(gridKind, request, points, host);
}
inline void nec_release(NecDriver& driver) { driver.Release(); }
inline void invalidate_nec_currents(NecDriver& driver) { driver.InvalidateCurrents(); }
inline void free_nec_pattern_arrays(NecDriver& driver) { driver.FreePatternArrays(); }

// Stops at one chosen stop check (0: never) and counts the checks.
using stop_at = test::StopAtCheck;

// Calls an action at one stop check (0: never), counts the checks and never stops.
class pump_at : public StopCheck {
 public:
  explicit pump_at(int at_call = 0, std::function<void()> action = {})
      : at_call_(at_call), action_(std::move(action)) {}
  bool StopRequested() override {
    if (++calls == at_call_ && action_) action_();
    return false;
  }
  int calls = 0;

 private:
  int at_call_;
  std::function<void()> action_;
};

// A model at mhz with the records the tests add; lowest z kept up to date by add_wire.
struct model_builder {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();

  explicit model_builder(double mhz = 299.8) {
    model->Reset();
    model->DesignFrequency = model->CalcFrequency = mhz;
    model->Wavelength = kSpeedOfLight / mhz;
    model->LowestZ = 1e9;
  }
  model_builder& add_wire(int tag, int segments, double x1, double y1, double z1, double x2, double y2, double z2,
                          double radius) {
    model->Elements[static_cast<std::size_t>(model->ElementCount++)] =
        solution_test::wire(tag, segments, x1, y1, z1, x2, y2, z2, radius);
    model->LowestZ = std::min({model->LowestZ, z1, z2});
    if (z1 == 0.0 || z2 == 0.0) model->GroundedWire = 1;
    return *this;
  }
  model_builder& add_source(int tag, int segment, double volts = 1.0) {
    ANTCARD& s = model->Sources[static_cast<std::size_t>(model->SourceCount++)];
    s = ANTCARD{};
    s.Kind = CardKind::EX;
    s.I2 = tag;
    s.I3 = segment;
    s.I6 = PositionKind::Centre;
    s.F1 = volts;
    s.Flag = 1;
    return *this;
  }
  model_builder& add_load(int type, int tag, int segment, double r, double l, double c, double q = 0.0) {
    ANTCARD& d = model->Loads[static_cast<std::size_t>(model->LoadCount++)];
    d = ANTCARD{};
    d.Kind = CardKind::LD;
    d.I1 = type;
    d.I2 = tag;
    d.I3 = d.I4 = segment;
    d.F1 = r, d.F2 = l, d.F3 = c, d.F4 = q;
    d.Flag = 1;
    return *this;
  }
  model_builder& add_line(int tag1, int seg1, int tag2, int seg2, double z0, double length) {
    ANTCARD& t = model->Lines[static_cast<std::size_t>(model->LineCount++)];
    t = ANTCARD{};
    t.Kind = CardKind::TL;
    t.I1 = tag1, t.I2 = seg1, t.I3 = tag2, t.I4 = seg2;
    t.F1 = z0, t.F2 = length;
    t.Flag = 1;
    return *this;
  }
  model_builder& ground(int type, double permittivity = 13.0, double conductivity = 0.005) {
    model->Env.GroundType = type;
    model->Env.Media[0].Dieleciric = permittivity;
    model->Env.Media[0].Conductivity = conductivity;
    model->Env.MediaMax = 1;
    return *this;
  }
  ANTDEF& operator*() { return *model; }
};

// A vertical centre-fed dipole (z from z0 - length / 2), 1 V on its middle segment.
inline model_builder dipole_model(double length, int segments, double radius, double mhz = 299.8, double z0 = 0.0) {
  model_builder b(mhz);
  b.add_wire(1, segments, 0, 0, z0 - length / 2, 0, 0, z0 + length / 2, radius).add_source(1, segments / 2 + 1);
  return b;
}

// Prepares and runs through a driver of its own on the thread setting; the lines of both
// calls in lines.
struct driver_run {
  NecDriver driver;
  memo_lines memo;
  stop_at pump;
  int prepared = 0;
  int ran = 0;

  explicit driver_run(ANTDEF& model, int stop_at_call = 0, int thread_setting = 0) : pump(stop_at_call) {
    driver.SetThreadSetting(thread_setting);
    const EngineHost host{&memo, nullptr, &pump};
    prepared = nec_prepare(driver, model, host);
    if (prepared == 1) ran = nec_run(driver, model, host);
  }
  const std::vector<std::string>& lines() const { return memo.lines; }
};

}  // namespace vorlix::driver_test
