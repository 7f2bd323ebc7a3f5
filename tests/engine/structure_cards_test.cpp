// What NEC-2 calculates is what the view draws: the structure of every example and every deck
// of the tests holds the real wires (the one expansion of the structure cards) segment for
// segment, and the copies GR and GX cards make, and a GH helix, are calculated by both engines
// as their written-out decks are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/nec_deck.h"
#include "model/files/nec_deck_import.h"
#include "model/files/vxq_file.h"
#include "model/program/calculation_model.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/nec_context.h"
#include "tests/engine/reference_results.h"

namespace vorlix::test {
namespace {

// Segment ends come from the wire's ends by a few additions: far below any segment, far
// above the rounding of double arithmetic on coordinates of metres.
constexpr double kDrawnTolerance = 1e-9;

std::string StructureDeckPath(const std::string& name) { return std::string(VORLIX_TEST_DATA) + "/decks/" + name; }

// A deck file read as the window opens it, and the model readied as Start readies it.
struct ReadiedDeck {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> wires = std::make_unique<CRealWires>();
  std::string comment;
  bool ok = false;

  explicit ReadiedDeck(const std::string& path, bool throughVxq = false) {
    model->Reset();
    NecDeck deck;
    ok = ReadNecFile(path, deck) && BuildFromNecCards(*model, deck, comment, path);
    if (ok && throughVxq) {
      // Saved as ".vxq" and opened again.
      const std::string bytes = ModelFileBytes(*model, comment, kVxqElementsFirst);
      model->Reset();
      ok = ReadModelFileBytes(*model, bytes, comment, "deck.vxq").ok;
    }
    ok = ok && ReadyModelForRun(*model, *wires, RealWiresForRun::Rebuilt).empty();
  }
};

WirePoint DrawnPoint(const REALWIRE& wire, double t, double height) {
  return {wire.X1 + t * (wire.X2 - wire.X1), wire.Y1 + t * (wire.Y2 - wire.Y1),
          wire.Z1 + t * (wire.Z2 - wire.Z1) + height};
}

void ExpectPointNear(WirePoint calculated, WirePoint drawn, const std::string& what) {
  EXPECT_NEAR(calculated.X, drawn.X, kDrawnTolerance) << what;
  EXPECT_NEAR(calculated.Y, drawn.Y, kDrawnTolerance) << what;
  EXPECT_NEAR(calculated.Z, drawn.Z, kDrawnTolerance) << what;
}

// The NEC-2 structure built from the readied model as its preparation builds it holds every
// enabled real wire in order: a straight wire of its own radius cut into its segment count,
// an arc or helix piece one segment, a tapered wire (a taper set, or a GC record's grading)
// from end to end along its line; with the added height, and nothing else.
void ExpectStructureIsTheDrawnWires(const ANTDEF& model, const CRealWires& wires, const std::string& name) {
  SCOPED_TRACE(name);
  const auto context = std::make_unique<nec_context>();
  context->reset_context();
  ASSERT_GE(context->geometry.build_from_model(*context, model, wires), 0);
  const c_geometry& g = context->geometry;
  const double height = model.Env.AntHeight;
  const auto end1 = [&g](int s) {
    return WirePoint{2 * g.seg_x[s] - g.seg_x2[s], 2 * g.seg_y[s] - g.seg_y2[s], 2 * g.seg_z[s] - g.seg_z2[s]};
  };
  const auto end2 = [&g](int s) { return WirePoint{g.seg_x2[s], g.seg_y2[s], g.seg_z2[s]}; };
  int s = 0;
  for (int i = 0; i < wires.Count; ++i) {
    const REALWIRE& wire = wires.Wires[static_cast<std::size_t>(i)];
    if (wire.Enabled != 1) continue;
    const std::string what = name + ", real wire " + std::to_string(i + 1);
    ASSERT_LT(s, g.segment_count) << what;
    if (wire.Kind != CardKind::GW || wire.Radius > 0.0) {
      const int count = wire.Kind == CardKind::GW ? wire.Segments : 1;
      ASSERT_LE(s + count, g.segment_count) << what;
      for (int k = 0; k < count; ++k, ++s) {
        EXPECT_EQ(g.seg_tag[s], wire.Tag) << what;
        EXPECT_DOUBLE_EQ(g.base_radius[s], wire.Radius) << what;
        ExpectPointNear(end1(s), DrawnPoint(wire, static_cast<double>(k) / count, height), what + " end 1");
        ExpectPointNear(end2(s), DrawnPoint(wire, static_cast<double>(k + 1) / count, height), what + " end 2");
      }
      continue;
    }
    // A tapered wire (a taper set, or a GC record's grading): segments of its tag along its
    // line from its end 1 to its end 2.
    ExpectPointNear(end1(s), DrawnPoint(wire, 0.0, height), what + " start");
    const double length = std::hypot(wire.X2 - wire.X1, wire.Y2 - wire.Y1, wire.Z2 - wire.Z1);
    for (bool last = false; !last; ++s) {
      ASSERT_LT(s, g.segment_count) << what;
      EXPECT_EQ(g.seg_tag[s], wire.Tag) << what;
      EXPECT_GT(g.base_radius[s], 0.0) << what;
      const double t =
          std::hypot(g.seg_x2[s] - wire.X1, g.seg_y2[s] - wire.Y1, g.seg_z2[s] - height - wire.Z1) / length;
      ExpectPointNear(end2(s), DrawnPoint(wire, t, height), what + " on its line");
      last = std::fabs(t - 1.0) * length <= kDrawnTolerance;
    }
  }
  EXPECT_EQ(s, g.segment_count) << "segments no real wire draws";
}

std::vector<std::string> DeckFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".nec") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(StructureCards, NecCalculatesTheWiresTheViewDrawsForEveryExampleAndDeck) {
  for (const std::string& example : ReferenceExamples()) {
    auto wires = std::make_unique<CRealWires>();
    const std::unique_ptr<ANTDEF> model = LoadExampleModel(example, *wires);
    ASSERT_TRUE(model) << example;
    ExpectStructureIsTheDrawnWires(*model, *wires, example);
  }
  std::vector<std::string> decks = DeckFilesIn(std::string(VORLIX_TEST_DATA) + "/decks");
  const std::vector<std::string> model_decks = DeckFilesIn(std::string(VORLIX_EXAMPLES_DIR) + "../tests/model/data");
  decks.insert(decks.end(), model_decks.begin(), model_decks.end());
  int checked = 0;
  for (const std::string& path : decks) {
    for (const bool throughVxq : {false, true}) {
      const ReadiedDeck deck(path, throughVxq);
      if (!deck.ok) continue;  // a deck the tests give to be refused
      ExpectStructureIsTheDrawnWires(*deck.model, *deck.wires, path + (throughVxq ? " as .vxq" : ""));
      ++checked;
    }
  }
  EXPECT_GE(checked, 14);
}

struct DeckImpedances {
  bool ok = false;
  int segments = 0;  // NEC-2's, from its currents
  std::vector<std::complex<double>> z;
  double gain = 0.0;
};

DeckImpedances RunStructureDeck(const std::string& name, EngineKind kind, bool throughVxq = false) {
  DeckImpedances out;
  const ReadiedDeck deck(StructureDeckPath(name), throughVxq);
  EXPECT_TRUE(deck.ok) << name;
  const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
  const auto results = std::make_unique<CResult>();
  const PrepareOutcome prepared = engine->Prepare({deck.model.get(), deck.wires.get(), true, results.get(), {}}, {});
  EXPECT_TRUE(prepared.Ok) << name << ": " << prepared.Refusal;
  if (!prepared.Ok) return out;
  const RunOutcome run = engine->Run({});
  out.ok = run.Ok;
  out.segments = run.SegmentCurrents.Valid ? run.SegmentCurrents.Count : 0;
  for (int i = 0; i < run.Summary.SourceCount; ++i) {
    const SourceResult& source = run.Summary.Sources[static_cast<std::size_t>(i)];
    out.z.emplace_back(source.ZRe, source.ZIm);
  }
  out.gain = run.Cuts.MaxGain;
  return out;
}

TEST(StructureCards, GrAndGxCopiesAreCalculatedAsTheirWrittenOutDecks) {
  // The written-out deck places each copy's segments where the card does, up to rounding:
  // NEC-2's impedances agree to 1e-4. MININEC cuts the wires its own way: its impedances lie
  // within 1 % of NEC-2's for these half-wave wires (36.52 - j3.66 and 122.90 - j21.58 Ohm).
  struct Case {
    std::string deck, written;
    int segments;
  };
  const std::vector<Case> cases = {{"gp_gr.nec", "gp_gr_written.nec", 55}, {"gx.nec", "gx_written.nec", 42}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deck);
    const DeckImpedances written = RunStructureDeck(c.written, EngineKind::Nec2);
    ASSERT_TRUE(written.ok);
    for (const bool throughVxq : {false, true}) {
      SCOPED_TRACE(throughVxq ? "saved as .vxq and opened again" : "the deck");
      const DeckImpedances nec = RunStructureDeck(c.deck, EngineKind::Nec2, throughVxq);
      const DeckImpedances mininec = RunStructureDeck(c.deck, EngineKind::Mininec, throughVxq);
      ASSERT_TRUE(nec.ok && mininec.ok);
      EXPECT_EQ(nec.segments, c.segments);
      ASSERT_EQ(nec.z.size(), written.z.size());
      ASSERT_EQ(mininec.z.size(), written.z.size());
      for (std::size_t i = 0; i < written.z.size(); ++i) {
        EXPECT_LT(std::abs(nec.z[i] - written.z[i]), 1e-4 * std::abs(written.z[i])) << nec.z[i] << " " << written.z[i];
        EXPECT_LT(std::abs(mininec.z[i] - nec.z[i]), 0.01 * std::abs(nec.z[i])) << mininec.z[i] << " " << nec.z[i];
      }
    }
  }
  // The copies' written-out values: the GR deck 36.6 - j3.8 Ohm, each GX dipole 123 - j21 Ohm.
  const DeckImpedances gr = RunStructureDeck("gp_gr_written.nec", EngineKind::Nec2);
  EXPECT_NEAR(gr.z.at(0).real(), 36.6, 0.1);
  EXPECT_NEAR(gr.z.at(0).imag(), -3.8, 0.1);
}

TEST(StructureCards, GsScalesEveryDimensionRadiiIncluded) {
  // The dipole written in feet and in inches is the dipole in metres: its radius of 1 mm
  // too (once 3.281 and 39.37 mm, 73.18 + j7.02 and 79.64 + j25.02 Ohm). The written
  // coordinates are the metres to six digits: 0.01 Ohm holds with either engine.
  for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec}) {
    SCOPED_TRACE(kind == EngineKind::Nec2 ? "NEC-2" : "MININEC");
    const DeckImpedances metres = RunStructureDeck("gs_metres.nec", kind);
    ASSERT_TRUE(metres.ok);
    for (const char* deck : {"gs_feet.nec", "gs_inches.nec"}) {
      SCOPED_TRACE(deck);
      EXPECT_NEAR(ReadiedDeck(StructureDeckPath(deck)).model->Elements[0].F7, 0.001, 1e-9);
      const DeckImpedances scaled = RunStructureDeck(deck, kind);
      ASSERT_TRUE(scaled.ok);
      EXPECT_LT(std::abs(scaled.z.at(0) - metres.z.at(0)), 0.01) << scaled.z.at(0) << " " << metres.z.at(0);
    }
  }
}

TEST(StructureCards, BothEnginesCalculateAHelix) {
  // 8 turns at 435 MHz over perfect ground, fed by a one-segment wire from the ground: NEC-2
  // once calculated the feed wire alone (1 segment, 2.66 - j1430.85 Ohm). The methods model
  // the 3 cm feed gap differently (MININEC cuts every helix piece into its own segments):
  // the resistances agree within 3 %, the impedances within 8 % of their size, the gains
  // within 0.1 dB (256.50 - j33.99 and 261.86 - j16.76 Ohm, 9.48 and 9.46 dBi).
  const DeckImpedances nec = RunStructureDeck("helix.nec", EngineKind::Nec2);
  const DeckImpedances mininec = RunStructureDeck("helix.nec", EngineKind::Mininec);
  ASSERT_TRUE(nec.ok && mininec.ok);
  EXPECT_EQ(nec.segments, 98);
  EXPECT_NEAR(mininec.z.at(0).real(), nec.z.at(0).real(), 0.03 * nec.z.at(0).real());
  EXPECT_LT(std::abs(mininec.z.at(0) - nec.z.at(0)), 0.08 * std::abs(nec.z.at(0)));
  EXPECT_NEAR(mininec.gain, nec.gain, 0.1);
  // The helix alone, fed at its open end: NEC-2 once refused it as having no conductor.
  for (const EngineKind kind : {EngineKind::Nec2, EngineKind::Mininec}) {
    const DeckImpedances alone = RunStructureDeck("helix_fs.nec", kind);
    EXPECT_TRUE(alone.ok);
    EXPECT_EQ(alone.segments, kind == EngineKind::Nec2 ? 97 : 0);  // MININEC keeps no segment currents
  }
}

}  // namespace
}  // namespace vorlix::test
