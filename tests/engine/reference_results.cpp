/*
 * Runs one example model through one engine and writes each result as a text line: a keyword
 * followed by hex-float numbers, so that lines compare bit for bit. ReferenceLines loads the model
 * through LoadExampleModel and picks the engine. EngineLines prepares and runs it, then writes the
 * outcome, the summary and the cuts. After those come the segment currents for NEC-2, or the pulse
 * currents and the current store for MININEC. Only dipole.pzl adds the 3-D grid and both
 * near-field kinds.
 */
#include "reference_results.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "engine/calculation_engine.h"
#include "engine/mininec_calculation_engine.h"
#include "model/files/pzl_text.h"
#include "model/files/vxq_file.h"
#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"

namespace vorlix::test {
namespace {

// %a prints the exact binary value of the double, so the text round-trips without rounding.
std::string Hex(double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

class Line {
 public:
  explicit Line(std::string key) : text_(std::move(key)) {}
  // Every number, including counts and codes, is written through this overload, so it appears as a
  // hex float.
  Line& operator<<(double value) {
    text_ += ' ' + Hex(value);
    return *this;
  }
  Line& operator<<(const std::string& word) {
    text_ += ' ' + word;
    return *this;
  }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

void AddSummary(std::vector<std::string>& lines, const CalcSummary& summary) {
  lines.push_back((Line("summary") << static_cast<int>(summary.Engine) << summary.Frequency << summary.SourceCount
                                   << summary.GroundType << summary.Z0R)
                      .Text());
  // The source lines are bounded both by the reported count and by the array's capacity.
  for (int i = 0; i < summary.SourceCount && i < kSourceCapacity; ++i) {
    const SourceResult& s = summary.Sources[static_cast<std::size_t>(i)];
    lines.push_back(
        (Line("source " + std::to_string(i)) << s.VRe << s.VIm << s.IRe << s.IIm << s.ZRe << s.ZIm << s.Swr << s.Valid)
            .Text());
  }
}

void AddPoints(std::vector<std::string>& lines, const std::string& name, const std::vector<PatternPoint>& points) {
  for (std::size_t i = 0; i < points.size(); ++i) {
    const PatternPoint& p = points[i];
    lines.push_back(
        (Line(name + ' ' + std::to_string(i)) << p.FirstAngle << p.Azimuth << p.GainH << p.GainV << p.GainTotal)
            .Text());
  }
}

void AddCuts(std::vector<std::string>& lines, const PatternCuts& cuts) {
  lines.push_back((Line("cuts") << cuts.MaxGain << cuts.RangeLow << cuts.RangeHigh).Text());
  AddPoints(lines, "vertical", cuts.Vertical);
  AddPoints(lines, "horizontal", cuts.Horizontal);
}

// The near-field box around the dipole: both field kinds on a small grid beside the wire.
std::vector<NearFieldRequest> DipoleNearFieldRequests() {
  NearFieldRequest request;
  request.Power = 100.0;
  request.XStart = 0.5, request.XStop = 2.5, request.XCount = 3;
  request.YStart = -6.0, request.YStop = 6.0, request.YCount = 4;
  request.ZStart = 9.0, request.ZStop = 11.0, request.ZCount = 2;
  NearFieldRequest magnetic = request;
  magnetic.Kind = kNearFieldMagnetic;
  return {request, magnetic};
}

constexpr int kGridStep = 10;
// 180 / 10 + 1 gives 19 cuts and 19 directions, one every 10 degrees including both ends.
constexpr int kGridCuts = 180 / kGridStep + 1;
constexpr int kGridDirections = 180 / kGridStep + 1;

// Both engines through the engine interface; the lines keep the outcome codes each
// engine's entries had when the reference was recorded.
void EngineLines(std::vector<std::string>& lines, EngineKind kind, const ANTDEF& model, const CRealWires& realWires,
                 bool dipole, int threadSetting) {
  std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
  engine->SetThreadSetting(threadSetting);
  const bool nec = kind == EngineKind::Nec2;
  const EngineHost host;
  auto store = std::make_unique<CResult>();
  const PrepareOutcome prepared = engine->Prepare({&model, &realWires, true, store.get(), {}}, host);
  // Run is called only after a successful Prepare. Otherwise the default outcome is kept, and the
  // line after the outcome line returns.
  const RunOutcome run = prepared.Ok ? engine->Run(host) : RunOutcome{};
  lines.push_back((Line("outcome") << static_cast<double>(prepared.Ok) << static_cast<double>(run.Ok)).Text());
  if (!run.Ok) return;
  AddSummary(lines, run.Summary);
  AddCuts(lines, run.Cuts);
  if (nec) {
    lines.push_back((Line("power") << run.InputPower).Text());
    const SegmentCurrentSet& currents = run.SegmentCurrents;
    lines.push_back((Line("currents") << currents.Valid << currents.Count << currents.Wavelength
                                      << currents.LargestCurrent << currents.HighestSegment << currents.AddedHeight)
                        .Text());
    for (int i = 0; i < currents.UsableCount(); ++i) {
      const SegmentCurrent& c = currents.Items[static_cast<std::size_t>(i)];
      lines.push_back((Line("segment " + std::to_string(i))
                       << c.Tag << c.Segment << c.X << c.Y << c.Z << c.Length << c.Magnitude << c.Phase)
                          .Text());
    }
  } else {
    // This cast relies on MakeCalculationEngine returning a MininecCalculationEngine for
    // EngineKind::Mininec.
    const auto& mininec = static_cast<const MininecCalculationEngine&>(*engine);
    const std::vector<ComplexF>& currents = mininec.Engine().State().Currents;
    for (std::size_t i = 0; i < currents.size(); ++i)
      lines.push_back((Line("pulse " + std::to_string(i)) << currents[i].real() << currents[i].imag()).Text());
    const CResult& results = *run.Results;
    lines.push_back((Line("store") << results.LastPulse << results.MaxRe << results.MaxIm << results.RowCount).Text());
    // Slots go up to LastPulse inclusive and are capped at the store's capacity.
    for (int i = 0; i <= results.LastPulse && i < kCurrentStoreCapacity; ++i) {
      const auto slot = static_cast<std::size_t>(i);
      lines.push_back((Line("slot " + std::to_string(i)) << results.Magnitudes[slot] << results.SignBits[slot]).Text());
    }
  }
  if (!dipole) return;
  const GridOutcome grid = engine->Pattern3D({kGridStep, kGridStep, kGridCuts, kGridDirections}, host);
  // The NEC-2 entry answered 0 for a grid, the MININEC entry true.
  const double gridCode = nec ? (grid.Ok ? 0.0 : 1.0) : (grid.Ok ? 1.0 : 0.0);
  lines.push_back((Line("grid") << gridCode << grid.PeakGain).Text());
  AddPoints(lines, "grid", grid.Points);
  for (const NearFieldRequest& request : DipoleNearFieldRequests()) {
    const NearFieldOutcome near = engine->NearField(request, host);
    // The near-field kind becomes part of the key, so the electric and magnetic blocks stay apart.
    lines.push_back((Line("near " + std::to_string(request.Kind)) << static_cast<double>(near.Ok)).Text());
    if (nec) {
      for (const NearFieldPoint& p : near.Points)
        lines.push_back((Line("near") << p.X << p.Y << p.Z << p.Magnitude).Text());
    } else {
      // The MININEC near field is written as the rows of its text table, each prefixed with
      // "near".
      for (std::size_t i = 0; i < near.Table.Count(); ++i) lines.push_back("near " + near.Table[i]);
    }
  }
}

}  // namespace

std::unique_ptr<ANTDEF> LoadExampleModel(const std::string& file, CRealWires& realWires) {
  auto model = std::make_unique<ANTDEF>();
  model->Reset();
  const std::string path = std::string(VORLIX_EXAMPLES_DIR) + file;
  std::string comment;
  // A .vxq file goes through LoadModelFile; any other file is read whole in binary and parsed as
  // pzl text.
  if (file.ends_with(".vxq")) {
    if (!LoadModelFile(*model, path, comment).ok) return nullptr;
  } else {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!ReadPzlText(*model, text.str(), comment, file).ok) return nullptr;
  }
  // A non-empty result from ReadyModelForRun means the model could not be made ready, so null is
  // returned.
  if (!ReadyModelForRun(*model, realWires, RealWiresForRun::Rebuilt).empty()) return nullptr;
  return model;
}

const std::vector<std::string>& ReferenceExamples() {
  static const std::vector<std::string> files = {
      "dipole.pzl",           "dipole.vxq", "tapered_dipole.pzl", "vertical_radials.pzl",
      "vertical_radials.vxq", "yagi3.pzl",  "yagi3.vxq",          "yagi3_tuned.vxq"};
  return files;
}

std::vector<std::string> ReferenceLines(const std::string& exampleFile, const std::string& engine, int threadSetting) {
  std::vector<std::string> lines;
  auto realWires = std::make_unique<CRealWires>();
  std::unique_ptr<ANTDEF> model = LoadExampleModel(exampleFile, *realWires);
  if (!model) {
    lines.push_back("unreadable");
    return lines;
  }
  // Only dipole.pzl gets the grid and near-field lines; dipole.vxq does not.
  const bool dipole = exampleFile == "dipole.pzl";
  // Any engine name other than "nec2" selects MININEC.
  EngineLines(lines, engine == "nec2" ? EngineKind::Nec2 : EngineKind::Mininec, *model, *realWires, dipole,
              threadSetting);
  return lines;
}

}  // namespace vorlix::test
