#pragma once
// The MININEC engine's message table. Index order is fixed: the engine formats its log
// lines from these texts by index, and the texts are shown to the user as they are.
#include <array>
#include <string_view>

namespace vorlix {

inline constexpr std::array<std::string_view, 18> MininecMessages = {
    "FACTOR MATRIX...",
    "PULSE   ;  U (V) ;;  I (mA);; Z (Ohm);;SWR",
    "FILL MATRIX...",
    "CURRENT DATA...",
    "WL = %.3f(m)",
    "ZERO LENGTH WIRE. (No.%d)",
    "PULSE NUMBER EXCEEDS DIMENSION (MAX=%d)",
    "NUMBER OF PULSES IS ZERO...",
    "SEG. = %d",
    "PULSE NUMBER EXCEEDS NUMBER OF PULSES...",
    "NO. OF SOURCES EXCEEDS DIMENSION ...",
    "PULSE NUMBER EXCEEDS NUMBER OF PULSES...",
    "FAR FIELD ...",
    "No FATAL ERROR(S)",
    "FATAL ERROR!!! TEST ANTENNA DEFINITION!",
    "WIRE %d IS UNDER GROUND. HEIGHT = %.2f M",
    "CONNECT WITH GND: ON",
    "CALCULATION IS INTERRUPTED.",
};

// The pulse count of a preparation: the number of equations the run solves, which the
// setting "Maximum pulses" limits. (The table's "SEG. = %d" would call it segments, and a
// free wire of N pulses has N + 1 segments.)
inline constexpr std::string_view kMininecPulsesText = "PULSES = %d";

// Indexes used by the engine.
enum MininecMessage : int {
  kMsgWavelength = 4,
  kMsgZeroLengthWire = 5,
  kMsgPulseDimension = 6,
  kMsgNoPulses = 7,
  kMsgLoadPulse = 9,
  kMsgSourceDimension = 10,
  kMsgSourcePulse = 11,
  kMsgFarField = 12,
  kMsgNoFatalError = 13,
  kMsgFatalError = 14,
  kMsgUnderGround = 15,
  kMsgInterrupted = 17,
};

}  // namespace vorlix
