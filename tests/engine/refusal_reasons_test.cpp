// Every way a preparation refuses a model, with both engines: the reason it gives is the
// engine's own text where it has one, names the wire, source or load as its list shows it,
// and is there exactly when the model cannot be calculated.
#include "engine/refusal_reasons.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/calculation_engine.h"
#include "model/files/pzl_text.h"
#include "model/program/calculation_model.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"
#include "nec2/geometry/structure_limit.h"
#include "platform/core/number_text.h"

namespace vorlix::test {
namespace {

// Three wires 10 m up in free space (tags 1 to 3), the source in the middle of wire 2 and
// an R + jX load in the middle of wire 3.
constexpr const char* kThreeWires =
    "Refusals\r\n*\r\n14.15\r\n***Wires***\r\n3\r\n"
    "-4.2,\t-5.35,\t10,\t-4.2,\t5.35,\t10,\t0.006\r\n"
    "0,\t-5.08,\t10,\t0,\t5.08,\t10,\t0.006\r\n"
    "3.2,\t-4.9,\t10,\t3.2,\t4.9,\t10,\t0.006\r\n"
    "***Source***\r\n1,\t1\r\nw2c,\t0,\t1\r\n"
    "***Load***\r\n1,\t1\r\nw3c,\t1,\t10,\t0\r\n"
    "***Segmentation***\r\n800,\t80,\t2,\t2\r\n"
    "***G/H/M/R/AzEl/X***\r\n0,\t0,\t0,\t50\r\n";

ANTCARD& Wire(ANTDEF& model, int tag) { return model.Elements[static_cast<std::size_t>(tag - 1)]; }

void SetEnds(ANTCARD& wire, double z1, double z2) {
  wire.F3 = z1;
  wire.F6 = z2;
}

struct Row {
  const char* name;
  std::function<void(ANTDEF&)> change;
  // The reason of each engine; nothing where the engine calculates the model.
  std::optional<std::string> mininec;
  std::optional<std::string> nec2;
  int max_pulses = kMaxPulseSetting;  // the setup's "Maximum pulses"
};

// The model as the window hands it to a preparation: read, changed as the row says, its
// real wires built, the lowest point (with the added height) and the ground contact set.
struct PreparedModel {
  std::unique_ptr<ANTDEF> model = std::make_unique<ANTDEF>();
  std::unique_ptr<CRealWires> real_wires = std::make_unique<CRealWires>();
};

PreparedModel ModelOf(const Row& row) {
  PreparedModel prepared;
  ANTDEF& model = *prepared.model;
  model.Reset();
  std::string comment;
  EXPECT_TRUE(ReadPzlText(model, kThreeWires, comment, "refusals.pzl").ok);
  row.change(model);
  EXPECT_EQ(ReadyModelForRun(model, *prepared.real_wires, RealWiresForRun::Rebuilt), "");
  return prepared;
}

// NEC-2's limit of equations is what this computer's memory holds.
std::string TooLargeReason() {
  const int limit = structure_equation_limit();
  return FormatText(
      "The structure is too large for NEC-2 in this computer's memory: it calculates at most %d segments (a patch "
      "counts as two), and the model has %d. Use fewer segments or copies (GEOMETRY DATA CARD ERROR: STRUCTURE TOO "
      "LARGE FOR THE INSTALLED MEMORY, SEGMENTS + 2 x PATCHES MUST NOT EXCEED %d)",
      limit, kWireSegmentCapacity + 39 + 37, limit);  // wire 1's count, and wires 2 and 3
}

constexpr const char* kEmptyHelix =
    "Wire 2, a helix of 9 segments, a turn spacing of 0 m and a length of 4 m, makes no wire: it needs at least 1 "
    "segment and a spacing and a length other than 0.";

TEST(RefusalReasons, EachRefusalOfEitherEngineSaysWhyAndNamesWhatItConcerns) {
  const std::string no_conductor = kNoConductorReason;
  const std::string kPlaneWave =
      "Source 1 is a plane wave (EX type 1), which this program does not calculate: it calculates voltage sources "
      "(EX types 0 and 5) only.";
  const auto more_pulses = [](ANTDEF& m) {
    m.DM1 = m.DM2 = 100000;
    for (int tag = 1; tag <= 3; ++tag) Wire(m, tag).F7 = 0.0001;
  };
  const std::vector<Row> rows = {
      {"a model both engines take", [](ANTDEF&) {}, std::nullopt, std::nullopt},
      {"a wire of no length",
       [](ANTDEF& m) {
         ANTCARD& wire = Wire(m, 3);
         wire.F4 = wire.F1, wire.F5 = wire.F2, wire.F6 = wire.F3;
       },
       "ZERO LENGTH WIRE. (No.3)", "Wire 3 has zero length"},
      {"a wire on another, its ends exchanged",
       [](ANTDEF& m) {
         ANTCARD& wire = Wire(m, 3);
         wire.F1 = wire.F4 = -4.2;
         wire.F2 = 5.35, wire.F5 = -5.35;
       },
       "Wire 3 coincides with wire 1.", "Wire 3 coincides with wire 1."},
      {"a wire a micrometre long",
       [](ANTDEF& m) {
         ANTCARD& wire = Wire(m, 3);
         wire.F2 = 0.0, wire.F5 = 1e-6;
         wire.F7 = 1e-9;
       },
       // MININEC cuts it into 3 segments, NEC-2 keeps the 37 of the wire it was.
       "Wire 3 has segments 1.57e-08 wavelengths long; segments shorter than 1e-06 wavelengths are beyond the "
       "method.",
       "Wire 3 has segments 1.28e-09 wavelengths long; segments shorter than 1e-06 wavelengths are beyond the "
       "method."},
      {"a wire under the ground",
       [](ANTDEF& m) {
         SetEnds(Wire(m, 2), -1.0, -1.0);
         m.Env.GroundType = GroundType::Perfect;
       },
       "WIRE 2 IS UNDER GROUND. HEIGHT = -1.00 M",
       "Wire 2 reaches below the ground, to z = -1.00 m with the added height: raise the antenna (\"Add Height\") or "
       "choose free space (ANTENNA EXTENDS BELOW GROUND)"},
      {"one end of a wire under the ground",
       [](ANTDEF& m) {
         SetEnds(Wire(m, 3), -0.5, 3.0);
         m.Env.GroundType = GroundType::Mininec;
       },
       "WIRE 3 IS UNDER GROUND. HEIGHT = -0.50 M",
       "Wire 3 reaches below the ground, to z = -0.50 m with the added height: raise the antenna (\"Add Height\") or "
       "choose free space (ANTENNA EXTENDS BELOW GROUND)"},
      {"an added height that puts the antenna under the ground",
       [](ANTDEF& m) {
         m.Env.AntHeight = -11.0;
         m.Env.GroundType = GroundType::Perfect;
       },
       "WIRE 1 IS UNDER GROUND. HEIGHT = -1.00 M",
       "Wire 1 reaches below the ground, to z = -1.00 m with the added height: raise the antenna (\"Add Height\") or "
       "choose free space (ANTENNA EXTENDS BELOW GROUND)"},
      {"the same in free space, where the ground is no matter", [](ANTDEF& m) { m.Env.AntHeight = -11.0; },
       std::nullopt, std::nullopt},
      // Raised by the added height, with a wire not calculated 2 m under the ground.
      {"a wire under the ground that is not calculated",
       [](ANTDEF& m) {
         for (int tag = 1; tag <= 3; ++tag) SetEnds(Wire(m, tag), 0.0, 0.0);
         SetEnds(Wire(m, 1), -12.0, -12.0);
         Wire(m, 1).Flag = 0;
         m.Env.AntHeight = 10.0;
         m.Env.GroundType = GroundType::Perfect;
       },
       std::nullopt, std::nullopt},
      {"a wire lying on the ground",
       [](ANTDEF& m) {
         SetEnds(Wire(m, 1), 0.0, 0.0);
         m.Env.GroundType = GroundType::Perfect;
       },
       "WIRE 1 IS UNDER GROUND. HEIGHT = 0.00 M",
       "Wire 1 lies in the ground plane (z = 0), where NEC-2 cannot calculate a wire: raise it, or choose free space "
       "(GEOMETRY DATA ERROR--SEGMENT LIES IN GROUND PLANE)"},
      {"every wire of radius 0 (the reader unticks them)",
       [](ANTDEF& m) {
         for (int tag = 1; tag <= 3; ++tag) Wire(m, tag).F7 = 0.0, Wire(m, tag).Flag = 0;
       },
       no_conductor, no_conductor},
      {"every wire unticked",
       [](ANTDEF& m) {
         for (int tag = 1; tag <= 3; ++tag) Wire(m, tag).Flag = 0;
       },
       no_conductor, no_conductor},
      {"no wire at all",
       [](ANTDEF& m) {
         m.ElementCount = 0;
         m.SourceCount = m.LoadCount = 0;
       },
       kNoWiresReason, kNoWiresReason},
      {"no source", [](ANTDEF& m) { m.SourceCount = 0; }, kNoSourceReason, kNoSourceReason},
      {"the source unticked", [](ANTDEF& m) { m.Sources[0].Flag = 0; }, kNoActiveSourceReason, kNoActiveSourceReason},
      {"the source a plane wave from more directions than NEC-2 holds",
       [](ANTDEF& m) {
         m.Sources[0].I1 = 1;
         m.Sources[0].I2 = 1001, m.Sources[0].I3 = 1000;
       },
       kPlaneWave, kPlaneWave},
      // Both engines place a record where the one reading of its numbers does, and say so.
      {"the source on an unticked wire", [](ANTDEF& m) { Wire(m, 2).Flag = 0; },
       "Source 1 is on wire 2, whose \"Conductor\" box is unticked: tick it, or put the source on a calculated wire "
       "(PULSE NUMBER EXCEEDS NUMBER OF PULSES...)",
       "Source 1 is on wire 2, whose \"Conductor\" box is unticked: tick it, or put the source on a calculated wire "
       "(NO "
       "SEGMENT HAS AN ITAG OF 2)"},
      {"the source on a wire the model does not have", [](ANTDEF& m) { m.Sources[0].I2 = 7; },
       "Source 1 is on wire 7, which the model does not have: put the source on a wire of the model (PULSE NUMBER "
       "EXCEEDS NUMBER OF PULSES...)",
       "Source 1 is on wire 7, which the model does not have: put the source on a wire of the model (NO SEGMENT HAS "
       "AN ITAG OF 7)"},
      {"the source on a segment its wire does not have",
       [](ANTDEF& m) {
         m.Sources[0].I3 = 500;
         m.Sources[0].F7 = 2.0;
       },
       "Source 1 is on segment 500 of wire 2, which has 39 segments: put it on one of them (PULSE NUMBER EXCEEDS "
       "NUMBER OF PULSES...)",
       "Source 1 is on segment 500 of wire 2, which has 39 segments: put it on one of them (CHECK DATA, PARAMETER "
       "SPECIFYING EXCITATION SOURCE SEGMENT [500] IS TOO LARGE)"},
      {"the load on an unticked wire", [](ANTDEF& m) { Wire(m, 3).Flag = 0; },
       "Load 1 is on wire 3, whose \"Conductor\" box is unticked: tick it, or put the load on a calculated wire "
       "(PULSE NUMBER EXCEEDS NUMBER OF PULSES...)",
       "Load 1 is on wire 3, whose \"Conductor\" box is unticked: tick it, or put the load on a calculated wire "
       "(LOADING DATA CARD ERROR, NO SEGMENT HAS AN ITAG = 3)"},
      // MININEC's segments follow DM1 and DM2, NEC-2's the wires' own counts.
      {"more pulses than \"Maximum pulses\" allows", more_pulses,
       "PULSE NUMBER EXCEEDS DIMENSION (MAX=4096): raise \"Maximum pulses\" in Service > Setup (at most 8192) or "
       "use fewer segments",
       std::nullopt, 4096},
      {"more pulses than MININEC holds", more_pulses,
       "PULSE NUMBER EXCEEDS DIMENSION (MAX=8192): MININEC takes at most 8192 pulses; use fewer segments or NEC-2",
       std::nullopt},
      // MININEC takes the first ground medium as a ground zone; NEC-2 forms its permittivity.
      {"a ground of no finite permittivity",
       [](ANTDEF& m) {
         m.Env.GroundType = GroundType::RealSN;
         m.Env.Media[0].Conductivity = 1e308;
       },
       std::nullopt,
       "Ground medium 1 (dielectric constant 13, conductivity 1e+308 S/m) has no finite complex permittivity at "
       "14.150 MHz; NEC-2 cannot calculate this ground"},
      {"a frequency below 0", [](ANTDEF& m) { m.CalcFrequency = m.DesignFrequency = -14.15; },
       "The frequency -14.15 MHz is outside 1e-17..1e+20 MHz, where the engines calculate.",
       "The frequency -14.15 MHz is outside 1e-17..1e+20 MHz, where the engines calculate."},
      // 0 in single precision, where MININEC once read it as "0 means 299.8 MHz".
      {"a frequency of 1e-300 MHz", [](ANTDEF& m) { m.CalcFrequency = m.DesignFrequency = 1e-300; },
       "The frequency 1e-300 MHz is outside 1e-17..1e+20 MHz, where the engines calculate.",
       "The frequency 1e-300 MHz is outside 1e-17..1e+20 MHz, where the engines calculate."},
      // An infinite wavelength in single precision, and a k^2 beyond it.
      {"a frequency of 1e-40 MHz", [](ANTDEF& m) { m.CalcFrequency = m.DesignFrequency = 1e-40; },
       "The frequency 1e-40 MHz is outside 1e-17..1e+20 MHz, where the engines calculate.",
       "The frequency 1e-40 MHz is outside 1e-17..1e+20 MHz, where the engines calculate."},
      {"a frequency of 1e21 MHz", [](ANTDEF& m) { m.CalcFrequency = m.DesignFrequency = 1e21; },
       "The frequency 1e+21 MHz is outside 1e-17..1e+20 MHz, where the engines calculate.",
       "The frequency 1e+21 MHz is outside 1e-17..1e+20 MHz, where the engines calculate."},
      // The conductivity's range holds for wires of 1 um and more; on a thinner wire both
      // engines once failed at the run without naming the load.
      {"a conductivity load on a wire of 1e-20 m",
       [](ANTDEF& m) {
         m.Loads[0].I1 = LoadType::Conductivity;
         m.Loads[0].F1 = 1e-4;
         Wire(m, 3).F7 = 1e-20;
       },
       "Load 1 (wire 3): wire 3 of radius 1e-20 m has 3.18e+43 ohm per metre at 0.0001 S/m, more than the "
       "3.18e+15 ohm per metre a run carries",
       "Load 1 (wire 3): wire 3 of radius 1e-20 m has 3.18e+43 ohm per metre at 0.0001 S/m, more than the "
       "3.18e+15 ohm per metre a run carries"},
      // MININEC takes no wire material.
      {"copper on a wire of 1e-20 m",
       [](ANTDEF& m) {
         m.Env.Material = 1;
         Wire(m, 1).F7 = 1e-20;
       },
       std::nullopt,
       "Material \"Copper\": wire 1 of radius 1e-20 m has 5.49e+31 ohm per metre at 5.8e+07 S/m, more than the "
       "3.18e+15 ohm per metre a run carries"},
      // Neither engine leaves out a wire whose radius names no set (NEC-2 once dropped it).
      {"a taper wire set that does not exist", [](ANTDEF& m) { Wire(m, 1).F7 = -0.5; },
       "Wire 1: R = -500.0  No description for this R(Taper wire set)",
       "Wire 1's radius names taper wire set 500, which the model does not have: give the wire a radius, or the model "
       "the set (GEOMETRY DATA CARD ERROR: NO DESCRIPTION FOR A TAPPERED WIRE)"},
      // MININEC segments every wire itself; NEC-2 takes the wire's count.
      {"a wire without a segment count", [](ANTDEF& m) { Wire(m, 1).I2 = 0; }, std::nullopt,
       "Wire 1 has no segment: give it a segment count of at least 1 (GEOMETRY DATA CARD ERROR: SEGMENT COUNT = 0)"},
      // MININEC cuts its own segments; NEC-2's limit follows this computer's memory.
      {"more segments than NEC-2 holds in the memory", [](ANTDEF& m) { Wire(m, 1).I2 = kWireSegmentCapacity; },
       std::nullopt, TooLargeReason()},
      {"a helix without turn spacing, the only wire",
       [](ANTDEF& m) {
         m.ElementCount = 1;
         m.Elements[0] = ANTCARD{};
         m.Elements[0].Kind = CardKind::GH;
         m.Elements[0].I1 = 2, m.Elements[0].I2 = 9;
         m.Elements[0].F2 = 4.0, m.Elements[0].F3 = m.Elements[0].F5 = 0.5, m.Elements[0].F7 = 0.001;
         m.LoadCount = 0;
       },
       kEmptyHelix, kEmptyHelix},
      {"a wire in the plane a GX card mirrors in (wire 2, at x = 0)",
       [](ANTDEF& m) {
         ANTCARD& gx = m.Elements[static_cast<std::size_t>(m.ElementCount++)];
         gx = ANTCARD{};
         gx.Kind = CardKind::GX;
         gx.I1 = 100, gx.I2 = 100;
       },
       "Wire 102 coincides with wire 2.",
       "Wire 2 lies in or crosses a plane a GX card mirrors in, where it meets its own image: move it off the plane "
       "(GEOMETRY DATA ERROR--SEGMENT LIES IN PLANE OF SYMMETRY)"},
      // MININEC never sees lines: the window refuses it for such a model.
      {"a line on a tag no wire has",
       [](ANTDEF& m) {
         ASSERT_EQ(m.AddTwoPort(false), 1);
         ANTCARD& line = m.Lines[0];
         line.Flag = 1;
         line.I1 = 9, line.I2 = 1, line.I3 = 1, line.I4 = 1;
         line.F1 = 50.0;
       },
       std::nullopt,
       "TL0's end is on wire 9, which the model does not have: put the line on a wire of the model (TRANSMISSION LINE "
       "OR NETWORK No: 1: NO SEGMENT HAS AN ITAG OF 9)"},
      // Counts beyond the tables (a record never holds them; NEC-2 reads only the tables).
      {"more sources than the table", [](ANTDEF& m) { m.SourceCount = kSourceCapacity + 1; },
       "NO. OF SOURCES EXCEEDS DIMENSION ...", std::nullopt},
      {"more loads than the table", [](ANTDEF& m) { m.LoadCount = kLoadCapacity + 1; },
       "PULSE NUMBER EXCEEDS NUMBER OF PULSES...", std::nullopt},
  };
  for (const Row& row : rows) {
    for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
      SCOPED_TRACE(std::string(row.name) + (kind == EngineKind::Nec2 ? " (NEC-2)" : " (MININEC)"));
      PreparedModel prepared = ModelOf(row);
      const auto results = std::make_unique<CResult>();
      const std::unique_ptr<CalculationEngine> engine = MakeCalculationEngine(kind);
      const PrepareOutcome outcome = engine->Prepare(
          {prepared.model.get(), prepared.real_wires.get(), true, results.get(), {}, row.max_pulses}, {});
      const std::optional<std::string>& expected = kind == EngineKind::Nec2 ? row.nec2 : row.mininec;
      const bool refused = !outcome.Ok || outcome.AntennaUnderGround;
      EXPECT_EQ(refused, expected.has_value());
      EXPECT_EQ(outcome.Refusal, expected.value_or("")) << outcome.Refusal;
    }
  }
}

}  // namespace
}  // namespace vorlix::test
