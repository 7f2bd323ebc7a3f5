#pragma once
// The NEC-2 engine's stop flag. The driver clears it when a calculation starts and
// sets it when the user asks to stop; the long loops read it right after letting the
// window process its pending messages (the stop click runs inside that processing).
// Program-wide because the driver reads it after the engine call has returned to tell
// a stop from a failure. Nothing in the engine clears it.
namespace vorlix {

extern bool nec_cancelled;

}  // namespace vorlix
