#pragma once
// Why a MININEC preparation refused the model: the check that failed and the wire, source
// or load it concerns, so that a caller can name them to the user. The log line is the
// engine's own; the numbers here are those of the working model.
#include <string>
#include <utility>

namespace vorlix {

enum class MininecRefusalKind {
  None,
  BadFrequency,         // the calculation frequency is outside the range of a run (Line names it)
  SourceCount,          // more sources than the engine holds
  LoadCount,            // more loads than the engine holds
  CalcWireBuild,        // the calculation wires could not be built (Line: the build's message)
  NoCalcWires,          // no wire is enabled
  ZeroLengthWire,       // Wire, Element
  WireUnderGround,      // Wire, Element, Height
  TooManyPulses,        // the pulses exceed the limit (PulseLimit)
  CoincidentWires,      // two wires in one place (Line names both)
  SegmentBeyondMethod,  // a wire's segments far longer or shorter than the method allows (Line names it)
  NoPulses,
  LoadOffPulses,    // Record: an active load sits on no pulse
  LoadValue,        // Record: an active load's value has no meaning (Line says which)
  SourceOffPulses,  // Record: an active source sits on no pulse
  Excitation,       // Record: an active source is no voltage source, or every one has 0 V (Line says so)
  NoEnabledSource,  // logs no line
  Fatal,            // out of memory, or a count beyond the tables
};

struct MininecRefusal {
  MininecRefusal() = default;
  MininecRefusal(MininecRefusalKind kind, std::string line) : Kind(kind), Line(std::move(line)) {}

  MininecRefusalKind Kind = MininecRefusalKind::None;
  std::string Line;     // the line the engine logged for it; empty when it logs none
  int Wire = 0;         // 1-based calculation wire of a wire check
  int Element = -1;     // 0-based element of the working model (one real wire) the wire belongs to
  int Record = -1;      // 0-based source or load of a source or load check
  double Height = 0.0;  // m: the lower end of a wire under the ground
  int PulseLimit = 0;   // the limit the pulses exceed
};

}  // namespace vorlix
