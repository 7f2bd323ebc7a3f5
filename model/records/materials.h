#pragma once
// The wire materials of the material list ("No loss", "Copper", "Aluminium", "Alu-T832",
// "Alu-T6", "Brass", "P-bronze", "St-Steel", then the user material): the conductivity
// the NEC-2 wire-loss load uses and the hint text of the list.
#include <string>

#include "model/records/antdef.h"

namespace vorlix {

inline constexpr int kNoLossMaterial = 0;
inline constexpr int kStainlessSteel = 7;
inline constexpr int kUserMaterial = 8;

// The user material (index 8), kept in the settings file; 0 means not given. An engine
// is given the values the document holds at the start of its call.
struct UserMaterial {
  double UserResistivity = 0.0;   // ohm m
  double UserPermeability = 0.0;  // relative
};

// Conductivity in S/m of the model's material (1 / resistivity). 0 for "No loss", for an
// index outside the list and for a user material without a positive resistivity: there
// is then no conductor loss to add.
double MaterialConductivity(const ANTDEF& model, const UserMaterial& user);

// The user material has a resistivity a run can use (positive and finite).
bool UserMaterialGiven(const UserMaterial& user);

// The item of the material list ("No loss" .. "User material"); empty outside the list.
std::string MaterialName(int materialIndex);

// "Resistivity = ...(sim), permeability = ..." for a material-list index (8 shows the user
// material's values); empty for "No loss", indexes outside the list and a user material
// without a resistivity.
std::string MaterialHint(int materialIndex, const UserMaterial& user);

}  // namespace vorlix
