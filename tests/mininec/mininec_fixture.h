#pragma once
// Hand-made models for the engine tests: straight wires given directly as calculation
// wires (one real wire each), so the tests do not depend on the segmentation rules.
#include <memory>
#include <string>
#include <vector>

#include "mininec/mininec_engine.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"
#include "platform/core/host.h"

namespace vorlix::test {

struct WireSpec {
  double X1, Y1, Z1, X2, Y2, Z2;
  double Radius;
  int Segments;  // segments of the calculation wire
};

// A model of straight wires at f MHz; each wire is element i and calculation wire i.
std::unique_ptr<ANTDEF> MakeModel(const std::vector<WireSpec>& wires, double frequency);

// Adds an enabled 1 V source at the position fraction of element (0-based), on the segment
// that holds it.
void AddSource(ANTDEF& model, int element, double fraction, double volts = 1.0);

// Adds an enabled load of the given type and values at the fraction of element.
ANTCARD& AddLoad(ANTDEF& model, int type, int element, double fraction, double f1, double f2 = 0.0, double f3 = 0.0,
                 double f4 = 0.0);

// An engine whose calculation-wire build keeps the model's calculation wires as they are.
MininecEngine MakeEngine();

// The real wires of a model of MakeModel (one per element), in which the engine finds the
// wires and segments its sources and loads name.
std::unique_ptr<CRealWires> RealWiresOf(const ANTDEF& model);

// Records the log lines.
class RecordingLog : public TextLog {
 public:
  void AddLine(std::string_view line) override { Lines.emplace_back(line); }
  std::vector<std::string> Lines;
};

// Counts the engine's stop checks and answers "stop" from check number stopAt on (0:
// never); the checks after that are not counted.
class StoppingCheck : public StopCheck {
 public:
  explicit StoppingCheck(int stopAt) : stopAt_(stopAt) {}
  bool StopRequested() override;
  int Calls = 0;

 private:
  int stopAt_;
};

// A centre-fed dipole along z of the given length (m), radius and segments, at f MHz.
std::unique_ptr<ANTDEF> MakeDipole(double length, double radius, int segments, double frequency);

// The impedance of the first source after a successful prepare and run.
struct RunOutcome {
  bool Prepared = false;
  bool Ran = false;
  std::complex<float> Z;
  double PeakGain = 0.0;
};
RunOutcome PrepareAndRun(MininecEngine& engine, const ANTDEF& model, CResult& results, const EngineHost& host = {});

}  // namespace vorlix::test
