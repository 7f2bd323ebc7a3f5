// A model calculates the same however it was kept: written in each format the program
// writes (the ".vxq" file and the ".pzl" text) and read back, it gives the same segments and
// the same impedances with either engine; a stack is its counts however it was kept.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "engine/mininec_calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/pzl_text.h"
#include "model/files/vxq_file.h"
#include "model/program/calculation_model.h"
#include "model/wires/stack_plan.h"
#include "platform/core/text_lines.h"
#include "tests/engine/deck_calls.h"

namespace vorlix::test {
namespace round_trip {

// A dipole 10 m up over real ground with a resistive load, a wire conductivity and a line
// to a dummy wire; its segment counts are the deck's own (21 and 3).
const std::vector<std::string> kDipoleDeck = {
    "CM dipole 10 m up over real ground, 50 ohm load, 300 ohm line to a dummy wire",
    "CE",
    "GW 1 21 0 -5.14 10 0 5.14 10 0.001",
    "GW 2 3 3 -0.2 10 3 0.2 10 0.001",
    "GE 1",
    "GN 2 0 0 0 13 0.005",
    "LD 0 1 3 3 50 0 0",
    "LD 5 1 0 0 3.7e7",
    "TL 1 11 2 2 300 1.5 0 0 0 0",
    "EX 0 1 11 0 1 0",
    "FR 0 6 0 0 13.9 0.1",
    "RP 0 91 1 1000 0 0 1 0",
    "EN",
};

struct Loaded {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::string comment;
};

Loaded LoadExample(const std::string& file) {
  Loaded loaded;
  loaded.model->Reset();
  const std::string path = std::string(VORLIX_EXAMPLES_DIR) + file;
  if (file.ends_with(".vxq")) {
    EXPECT_TRUE(LoadModelFile(*loaded.model, path, loaded.comment)) << file;
  } else {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(ReadPzlText(*loaded.model, text.str(), loaded.comment, file)) << file;
  }
  return loaded;
}

Loaded LoadDeck(const std::vector<std::string>& lines) {
  Loaded loaded;
  loaded.model->Reset();
  NecDeck deck;
  EXPECT_TRUE(ParseNecDeck(TextLines(lines), deck, "deck.nec"));
  EXPECT_TRUE(BuildFromNecCards(*loaded.model, deck, loaded.comment, "deck.nec"));
  return loaded;
}

// The model written as a ".vxq" image and read back into a new model.
Loaded ThroughVxq(const Loaded& from) {
  Loaded read;
  read.model->Reset();
  const std::string bytes = ModelFileBytes(*from.model, from.comment, kVxqElementsFirst);
  EXPECT_TRUE(ReadModelFileBytes(*read.model, bytes, read.comment, "round.vxq"));
  return read;
}

// The model written as ".pzl" text and read back; null when the text cannot hold it.
std::unique_ptr<Loaded> ThroughPzl(const Loaded& from) {
  std::string text;
  if (!WritePzlText(text, *from.model, from.comment)) return nullptr;
  auto read = std::make_unique<Loaded>();
  read->model->Reset();
  EXPECT_TRUE(ReadPzlText(*read->model, text, read->comment, "round.pzl"));
  return read;
}

struct RunFigures {
  bool ok = false;
  std::size_t segments = 0;  // NEC-2 segments or MININEC pulses
  std::vector<std::complex<double>> impedances;
  double maxGain = 0.0;
};

// The model run as Start runs it: a copy readied for the calculation, the stack built into it.
RunFigures RunAsStart(const ANTDEF& source, EngineKind kind) {
  auto model = std::make_unique<ANTDEF>(source);
  auto realWires = std::make_unique<CRealWires>();
  EXPECT_EQ(ReadyModelForRun(*model, *realWires, RealWiresForRun::Rebuilt), "");
  const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
  engine->SetThreadSetting(1);
  const EngineHost host;
  auto store = std::make_unique<CResult>();
  RunFigures figures;
  const PrepareOutcome prepared = engine->Prepare({model.get(), realWires.get(), true, store.get(), {}}, host);
  if (!prepared.Ok) return figures;
  const RunOutcome run = engine->Run(host);
  if (!run.Ok) return figures;
  figures.ok = true;
  figures.segments = kind == EngineKind::Nec2
                         ? static_cast<std::size_t>(run.SegmentCurrents.Count)
                         : static_cast<const MininecCalculationEngine&>(*engine).Engine().State().Currents.size();
  for (int i = 0; i < run.Summary.SourceCount; ++i) {
    const SourceResult& s = run.Summary.Sources[static_cast<std::size_t>(i)];
    figures.impedances.emplace_back(s.ZRe, s.ZIm);
  }
  figures.maxGain = run.Cuts.MaxGain;
  return figures;
}

// The text carries sources as magnitude and phase, whose sine and cosine may differ from the
// stored parts in the last bit; the engines are linear in the source, so impedances agree to
// the rounding of the precision each works in (MININEC single, NEC-2 double).
double Tolerance(EngineKind kind, std::complex<double> z) {
  return (kind == EngineKind::Nec2 ? 1e-9 : 1e-4) * std::max(1.0, std::abs(z));
}

void ExpectSameFigures(const RunFigures& expected, const RunFigures& got, EngineKind kind) {
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.segments, expected.segments);
  ASSERT_EQ(got.impedances.size(), expected.impedances.size());
  for (std::size_t i = 0; i < got.impedances.size(); ++i) {
    EXPECT_NEAR(got.impedances[i].real(), expected.impedances[i].real(), Tolerance(kind, expected.impedances[i]))
        << "source " << i;
    EXPECT_NEAR(got.impedances[i].imag(), expected.impedances[i].imag(), Tolerance(kind, expected.impedances[i]))
        << "source " << i;
  }
}

const EngineKind kBothEngines[] = {EngineKind::Mininec, EngineKind::Nec2};

// Models whose engine runs: the examples each engine calculates, and the deck (NEC-2 alone:
// it has a line and a real ground).
struct Case {
  std::string what;
  Loaded loaded;
  std::vector<EngineKind> engines;
};

std::vector<Case> RoundTripCases() {
  std::vector<Case> cases;
  for (const char* file : {"dipole.pzl", "dipole.vxq", "tapered_dipole.pzl", "vertical_radials.pzl",
                           "vertical_radials.vxq", "yagi3.pzl", "yagi3.vxq", "yagi3_tuned.vxq"}) {
    Loaded loaded = LoadExample(file);
    const bool lines = loaded.model->LineCount > 0;
    cases.push_back({file, std::move(loaded),
                     lines ? std::vector<EngineKind>{EngineKind::Nec2}
                           : std::vector<EngineKind>(std::begin(kBothEngines), std::end(kBothEngines))});
  }
  cases.push_back({"the dipole deck", LoadDeck(kDipoleDeck), {EngineKind::Nec2}});
  return cases;
}

TEST(ModelFileRoundTrip, EveryFormatWrittenGivesTheSameSegmentsAndImpedances) {
  for (const Case& c : RoundTripCases()) {
    const std::unique_ptr<Loaded> text = ThroughPzl(c.loaded);
    // Only a model with a transmission line is beyond the text form.
    EXPECT_EQ(text == nullptr, c.loaded.model->LineCount > 0) << c.what;
    const Loaded file = ThroughVxq(c.loaded);
    for (const EngineKind kind : c.engines) {
      SCOPED_TRACE(c.what + " with " + EngineName(kind));
      const RunFigures original = RunAsStart(*c.loaded.model, kind);
      ASSERT_TRUE(original.ok);
      {
        SCOPED_TRACE(".vxq");
        ExpectSameFigures(original, RunAsStart(*file.model, kind), kind);
      }
      if (text) {
        SCOPED_TRACE(".pzl");
        ExpectSameFigures(original, RunAsStart(*text->model, kind), kind);
      }
    }
  }
}

TEST(ModelFileRoundTrip, TheDecksOwnSegmentsAndPlacesSurviveTheVxqFile) {
  const Loaded deck = LoadDeck(kDipoleDeck);
  const Loaded read = ThroughVxq(deck);
  const RunFigures figures = RunAsStart(*read.model, EngineKind::Nec2);
  ASSERT_TRUE(figures.ok);
  EXPECT_EQ(figures.segments, 24u);  // 21 + 3, not the 42 of the automatic segmentation
  EXPECT_EQ(read.model->Elements[0].I2, 21);
  EXPECT_EQ(read.model->Sources[0].I3, 11);
  EXPECT_EQ(read.model->Lines[0].I2, 11);
  // A second save and read keeps them too.
  EXPECT_EQ(ThroughVxq(read).model->Elements[0].I2, 21);
}

// A model the text reader once stacked, kept in a ".vxq" file of that time: the copies appended
// (GM card, the source repeated) beside the counts.
Loaded HeldAsTheReaderOnceMadeIt(const Loaded& stacked) {
  Loaded held;
  *held.model = *stacked.model;
  const std::optional<StackPlan> plan = PlanStack(*held.model, held.model->ElementCount);
  EXPECT_TRUE(plan && BuildStackIntoModel(*held.model, *plan));
  held.model->HorizontalStackCount = stacked.model->HorizontalStackCount;
  held.model->VerticalStackCount = stacked.model->VerticalStackCount;
  return ThroughVxq(held);
}

// The Yagi stacked two high at half a wavelength, kept four ways: with the stack counts (as
// "Make stack" leaves it), in its ".vxq" file, in its ".pzl" text, that text's model kept in a
// ".vxq" file again, and in a ".vxq" file that holds the copies as the text reader once
// appended them. Each calculates the same stack, once, with either engine; and so it does
// after the spacing is widened to a wavelength, as the stack dialog widens it.
TEST(StackedModel, TheModelItsFileAndItsTextCalculateTheSameStack) {
  const Loaded single = LoadExample("yagi3.pzl");
  Loaded stacked;
  *stacked.model = *single.model;
  stacked.comment = single.comment;
  stacked.model->VerticalStackCount = 2;
  const double wavelength = kSpeedOfLight / stacked.model->DesignFrequency;
  stacked.model->VerticalStackSpacing = 0.5 * wavelength;

  Loaded file = ThroughVxq(stacked);
  const std::unique_ptr<Loaded> text = ThroughPzl(stacked);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->model->VerticalStackCount, 2);
  EXPECT_EQ(text->model->SourceCount, 1) << "the stack is its counts";
  Loaded textFile = ThroughVxq(*text);
  Loaded held = HeldAsTheReaderOnceMadeIt(stacked);
  EXPECT_EQ(held.model->VerticalStackCount, 2) << "folded back to the counts";
  EXPECT_EQ(held.model->SourceCount, 1);

  const std::pair<const char*, Loaded*> kept[] = {
      {".vxq", &file}, {".pzl", text.get()}, {".pzl kept as .vxq", &textFile}, {"held copies", &held}};
  for (const EngineKind kind : kBothEngines) {
    SCOPED_TRACE(EngineName(kind));
    const RunFigures one = RunAsStart(*single.model, kind);
    const RunFigures both = RunAsStart(*stacked.model, kind);
    ASSERT_TRUE(one.ok && both.ok);
    EXPECT_EQ(both.segments, 2 * one.segments);
    ASSERT_EQ(both.impedances.size(), 2u);
    // Mirror images about the stack's middle: both Yagis are fed alike.
    EXPECT_NEAR(std::abs(both.impedances[0] - both.impedances[1]), 0.0, Tolerance(kind, both.impedances[0]));
    // The coupling at half a wavelength moves the feed impedance by ohms...
    EXPECT_GT(std::abs(both.impedances[0] - one.impedances[0]), 1.0);
    // ... and two beams side by side gain up to 3 dB over one.
    EXPECT_GT(both.maxGain - one.maxGain, 1.5);
    EXPECT_LT(both.maxGain - one.maxGain, 3.2);
    for (const auto& [what, loaded] : kept) {
      SCOPED_TRACE(what);
      ExpectSameFigures(both, RunAsStart(*loaded->model, kind), kind);
    }
  }

  // A wavelength apart, the Yagis couple less: the same two, not twice as many.
  stacked.model->VerticalStackSpacing = wavelength;
  for (const auto& [what, loaded] : kept) loaded->model->VerticalStackSpacing = wavelength;
  for (const EngineKind kind : kBothEngines) {
    SCOPED_TRACE(std::string(EngineName(kind)) + " a wavelength apart");
    const RunFigures one = RunAsStart(*single.model, kind);
    const RunFigures wide = RunAsStart(*stacked.model, kind);
    ASSERT_TRUE(wide.ok);
    EXPECT_EQ(wide.segments, 2 * one.segments);
    ASSERT_EQ(wide.impedances.size(), 2u);
    for (const auto& [what, loaded] : kept) {
      SCOPED_TRACE(what);
      ExpectSameFigures(wide, RunAsStart(*loaded->model, kind), kind);
    }
  }
}

}  // namespace round_trip
}  // namespace vorlix::test
