#pragma once
// The near field of the solved pulse currents on a rectangular grid, as text lines: three
// per grid point (X, Y and Z component), x running fastest, then y, then z; each line
// "x,y,z,component,re,im,magnitude,phase" with RMS values for the requested transmitter
// power (V/m for the electric field, A/m for the magnetic field).
#include "mininec/mininec_state.h"
#include "model/results/result_records.h"
#include "platform/core/host.h"
#include "platform/core/text_lines.h"

namespace vorlix {

// Appends the table of the request, the points of each row of x values shared among up to
// `threads` threads. Needs the solved currents and the input power. False when stopped
// (polled after each row); the lines so far stay.
bool NearFieldGrid(const MininecState& state, const NearFieldRequest& request, TextLines& lines, const EngineHost& host,
                   int threads);

}  // namespace vorlix
