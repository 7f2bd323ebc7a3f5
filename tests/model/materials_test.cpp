#include "model/records/materials.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vorlix {
namespace {

class MaterialTable : public testing::Test {
 protected:
  double ConductivityOf(int material) {
    auto model = std::make_unique<ANTDEF>();
    model->Env.Material = material;
    return MaterialConductivity(*model, user_);
  }
  std::string MaterialHint(int material) const { return vorlix::MaterialHint(material, user_); }

  UserMaterial user_;
};

TEST_F(MaterialTable, ConductivityIsTheInverseResistivity) {
  const double expected[] = {0.0, 5.8e7, 3.77e7, 3.08e7, 2.49e7, 1.56e7, 9.09e6, 1.39e6};
  for (int material = 0; material < 8; ++material) {
    // the table's resistivities are the inverses of these conductivities to 16 digits
    EXPECT_NEAR(ConductivityOf(material), expected[material], expected[material] * 1e-14) << material;
  }
  user_.UserResistivity = 2e-8;
  EXPECT_DOUBLE_EQ(ConductivityOf(kUserMaterial), 5e7);
}

TEST_F(MaterialTable, NoConductorLossWithoutAUsableResistivity) {
  EXPECT_EQ(ConductivityOf(kUserMaterial), 0.0);  // user material not given: no division by zero
  user_.UserResistivity = -1e-8;
  EXPECT_EQ(ConductivityOf(kUserMaterial), 0.0);
  EXPECT_EQ(ConductivityOf(9), 0.0);
  EXPECT_EQ(ConductivityOf(-1), 0.0);
}

// Each built-in material's hint gives the resistivity the wire-loss load takes (to the
// hint's three digits) and the permeability it assumes: none of them is magnetic.
TEST_F(MaterialTable, HintTextsGiveTheValuesTheEngineUses) {
  EXPECT_EQ(MaterialHint(0), "");
  const char* const hints[] = {
      "Resistivity = 1.72e-08(sim), permeability = 1.0",  // Copper
      "Resistivity = 2.65e-08(sim), permeability = 1.0",  // Aluminium, not copper's
      "Resistivity = 3.25e-08(sim), permeability = 1.0",  // Alu-T832
      "Resistivity = 4.02e-08(sim), permeability = 1.0",  // Alu-T6
      "Resistivity = 6.41e-08(sim), permeability = 1.0",  // Brass, not 150
      "Resistivity = 1.10e-07(sim), permeability = 1.0",  // P-bronze, not 150
      "Resistivity = 7.19e-07(sim), permeability = 1.0",  // St-Steel
  };
  for (int material = 1; material < kUserMaterial; ++material) {
    const std::string hint = MaterialHint(material);
    EXPECT_EQ(hint, hints[material - 1]) << material;
    const double shown = std::stod(hint.substr(hint.find('=') + 2));
    EXPECT_NEAR(shown * ConductivityOf(material), 1.0, 0.005) << material;
  }
  EXPECT_EQ(MaterialHint(8), "");  // user material without values
  EXPECT_EQ(MaterialHint(9), "");
  EXPECT_EQ(MaterialHint(-1), "");
  user_.UserResistivity = 1.5e-7;
  user_.UserPermeability = 2.0;
  EXPECT_EQ(MaterialHint(8), "Resistivity = 1.50e-07(sim), permeability = 2.0");
}

// St-Steel has its own values whatever the user material holds: with the user material's
// pair it had no hint while the user material was empty, and choosing it asked for one.
TEST_F(MaterialTable, StainlessSteelHintIsItsOwn) {
  const char* steel = "Resistivity = 7.19e-07(sim), permeability = 1.0";
  EXPECT_EQ(MaterialHint(kStainlessSteel), steel);
  user_.UserResistivity = 1.5e-7;
  user_.UserPermeability = 2.0;
  EXPECT_EQ(MaterialHint(kStainlessSteel), steel);
  EXPECT_NEAR(ConductivityOf(kStainlessSteel), 1.39e6, 1.39e6 * 1e-14);
}

}  // namespace
}  // namespace vorlix
