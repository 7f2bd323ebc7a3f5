#include "model/records/materials.h"

#include <array>
#include <cmath>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// Resistivity in ohm m of materials 1..7 (index 0 unused).
constexpr std::array<double, kUserMaterial> kResistivity = {
    0.0,
    1.724137931034483e-8,   // Copper
    2.6525198938992043e-8,  // Aluminium
    3.246753246753247e-8,   // Alu-T832
    4.016064257028113e-8,   // Alu-T6
    6.41025641025641e-8,    // Brass
    1.1001100110011001e-7,  // P-bronze
    7.194244604316547e-7,   // St-Steel
};

struct HintPair {
  double Resistivity;
  double Permeability;
};

}  // namespace

double MaterialConductivity(const ANTDEF& model, const UserMaterial& user) {
  const int index = model.Env.Material;
  double resistivity = 0.0;
  if (index > kNoLossMaterial && index < kUserMaterial) resistivity = kResistivity[index];
  if (index == kUserMaterial) resistivity = user.UserResistivity;
  if (!(resistivity > 0.0) || !std::isfinite(resistivity)) return 0.0;
  return 1.0 / resistivity;
}

bool UserMaterialGiven(const UserMaterial& user) {
  return user.UserResistivity > 0.0 && std::isfinite(user.UserResistivity);
}

std::string MaterialName(int materialIndex) {
  static constexpr std::array<const char*, kUserMaterial + 1> kNames = {
      "No loss", "Copper", "Aluminium", "Alu-T832", "Alu-T6", "Brass", "P-bronze", "St-Steel", "User material"};
  if (materialIndex < 0 || materialIndex > kUserMaterial) return {};
  return kNames[static_cast<std::size_t>(materialIndex)];
}

std::string MaterialHint(int materialIndex, const UserMaterial& user) {
  HintPair pair{0.0, 0.0};
  switch (materialIndex) {
    case 1:
    case 2:
      pair = {1.8e-8, 1.0};
      break;
    case 3:
    case 4:
      pair = {2.8e-8, 1.0};
      break;
    case 5:
    case 6:
      pair = {9.4e-8, 150.0};
      break;
    case kStainlessSteel:
      // Its own values: the user material's would leave it without a hint, and choosing it
      // would then ask for the user material.
      pair = {kResistivity[kStainlessSteel], 1.0};
      break;
    case kUserMaterial:
      pair = {user.UserResistivity, user.UserPermeability};
      break;
    default:
      break;
  }
  if (!(pair.Resistivity > 0.0)) return {};
  return FormatText("Resistivity = %.2e(sim), permeability = %.1f", pair.Resistivity, pair.Permeability);
}

}  // namespace vorlix
