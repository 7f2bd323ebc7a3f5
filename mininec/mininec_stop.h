#pragma once
// The MININEC engine's stop request and the peak gain of its last pattern, shared with
// the main window and the view windows. Everything runs on the GUI thread: the engine
// reads the flag right after it has let the window process pending messages.

namespace vorlix {

// true: stop requested. Set by Stop and by closing a view during its computation;
// cleared by the code that starts a calculation.
extern bool MininecCancelled;

// dBi: the highest total gain of the last MININEC pattern (the 3-D view measures from it).
extern double MininecPeakGain;

}  // namespace vorlix
