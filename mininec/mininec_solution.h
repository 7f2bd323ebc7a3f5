#pragma once
// The impedance matrix of the MININEC method: fill from the potential integrals (with the
// image pass over ground), loads on the diagonal, LU factorisation with row pivoting and
// the solution for the pulse currents.
//
// The equations are multiplied through by -j / M: a load enters the diagonal as
// (X - jR) / M and a source voltage V the right-hand side as -jV / M (twice that for a
// pulse at a ground junction, whose image half is part of the pulse).
#include "mininec/mininec_state.h"
#include "platform/core/host.h"

namespace vorlix {

enum class SolveStep { Done, Stopped, Singular };

// Fills state.Matrix (which must hold pulses x pulses elements), the rows shared among up to
// `threads` threads (the same bits on any count). Reads the host's stop token after each
// row the calling thread finishes and stops when it is set.
SolveStep FillMatrix(MininecState& state, const EngineHost& host, int threads);

void AddLoadsToMatrix(MininecState& state);

// In-place LU factorisation with row pivoting (the largest |z|^2, the later row winning a
// tie) by the dense factorisation of numeric/, on up to `threads` threads. Singular when a
// pivot is at the rounding level of its column (numeric/dense_lu.h) or not finite. Reads
// the stop token before each block of columns, on whichever thread is to run it.
SolveStep FactorMatrix(MininecState& state, const EngineHost& host, int threads);

// Right-hand side from the enabled sources (those on one pulse add), then the row
// exchanges, forward and back substitution with the factors. Sets the solution state to 2.
void SolveCurrents(MininecState& state);

}  // namespace vorlix
