#pragma once
// The clock the NEC-2 driver times its steps with.
namespace vorlix {

// Stores the processor time used by the program so far, in milliseconds.
// Callers take the difference of two readings.
void read_clock(double& milliseconds);

}  // namespace vorlix
