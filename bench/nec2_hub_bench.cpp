// A whole NEC-2 Start run (preparation, fill, factorisation, solution, two cuts) of one-segment
// radials meeting at one point, beside the same count of wires that meet nowhere: every basis
// function of a hub reaches all its members, which must cost about what the matrix costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "nec2/solver/nec_driver.h"
#include "platform/core/host.h"
#include "platform/core/text_lines.h"
#include "platform/core/worker_pool.h"

namespace {

using namespace vorlix;

// How the one radial becomes many.
enum class layout { row = 0, turned = 1, turned_unsymmetric = 2 };

// Radials of 2 m, 0.1 mm thick, 10 m up at 14.2 MHz, fed on the first: a GR card turns the
// first into `wires` copies about one point (sections the solution transforms between); a GM
// card's turns make the same hub as wires of their own (the whole matrix, each row summing the
// hub once); without a hub a GM card copies it 1 m apart in a row.
struct radial_model {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
};

radial_model radials(int count, layout kind) {
  radial_model r;
  ANTDEF& model = *r.model;
  model.SetDesignFrequency(14.2);
  model.CalcFrequency = 14.2;
  ANTCARD& radial = model.Elements[static_cast<std::size_t>(model.ElementCount++)];
  radial.Kind = CardKind::GW;
  radial.I1 = 1;
  radial.I2 = 1;
  radial.F3 = radial.F6 = 10.0;
  radial.F4 = 2.0;
  radial.F7 = 0.0001;
  radial.Flag = 1;
  ANTCARD& copies = model.Elements[static_cast<std::size_t>(model.ElementCount++)];
  copies.Kind = kind == layout::turned ? CardKind::GR : CardKind::GM;
  copies.I1 = 1;
  copies.I2 = kind == layout::turned ? count : count - 1;
  if (kind == layout::row) copies.F5 = 1.0;
  if (kind == layout::turned_unsymmetric) copies.F3 = 360.0 / count;
  copies.Flag = 1;
  ANTCARD& source = model.Sources[static_cast<std::size_t>(model.SourceCount++)];
  source.Kind = CardKind::EX;
  source.I2 = 1;
  source.I3 = 1;
  source.F1 = 1.0;
  source.Flag = 1;
  if (!ReadyModelForRun(model, *r.wires, RealWiresForRun::Rebuilt).empty()) r.model.reset();
  return r;
}

void BM_NecRunOfRadials(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  radial_model r = radials(count, static_cast<layout>(state.range(1)));
  if (!r.model) {
    state.SkipWithError("the model could not be readied");
    return;
  }
  NecDriver driver;
  driver.SetThreadSetting(static_cast<int>(state.range(2)));
  for (auto _ : state) {
    if (driver.Prepare(*r.model, *r.wires, {}) != 1 || driver.Run(*r.model, {}) != 1) {
      state.SkipWithError("the model did not run");
      return;
    }
  }
  state.counters["segments"] = driver.Currents().Count;
  state.counters["threads"] = EngineThreadCount(static_cast<int>(state.range(2)));
}
BENCHMARK(BM_NecRunOfRadials)
    ->Args({250, 1, 1})
    ->Args({500, 1, 1})
    ->Args({1000, 1, 1})
    ->Args({1000, 0, 1})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 2, 1})
    ->Args({1000, 2, 0})
    ->ArgNames({"wires", "hub", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The longest stretch of a Start run of such a hub between two asks of the stop check, the run's
// start and end counting as asks: how long Stop may wait at worst. On a loaded machine the wall
// clock's stretches include the time the run waited for a processor; the processor time of the
// process (all its threads) gives the work of a stretch, whatever the load. The label names the
// stage and the last memo line the stretch of most processor time began after.
class gap_recorder final : public StopCheck, public TextLog, public ProgressSink {
 public:
  bool StopRequested() override {
    const std::lock_guard lock(mutex_);
    Mark();
    ++checks_;
    return false;
  }
  void AddLine(std::string_view line) override {
    const std::lock_guard lock(mutex_);
    line_ = line;
    if (line.starts_with("Z1 = ")) Reach(kNotes);
  }
  void SetRange(int, int) override {}
  void SetPosition(int) override {}
  void SetPhase(ProgressPhase phase) override {
    const std::lock_guard lock(mutex_);
    stage_ = phase == ProgressPhase::Fill            ? "fill"
             : phase == ProgressPhase::Factorisation ? "factorisation"
                                                     : "pattern";
    Reach(phase == ProgressPhase::Fill ? kFill : phase == ProgressPhase::Factorisation ? kSolution : kPattern);
  }

  // The stretches of the run the log and the bar mark: the set-up before the fill, the fill, the
  // factorisation with the solution and its currents up to the impedance line, the notes up to
  // the pattern, the two cuts.
  enum Stretch { kSetUp, kFill, kSolution, kNotes, kPattern, kEnd, kStretches };
  static constexpr std::array<const char*, kEnd> kStretchNames = {"set_up_ms", "fill_ms", "solution_ms", "notes_ms",
                                                                  "pattern_ms"};
  // Wall time of each stretch of the last run.
  std::array<double, kEnd> StretchMs() const {
    std::array<double, kEnd> ms{};
    for (int k = 0; k < kEnd; ++k)
      ms[k] = std::chrono::duration<double, std::milli>(reached_[k + 1] - reached_[k]).count();
    return ms;
  }
  void End() { Reach(kEnd); }

  // The run starts now: what the preparation asked does not count.
  void Begin() {
    last_wall_ = std::chrono::steady_clock::now();
    reached_.fill(last_wall_);
    stretch_ = kSetUp;
    last_cpu_ = ProcessorMs();
    longest_wall_ = longest_cpu_ = 0.0;
    checks_ = 0;
    stage_ = "set-up";
    last_line_ = line_;
    last_stage_ = stage_;
  }
  void Mark() {
    const auto now = std::chrono::steady_clock::now();
    const double cpu = ProcessorMs();
    longest_wall_ = std::max(longest_wall_, std::chrono::duration<double, std::milli>(now - last_wall_).count());
    if (cpu - last_cpu_ > longest_cpu_) {
      longest_cpu_ = cpu - last_cpu_;
      where_ = last_stage_ + " after \"" + last_line_ + "\"";
    }
    last_wall_ = now;
    last_cpu_ = cpu;
    last_line_ = line_;
    last_stage_ = stage_;
  }
  double longest_wall() const { return longest_wall_; }
  double longest_cpu() const { return longest_cpu_; }
  long checks() const { return checks_; }
  const std::string& where() const { return where_; }

 private:
  static double ProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
  }

  // The stretch reached (a later one only) at the time reached.
  void Reach(Stretch stretch) {
    if (stretch <= stretch_) return;
    const auto now = std::chrono::steady_clock::now();
    for (int k = stretch_ + 1; k <= stretch; ++k) reached_[k] = now;
    stretch_ = stretch;
  }

  std::mutex mutex_;
  Stretch stretch_ = kSetUp;
  std::array<std::chrono::steady_clock::time_point, kStretches> reached_{};
  std::chrono::steady_clock::time_point last_wall_;
  double last_cpu_ = 0.0, longest_wall_ = 0.0, longest_cpu_ = 0.0;
  long checks_ = 0;
  std::string line_, last_line_, where_, stage_, last_stage_;
};

// The hub of `count` radials of 2 m, 0.1 mm thick, 10 m up at 14.2 MHz as a deck gives it: one
// radial turned by a GR card, or a GW card for each radial (tags 1 up).
radial_model radial_deck(int count, bool gr) {
  std::vector<std::string> lines = {"CM radials from one point", "CE"};
  char line[160];
  for (int k = 0; k < (gr ? 1 : count); ++k) {
    const double turn = 2.0 * 3.14159265358979323846 * k / count;
    std::snprintf(line, sizeof line, "GW %d 1 0 0 10 %.12g %.12g 10 0.0001", k + 1, 2.0 * std::cos(turn),
                  2.0 * std::sin(turn));
    lines.emplace_back(line);
  }
  if (gr) lines.push_back("GR 1 " + std::to_string(count));
  for (const char* tail : {"GE 0", "EX 0 1 1 0 1 0", "FR 0 1 0 0 14.2 0", "EN"}) lines.emplace_back(tail);
  radial_model r;
  r.model->Reset();
  NecDeck deck;
  std::string comment;
  if (!ParseNecDeck(TextLines(lines), deck, "hub.nec") || !BuildFromNecCards(*r.model, deck, comment, "hub.nec") ||
      !ReadyModelForRun(*r.model, *r.wires, RealWiresForRun::Rebuilt).empty())
    r.model.reset();
  return r;
}

void BM_NecStopCheckGapsOfRadials(benchmark::State& state) {
  radial_model r = radial_deck(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (!r.model) {
    state.SkipWithError("the deck could not be read");
    return;
  }
  NecDriver driver;
  driver.SetThreadSetting(static_cast<int>(state.range(2)));
  gap_recorder recorder;
  const EngineHost host{&recorder, &recorder, &recorder};
  for (auto _ : state) {
    state.PauseTiming();
    const bool prepared = driver.Prepare(*r.model, *r.wires, host) == 1;
    state.ResumeTiming();
    recorder.Begin();
    if (!prepared || driver.Run(*r.model, host) != 1) {
      state.SkipWithError("the model did not run");
      return;
    }
    recorder.Mark();
    recorder.End();
  }
  state.counters["longest_gap_ms"] = recorder.longest_wall();
  state.counters["longest_gap_cpu_ms"] = recorder.longest_cpu();
  state.counters["checks"] = static_cast<double>(recorder.checks());
  const auto stretches = recorder.StretchMs();
  for (std::size_t k = 0; k < stretches.size(); ++k) state.counters[gap_recorder::kStretchNames[k]] = stretches[k];
  state.SetLabel(recorder.where());
}
BENCHMARK(BM_NecStopCheckGapsOfRadials)
    ->Args({6000, 1, 0})
    ->Args({6000, 0, 0})
    ->ArgNames({"radials", "gr", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
