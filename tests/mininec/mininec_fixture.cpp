/*
 * Builds hand-made models for the engine tests and runs the engine on them. MakeModel writes each
 * wire twice, as a GW element card and as a calculation wire with the same segment count.
 * AddSource and AddLoad then add EX and LD cards that name that element by its 1-based index, so
 * they must follow MakeModel. PrepareAndRun prepares the engine on the model's real wires, runs
 * it, and reads back the first source's impedance and the peak gain.
 */
#include "mininec_fixture.h"

#include <algorithm>

#include "model/records/job_settings.h"
#include "platform/core/text_lines.h"

namespace vorlix::test {

std::unique_ptr<ANTDEF> MakeModel(const std::vector<WireSpec>& wires, double frequency) {
  auto model = std::make_unique<ANTDEF>();
  model->DesignFrequency = frequency;
  model->CalcFrequency = frequency;
  model->ElementCount = static_cast<int>(wires.size());
  model->CalcWireCount = static_cast<int>(wires.size());
  model->SourceCount = 0;
  model->LoadCount = 0;
  model->LoadsFlag = 1;
  model->Env = ENVDEF{};
  model->Env.Z0R = 50.0f;
  for (std::size_t i = 0; i < wires.size(); ++i) {
    const WireSpec& w = wires[i];
    ANTCARD& card = model->Elements[i];
    card = ANTCARD{};
    card.Kind = CardKind::GW;
    card.I1 = static_cast<int>(i) + 1;
    card.I2 = w.Segments;
    card.F1 = w.X1;
    card.F2 = w.Y1;
    card.F3 = w.Z1;
    card.F4 = w.X2;
    card.F5 = w.Y2;
    card.F6 = w.Z2;
    card.F7 = w.Radius;
    card.Flag = 1;
    CALCWIRE& calc = model->CalcWires[i];
    calc = CALCWIRE{};
    calc.SegmentCount = w.Segments;
    calc.ElementIndex = static_cast<int>(i);
    calc.OriginTag = static_cast<int>(i) + 1;
    calc.X1 = w.X1;
    calc.Y1 = w.Y1;
    calc.Z1 = w.Z1;
    calc.X2 = w.X2;
    calc.Y2 = w.Y2;
    calc.Z2 = w.Z2;
    calc.Radius = w.Radius;
  }
  return model;
}

void AddSource(ANTDEF& model, int element, double fraction, double volts) {
  ANTCARD& source = model.Sources[static_cast<std::size_t>(model.SourceCount++)];
  source = ANTCARD{};
  source.Kind = CardKind::EX;
  source.I2 = element + 1;
  const int segments = std::max(model.Elements[static_cast<std::size_t>(element)].I2, 1);
  // The segment is the fraction times the count, plus one, kept within 1..segments; with 21
  // segments, 0.5 gives 11 and 1.0 gives 22, which is clamped to 21. The count is raised to at
  // least 1 so that the clamp range is never empty.
  source.I3 = std::clamp(static_cast<int>(fraction * segments) + 1, 1, segments);
  source.I6 = element + 1;
  source.F1 = volts;
  source.F7 = fraction;
  source.Flag = 1;
}

ANTCARD& AddLoad(ANTDEF& model, int type, int element, double fraction, double f1, double f2, double f3, double f4) {
  ANTCARD& load = model.Loads[static_cast<std::size_t>(model.LoadCount++)];
  load = ANTCARD{};
  load.Kind = CardKind::LD;
  load.I1 = type;
  load.I2 = element + 1;
  // Segment I3 of N segments sits at I3 / (N + 1) of the wire.
  const int segments = model.Elements[static_cast<std::size_t>(element)].I2;
  // Rounds fraction × (N + 1) to the nearest segment; with 9 segments, 0.5 gives 5 + 0.5, which
  // truncates to 5.
  load.I3 = static_cast<int>(fraction * (segments + 1) + 0.5);
  load.I6 = element + 1;
  load.F1 = f1;
  load.F2 = f2;
  load.F3 = f3;
  load.F4 = f4;
  load.F7 = fraction;
  load.Flag = 1;
  return load;
}

MininecEngine MakeEngine() {
  // The build callback leaves the model alone and returns a default outcome.
  return MininecEngine([](ANTDEF&, const CRealWires&) { return CalcWireOutcome{}; });
}

std::unique_ptr<CRealWires> RealWiresOf(const ANTDEF& model) {
  auto wires = std::make_unique<CRealWires>();
  auto built = std::make_unique<ANTDEF>(model);  // the build derives fields of the records
  TextLines summary;
  BuildRealWires(*wires, *built, summary);
  return wires;
}

bool StoppingCheck::StopRequested() {
  // For stopAt 3, calls 1 and 2 answer false and call 3 answers true with Calls at 3. Later calls
  // answer true at the first test without counting. With stopAt 0 the first test never holds, and
  // ++Calls never equals 0 in a test's span.
  if (stopAt_ > 0 && Calls >= stopAt_) return true;
  return ++Calls == stopAt_;
}

std::unique_ptr<ANTDEF> MakeDipole(double length, double radius, int segments, double frequency) {
  auto model = MakeModel({{0, 0, -length / 2, 0, 0, length / 2, radius, segments}}, frequency);
  AddSource(*model, 0, 0.5);
  return model;
}

RunOutcome PrepareAndRun(MininecEngine& engine, const ANTDEF& model, CResult& results, const EngineHost& host) {
  RunOutcome outcome;
  outcome.Prepared = engine.Prepare(model, *RealWiresOf(model), kMininecPulseLimit, host, results);
  // If prepare fails, Ran stays false and Z and PeakGain keep their defaults.
  if (!outcome.Prepared) return outcome;
  outcome.Ran = engine.Run(host, results);
  // Read even when Run returns false; the model needs at least one source.
  const SourceResult& source = engine.Summary().Sources[0];
  outcome.Z = {source.ZRe, source.ZIm};
  outcome.PeakGain = engine.Cuts().MaxGain;
  return outcome;
}

}  // namespace vorlix::test
