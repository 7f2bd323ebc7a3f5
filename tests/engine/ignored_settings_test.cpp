// The memo line of a run that leaves out a setting the model holds: MININEC and the wire
// material, a real ground and the surface patches; NEC-2 and the ground media after the
// first, the radial screen, and a real ground under an antenna on the ground plane.
#include "engine/ignored_settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorlix {
namespace {

struct IgnoredCase {
  const char* name;
  EngineKind engine;
  int material;
  int ground;
  int media;
  int radials;  // a radial screen of this many radials, 0 none
  const char* line;
  int patch_cards = 0;    // an SP card, then SM cards
  bool grounded = false;  // a wire lies on the ground plane (its ground contact)
};

class IgnoredSettings : public testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoredSettings, NameWhatTheRunLeavesOut) {
  const IgnoredCase& c = GetParam();
  auto model = std::make_unique<ANTDEF>();
  model->Env.Material = c.material;
  model->Env.GroundType = c.ground;
  model->Env.MediaMax = c.media;
  model->Env.MediaType = c.radials > 0 ? 1 : 0;
  model->Env.RadialCount = c.radials;
  model->Env.RadialRadius = 0.001;
  for (int i = 0; i < c.patch_cards; ++i) {
    ANTCARD& patch = model->Elements[static_cast<std::size_t>(model->ElementCount++)];
    patch.Kind = i == 0 ? CardKind::SP : CardKind::SM;
  }
  model->GroundedWire = c.grounded ? 1 : 0;
  EXPECT_EQ(IgnoredSettingsLine(c.engine, *model, UserMaterial{}), c.line);
}

constexpr const char* kNone = "";

INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredSettings,
    testing::Values(
        IgnoredCase{"MininecCopper", EngineKind::Mininec, 1, GroundType::FreeSpace, 1, 0,
                    "MININEC calculates ideal conductors: the material \"Copper\" is not used (NEC-2 adds its loss)."},
        IgnoredCase{"MininecNoLoss", EngineKind::Mininec, kNoLossMaterial, GroundType::Mininec, 3, 8, kNone},
        // The user material without values has no loss to leave out.
        IgnoredCase{"MininecEmptyUserMaterial", EngineKind::Mininec, kUserMaterial, GroundType::FreeSpace, 1, 0, kNone},
        // A real ground is calculated as MININEC's own: the line says so, before the material's.
        IgnoredCase{"MininecRealSN", EngineKind::Mininec, kNoLossMaterial, GroundType::RealSN, 1, 0,
                    "MININEC calculates over the \"Mininec\" ground in place of the model's \"Real S/N\" (NEC-2 "
                    "calculates that)."},
        IgnoredCase{"MininecRealFastAndCopper", EngineKind::Mininec, 1, GroundType::RealFast, 1, 0,
                    "MININEC calculates over the \"Mininec\" ground in place of the model's \"Real fast\" (NEC-2 "
                    "calculates that).\nMININEC calculates ideal conductors: the material \"Copper\" is not used "
                    "(NEC-2 adds its loss)."},
        IgnoredCase{"Nec2Copper", EngineKind::Nec2, 1, GroundType::FreeSpace, 1, 0, kNone},
        IgnoredCase{"Nec2SecondMedium", EngineKind::Nec2, 0, GroundType::RealSN, 2, 0,
                    "NEC-2 takes only the first ground medium: medium 2 is not calculated."},
        IgnoredCase{"Nec2MediaAndScreen", EngineKind::Nec2, 0, GroundType::Mininec, 3, 16,
                    "NEC-2 takes only the first ground medium: media 2 to 3 and the radial screen (16 radials) are "
                    "not calculated."},
        IgnoredCase{"Nec2Screen", EngineKind::Nec2, 0, GroundType::RealFast, 1, 4,
                    "NEC-2 takes only the first ground medium: the radial screen (4 radials) is not calculated."},
        // Free space and perfect ground have no media to leave out.
        IgnoredCase{"Nec2PerfectGround", EngineKind::Nec2, 0, GroundType::Perfect, 3, 16, kNone},
        // MININEC has wires only; NEC-2 calculates the patches.
        IgnoredCase{"MininecOnePatch", EngineKind::Mininec, kNoLossMaterial, GroundType::FreeSpace, 1, 0,
                    "MININEC calculates wires only: it leaves out the model's 1 surface patch card (SP, SM), which "
                    "NEC-2 calculates.",
                    1},
        IgnoredCase{"MininecCopperAndPatches", EngineKind::Mininec, 1, GroundType::FreeSpace, 1, 0,
                    "MININEC calculates ideal conductors: the material \"Copper\" is not used (NEC-2 adds its "
                    "loss).\nMININEC calculates wires only: it leaves out the model's 3 surface patch cards (SP, SM), "
                    "which NEC-2 calculates.",
                    3},
        IgnoredCase{"Nec2Patches", EngineKind::Nec2, 0, GroundType::FreeSpace, 1, 0, kNone, 3},
        // On the ground plane NEC-2 takes a real ground as the kind that takes a ground contact,
        // and still only its first medium; the ground kinds without media stay.
        IgnoredCase{"Nec2GroundedRealSN", EngineKind::Nec2, 0, GroundType::RealSN, 1, 0,
                    "NEC-2 calculates over the \"Mininec\" ground in place of the model's \"Real S/N\": a wire "
                    "touches the ground (z = 0). Raise the antenna (Add Height) to calculate over \"Real S/N\".",
                    0, true},
        IgnoredCase{"Nec2GroundedRealFastTwoMedia", EngineKind::Nec2, 0, GroundType::RealFast, 2, 0,
                    "NEC-2 calculates over the \"Mininec\" ground in place of the model's \"Real fast\": a wire "
                    "touches the ground (z = 0). Raise the antenna (Add Height) to calculate over \"Real fast\".\n"
                    "NEC-2 takes only the first ground medium: medium 2 is not calculated.",
                    0, true},
        IgnoredCase{"Nec2GroundedMininec", EngineKind::Nec2, 0, GroundType::Mininec, 1, 0, kNone, 0, true},
        IgnoredCase{"Nec2GroundedPerfect", EngineKind::Nec2, 0, GroundType::Perfect, 1, 0, kNone, 0, true},
        // On the ground plane NEC-2 does not calculate the real ground either: MININEC's line does
        // not send the user there.
        IgnoredCase{"MininecGroundedRealSN", EngineKind::Mininec, kNoLossMaterial, GroundType::RealSN, 1, 0,
                    "MININEC calculates over the \"Mininec\" ground in place of the model's \"Real S/N\" (so does "
                    "NEC-2: a wire touches the ground (z = 0)).",
                    0, true},
        IgnoredCase{"MininecGroundedRealFastAndCopper", EngineKind::Mininec, 1, GroundType::RealFast, 1, 0,
                    "MININEC calculates over the \"Mininec\" ground in place of the model's \"Real fast\" (so does "
                    "NEC-2: a wire touches the ground (z = 0)).\nMININEC calculates ideal conductors: the material "
                    "\"Copper\" is not used (NEC-2 adds its loss).",
                    0, true}),
    [](const testing::TestParamInfo<IgnoredCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vorlix
