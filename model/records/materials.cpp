#include "model/records/materials.h"

#include <array>
#include <cmath>

#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// The built-in materials 1..7 (index 0 unused): the resistivity the NEC-2 wire-loss load
// takes, and the relative permeability it assumes (none of them is magnetic). The hint
// shows these same values.
struct MaterialValues {
  double Resistivity;  // ohm m
  double Permeability;
};
constexpr std::array<MaterialValues, kUserMaterial> kMaterials = {{
    {0.0, 0.0},
    {1.724137931034483e-8, 1.0},   // Copper
    {2.6525198938992043e-8, 1.0},  // Aluminium
    {3.246753246753247e-8, 1.0},   // Alu-T832
    {4.016064257028113e-8, 1.0},   // Alu-T6
    {6.41025641025641e-8, 1.0},    // Brass
    {1.1001100110011001e-7, 1.0},  // P-bronze
    {7.194244604316547e-7, 1.0},   // St-Steel
}};

}  // namespace

double MaterialConductivity(const ANTDEF& model, const UserMaterial& user) {
  const int index = model.Env.Material;
  double resistivity = 0.0;
  if (index > kNoLossMaterial && index < kUserMaterial) resistivity = kMaterials[index].Resistivity;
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
  MaterialValues values{0.0, 0.0};
  if (materialIndex > kNoLossMaterial && materialIndex < kUserMaterial)
    values = kMaterials[static_cast<std::size_t>(materialIndex)];
  else if (materialIndex == kUserMaterial)
    values = {user.UserResistivity, user.UserPermeability};
  if (!(values.Resistivity > 0.0)) return {};
  return FormatText("Resistivity = %.2e(sim), permeability = %.1f", values.Resistivity, values.Permeability);
}

}  // namespace vorlix
