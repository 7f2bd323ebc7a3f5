#pragma once
// ANTCARD: the one fixed-size record of every model list (elements, sources, loads,
// lines and networks, the second two-port list, the NEC-2 card list). Its memory layout
// is the 104-byte card record of the ".vxq" file, which stores it byte for byte, so the
// layout is pinned by static_asserts below.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vorlix {

static_assert(std::endian::native == std::endian::little, "the .vxq records are little-endian byte images");

// Card kinds: the 1-based position of the mnemonic in the NEC-2 card list. Inside
// ".vxq" files 6 also marks the stack record, 35 a taper-set record and 36 the
// segmentation record.
namespace CardKind {
inline constexpr std::int32_t CM = 1;
inline constexpr std::int32_t CE = 2;
inline constexpr std::int32_t GA = 3;
inline constexpr std::int32_t GE = 4;
inline constexpr std::int32_t GH = 5;
inline constexpr std::int32_t GM = 6;
inline constexpr std::int32_t GR = 7;
inline constexpr std::int32_t GS = 8;
inline constexpr std::int32_t GW = 9;
inline constexpr std::int32_t GC = 10;
inline constexpr std::int32_t GX = 11;
inline constexpr std::int32_t SP = 12;
inline constexpr std::int32_t SM = 13;
inline constexpr std::int32_t SC = 14;
inline constexpr std::int32_t CP = 15;
inline constexpr std::int32_t EK = 16;
inline constexpr std::int32_t EN = 17;
inline constexpr std::int32_t EX = 18;
inline constexpr std::int32_t FR = 19;
inline constexpr std::int32_t GD = 20;
inline constexpr std::int32_t GN = 21;
inline constexpr std::int32_t KH = 22;
inline constexpr std::int32_t LD = 23;
inline constexpr std::int32_t NE = 24;
inline constexpr std::int32_t NH = 25;
inline constexpr std::int32_t NT = 26;
inline constexpr std::int32_t NX = 27;
inline constexpr std::int32_t PQ = 28;
inline constexpr std::int32_t PT = 29;
inline constexpr std::int32_t RP = 30;
inline constexpr std::int32_t TL = 31;
inline constexpr std::int32_t WG = 32;
inline constexpr std::int32_t XQ = 33;
inline constexpr std::int32_t StackRecord = 6;
inline constexpr std::int32_t TaperSetRecord = 35;
inline constexpr std::int32_t SegmentationRecord = 36;
}  // namespace CardKind

// Load types (I1 of an LD record): the index in the load-type list.
namespace LoadType {
inline constexpr std::int32_t RlcSeries = 0;            // "RLC ser"
inline constexpr std::int32_t RlcParallel = 1;          // "RLC par"
inline constexpr std::int32_t RlcPerMetreSeries = 2;    // "RLC/m ser"
inline constexpr std::int32_t RlcPerMetreParallel = 3;  // "RLC/m par"
inline constexpr std::int32_t ResistanceReactance = 4;  // "R + jX"
inline constexpr std::int32_t Conductivity = 5;         // "Conductiv."
inline constexpr std::int32_t ValueTable = 6;           // "S": the load's value table, I4 rows
inline constexpr std::int32_t CoaxTransformer = 7;      // "Coax tr."
}  // namespace LoadType

// Position kinds held in I6 of sources and loads before a real-wire build replaces
// them by the number of the carrying real wire.
namespace PositionKind {
inline constexpr std::int32_t Centre = 1;
inline constexpr std::int32_t Begin = 2;
inline constexpr std::int32_t End = 3;
}  // namespace PositionKind

// Meaning of the fields by kind (lengths in metres, angles in degrees):
//   GW  I1 tag, I2 segment count (0, -1, -2, -3: special segmentations), I4 wire-list
//       check mark, I6 NEC-2 import only; F1..F3 end 1, F4..F6 end 2, F7 radius
//       (negative: id of a taper wire set; 0: radius taper in a GC record, or no conductor).
//   GA  I1 tag, I2 segments; F1 arc radius, F2/F3 first/last angle, F4 wire radius.
//   GH  I1 tag, I2 segments; F1 turn spacing, F2 total length, F3..F6 X/Y radii at both
//       ends, F7 wire radius.
//   GM  I1 tag increment, I2 new copies (0: move); F1..F3 rotations about X, Y, Z,
//       F4..F6 translation, F7 first tag to move (0: all).
//   GR  I1 tag increment, I2 positions in a full turn about Z.
//   GX  I1 tag increment, I2 mirror code: hundreds X, tens Y, units Z.
//   EX  I1 excitation type (0 voltage), I2 wire tag, I3 segment (1-based), I6 position
//       kind or real-wire number; F1/F2 voltage re/im (V), F7 position fraction.
//   LD  I1 load type, I2 tag, I3 first segment, I4 last segment or value-table rows,
//       I6 as EX; F1 R (ohm), F2 L (H) or X (ohm, type 4), F3 C (F), F4 Q, F7 position.
//   TL/NT  I1/I2 tag/segment of end 1, I3/I4 of end 2, I5/I6 positions of the ends in
//       1/10000 of the wire (0: not yet placed); TL F1 Z0 (ohm, negative: crossed),
//       F2 length, F3/F4 and F5/F6 shunt admittance at end 1 and end 2 (S);
//       NT F1..F6 Y11, Y12, Y22 (re, im; S); F7 0.5 for new records.
struct ANTCARD {
  char Mnemonic[2] = {};          // card letters from the card reader, else zero
  std::uint8_t Padding1[2] = {};  // file padding, kept zero
  std::int32_t Kind = 0;          // CardKind
  std::int32_t I1 = 0;
  std::int32_t I2 = 0;
  std::int32_t I3 = 0;
  std::int32_t I4 = 0;
  std::int32_t I5 = 0;
  std::int32_t I6 = 0;
  double F1 = 0.0;
  double F2 = 0.0;
  double F3 = 0.0;
  double F4 = 0.0;
  double F5 = 0.0;
  double F6 = 0.0;
  double F7 = 0.0;
  double Extra = 0.0;             // carried with the record, used by no model operation
  std::uint8_t Flag = 0;          // element: takes part in the calculation; EX/LD/TL/NT:
                                  // ticked (active); NEC-2 card list: 1 = control card
  std::uint8_t Padding2[7] = {};  // file padding, kept zero
};

static_assert(std::is_standard_layout_v<ANTCARD> && std::is_trivially_copyable_v<ANTCARD>);
static_assert(sizeof(ANTCARD) == 104);
static_assert(offsetof(ANTCARD, Mnemonic) == 0);
static_assert(offsetof(ANTCARD, Kind) == 4);
static_assert(offsetof(ANTCARD, I1) == 8);
static_assert(offsetof(ANTCARD, I6) == 28);
static_assert(offsetof(ANTCARD, F1) == 32);
static_assert(offsetof(ANTCARD, F7) == 80);
static_assert(offsetof(ANTCARD, Extra) == 88);
static_assert(offsetof(ANTCARD, Flag) == 96);

}  // namespace vorlix
