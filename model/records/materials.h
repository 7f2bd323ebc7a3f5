#pragma once
// The wire materials of the material list ("No loss", "Copper", "Aluminium", "Alu-T832",
// "Alu-T6", "Brass", "P-bronze", "St-Steel", then the user material): the conductivity
// the NEC-2 wire-loss load uses and the hint text of the list.
#include <string>

#include "model/records/antdef.h"

namespace vorlix {

inline constexpr int kNoLossMaterial = 0;
inline constexpr int kUserMaterial = 8;

// The user material (index 8), kept in the settings file: resistivity in ohm m and
// relative permeability. Program-wide; 0 means not given.
extern double UserResistivity;
extern double UserPermeability;

// The user material as an engine is given it: the values the program holds in
// UserResistivity and UserPermeability at the start of the call.
struct UserMaterial {
  double UserResistivity = 0.0;   // ohm m
  double UserPermeability = 0.0;  // relative
};
UserMaterial ProgramUserMaterial();

// Conductivity in S/m of the model's material (1 / resistivity). 0 for "No loss", for an
// index outside the list and for a user material without a positive resistivity: there
// is then no conductor loss to add.
double MaterialConductivity(const ANTDEF& model, const UserMaterial& user);
// With the program's user material.
double MaterialConductivity(const ANTDEF& model);

// "Resistivity = ...(sim), permeability = ..." for a material-list index; empty for
// "No loss", indexes outside the list and entries whose resistivity is 0.
std::string MaterialHint(int materialIndex);

}  // namespace vorlix
