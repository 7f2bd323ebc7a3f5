#pragma once
// ANTDEF: the antenna model, one plain object that holds everything the user defines.
// The editing operations, the file readers and writers, the real-wire build, the
// segmentation and both engines read and write its fields directly: there are no
// accessors. Every list has a fixed capacity and never grows; a count outside
// [0, capacity] is never valid, so whoever appends checks the capacity first.
//
// Ownership: the object owns all its storage. The three large arrays (elements, tag
// map, calculation wires) are vectors sized once to kElementCapacity by the
// constructor and never resized, so code may index them up to ElementCapacity - 1.
// Copying an ANTDEF copies everything (a scratch model for a reader); ANTDEF::CopyTo
// is the engine's partial copy.
//
// Member functions of further operations (editing, segmentation, files) are declared
// here by their owners and defined in their own .cpp files.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/records/antcard.h"
#include "model/records/calc_wire.h"
#include "model/records/change_log.h"
#include "model/records/envdef.h"

namespace vorlix {

struct DisplayUnit;

inline constexpr int kElementCapacity = 10000;   // element records, tag map, calculation wires
inline constexpr int kModelWireCapacity = 2500;  // wires the editing operations keep
// The most segments one wire can be given (the automatic segmentation clips to it);
// stored segment counts and numbers beyond it are refused.
inline constexpr int kWireSegmentCapacity = 1000000000;
// A stored segment count or segment number the readers accept (negative ones are codes).
constexpr bool WithinSegmentCapacity(std::int64_t value) {
  return value >= -kWireSegmentCapacity && value <= kWireSegmentCapacity;
}
// Where a model came from (ANTDEF::Origin): built, reset or read from a ".pzl" text, or
// imported from a NEC-2 card deck. A ".vxq" file stores its own order word there.
// Which GW wires a segmentation gives the count of the model's rule: every one, or the plain
// wires whose count is below 1 (a model's own counts otherwise stay).
enum class SegmentedWires { Every, Uncounted };
inline constexpr std::int32_t kOriginBuilt = 1;
inline constexpr std::int32_t kOriginNecImport = 10;
inline constexpr int kTaperSetCapacity = 10;
// A symmetric taper set with nine steps in use gives 2 * 9 + 1 pieces plus a rest piece
// at each end; an end-to-end set gives at most 11.
inline constexpr int kTaperPieceCapacity = 21;
inline constexpr int kTaperStepCount = 10;
inline constexpr int kSourceCapacity = 64;
inline constexpr int kLoadCapacity = 100;
inline constexpr int kLineCapacity = 100;  // TL and NT records
inline constexpr int kSecondTwoPortCapacity = 100;
inline constexpr int kConnectionCapacity = 30;
inline constexpr int kLoadTableRowCapacity = 30;
inline constexpr int kModelNameSize = 128;  // including the terminating zero

// The program's speed of light in m·MHz: wavelength (m) = 299.8 / frequency (MHz).
inline constexpr double kSpeedOfLight = 299.8;

static_assert(kCalcWireCapacity == kElementCapacity);

// A taper wire set: a wire uses it when its (negative) radius equals Id exactly.
struct TAPERSET {
  static constexpr std::int32_t kEndToEnd = 1;  // mode bit 0: steps run from end 1 to end 2, else
                                                // from the centre out (later steps count twice)
  static constexpr std::int32_t kLinear = 2;    // mode bit 1: linear segmentation

  std::int32_t Mode = 0;
  double Id = 0.0;                                   // negative
  std::array<double, kTaperStepCount> Lengths = {};  // m; [0] centre (or first) step; unused
                                                     // entries hold 99999.9 or 0
  std::array<double, kTaperStepCount> Radii = {};    // m, wire radius of each step (missing: 0.007)

  // Ids are negative, so no set is used by a positive radius.
  bool MatchesRadius(double radius) const { return radius < 0.0 && radius == Id; }
};

// The value table of one load (only load type 6 uses it; I4 of the load = rows in use).
// Its memory layout is the 488-byte table of the ".vxq" file.
struct LoadValueTable {
  std::uint8_t Head[8] = {};  // carried byte for byte, neither read nor written by the program
  std::array<double, kLoadTableRowCapacity> FirstColumn = {};   // row j = (FirstColumn[j],
  std::array<double, kLoadTableRowCapacity> SecondColumn = {};  //          SecondColumn[j])
};
static_assert(std::is_standard_layout_v<LoadValueTable> && std::is_trivially_copyable_v<LoadValueTable>);
static_assert(sizeof(LoadValueTable) == 488);
static_assert(offsetof(LoadValueTable, FirstColumn) == 8);
static_assert(offsetof(LoadValueTable, SecondColumn) == 248);

// A wire end that touches the wire being edited.
struct WireConnection {
  std::int32_t Wire = 0;  // i + 1 when end 1 of the edited wire touches wire i, -(i + 1) for its end 2
  std::int32_t End = 0;   // the touched end of wire i: 1 or 2
};

class ANTDEF {
 public:
  // Allocates the three arrays with kElementCapacity entries each, then Reset().
  ANTDEF();
  ANTDEF(const ANTDEF&) = default;
  ANTDEF& operator=(const ANTDEF&) = default;
  // No move: a moved-from model would lose its fixed-size arrays.

  // Empties the model and sets its defaults; keeps the modified flag, the calculation
  // frequency, lowest Z, ground type, radials, material, the other ground media, the
  // list records beyond their counts, the tag map, the backup and the connections.
  void Reset();
  // The design frequency (MHz, above 0) and the wavelength that follows from it, set together.
  void SetDesignFrequency(double frequency);

  // Copies the model's content into target (the engine's working model). Does not
  // copy the origin word, the tag map, the backup, the second two-port list, the
  // connections or the grounded-wire flag.
  void CopyTo(ANTDEF& target) const;

  // The element records in use: ElementCount kept within the records there are.
  int UsedElementCount() const { return std::clamp<int>(ElementCount, 0, static_cast<int>(Elements.size())); }

  // Writes a zero-terminated name, cut to kModelNameSize - 1 bytes.
  void SetName(std::string_view name);
  std::string_view NameText() const;

  std::int32_t Origin = 0;  // kOriginBuilt (built, reset, ".pzl"), kOriginNecImport, else the ".vxq" order word (1, 2)
  std::array<char, kModelNameSize> Name = {};  // zero-terminated model name
  std::int32_t Modified = 0;                   // the content differs from its file (Document measures it)
  std::int32_t ElementCount = 0;               // used records of Elements
  std::int32_t TaperSetCount = 0;              // used TaperSets, 0..10
  std::int32_t CalcWireCount = 0;              // used CalcWires, 0..10000
  std::int32_t ElementCapacity = 0;            // size of Elements, ElementTags, CalcWires (kElementCapacity)
  std::int32_t SourceCount = 0;                // used Sources, 0..64
  std::int32_t SourcesFlag = 0;                // 1 after reset; ".pzl" source header (non-zero -> 1)
  std::int32_t LoadsFlag = 0;                  // 1 after reset and whenever loads are read
  std::int32_t LoadCount = 0;                  // used Loads (and LoadTables), 0..100
  std::int32_t LineCount = 0;                  // used Lines (TL and NT), 0..100
  std::int32_t SecondTwoPortCount = 0;         // used SecondTwoPorts, 0..100
  std::int32_t ImportedGmCount = 0;            // GM cards the NEC-2 import placed in Elements
  std::int32_t ImportedGrCount = 0;            // GR cards likewise
  std::int32_t ImportedGxCount = 0;            // GX cards likewise
  double DesignFrequency = 0.0;                // MHz: basis of Wavelength and the segmentation
  double CalcFrequency = 0.0;                  // MHz: the run frequency of the engines and load helpers
  double Wavelength = 0.0;                     // m, kSpeedOfLight / DesignFrequency (SetDesignFrequency)
  double LowestZ = 0.0;                        // m, lowest point of the calculated wires, added height
                                               // included (ground_placement.h)
  std::int32_t DM1 = 0;                        // segments per wavelength at the start of tapering
  std::int32_t DM2 = 0;                        // segments per wavelength at the tapering end
  std::int32_t EC = 0;                         // segments at the tapering end point
  double SC = 0.0;                             // tapering multiplier, 1 < SC <= 3
  std::int32_t StackMode = 0;                  // stacking option
  std::int32_t HorizontalStackCount = 0;       // copies side by side (along Y)
  std::int32_t VerticalStackCount = 0;         // copies one above the other (along Z)
  double HorizontalStackSpacing = 0.0;         // m
  double VerticalStackSpacing = 0.0;           // m
  std::vector<ANTCARD> Elements;               // wires and geometry cards; ElementCapacity records
  std::vector<std::int32_t> ElementTags;       // per element: tag (I1) of a GW/GA/GH, else -1
  std::vector<CALCWIRE> CalcWires;             // MININEC calculation wires; ElementCapacity records
  std::array<TAPERSET, kTaperSetCapacity> TaperSets = {};
  ANTCARD WireBackup;  // one element kept while the user edits it
  // I6 of Sources and Loads: read PositionKindOf (below) before reading it.
  std::array<ANTCARD, kSourceCapacity> Sources = {};                // kind EX
  std::array<ANTCARD, kLoadCapacity> Loads = {};                    // kind LD
  std::array<LoadValueTable, kLoadCapacity> LoadTables = {};        // LoadTables[i] belongs to Loads[i]
  std::array<ANTCARD, kLineCapacity> Lines = {};                    // kinds TL and NT
  std::array<ANTCARD, kSecondTwoPortCapacity> SecondTwoPorts = {};  // TL/NT from ".vxq" files only;
                                                                    // their presence selects the NEC-2 engine
  std::int32_t ConnectionCount = 0;                                 // used Connections, 0..30
  std::array<WireConnection, kConnectionCapacity> Connections = {};
  ENVDEF Env;                     // environment block
  std::uint8_t GroundedWire = 0;  // the lowest calculated point lies on the ground plane (ground_placement.h)
  // The pieces of the tapered wire last split by SegmentTaperedWire, from the wire's end 1
  // to its end 2: I1 tag, I2 segment count, F1..F6 ends, F7 radius. Only the first
  // "pieces" records (the count the call reported) belong to that wire. Not part of the
  // model's content: neither written to files nor copied by CopyTo.
  std::array<ANTCARD, kTaperPieceCapacity> TaperPieces = {};
  // ---- editing (antdef_editing.cpp, antdef_wire_geometry.cpp, antdef_loads.cpp) ----
  // Indices are 0-based; tags and the wire numbers of AddSource/AddLoad are 1-based. The
  // modified flag is the document's to measure: these leave it alone. Capacities and invalid
  // indices are refused (false / 0 / no change), never written past.

  // The element operations below change elements only and log what they did in `log`: the
  // sources, loads, lines and networks on the wires follow their wires at the document's gate
  // (held_places.h), which also removes those on a deleted wire.
  //
  // Inserts a default straight wire at index (0..ElementCount): later wire-like elements get
  // I1 + 1 (and GM first tags follow them); the new wire takes index + 1, or a tag no other
  // wire holds when that one is held. False at 2500 elements, for a bad index or frequency.
  bool AddWire(int index, ChangeLog& log);
  // Removes element index. When it is a wire whose tag no other wire holds, the tags of later
  // wire-like elements drop by one (GM first tags follow them); a card that is no wire
  // renumbers nothing. The last element takes every source and load with it.
  void DeleteWire(int index, ChangeLog& log);
  int DeleteSource(int i);                  // 1, or 0 for an index outside the list
  bool AddSource(int tag, int wireNumber);  // false: tag already fed, 64 sources, bad wire
  int FindSourceOnWire(int tag) const;      // first source on the tag, -1 when none
  bool AddLoad(int wireNumber);             // false: 100 loads or bad wire
  void DeleteLoad(int i);
  int AddTwoPort(bool network);  // 1, or 0 when 100 lines and networks exist
  void DeleteTwoPort(int i);
  // A GW whose end 2 lies on the ground while end 1 does not: ReverseWires turns it.
  bool WireToTurn(int e) const;
  bool HasWireToTurn() const;
  // Turns every GW whose end 2 lies on the ground while end 1 does not. True when it turned
  // one.
  bool ReverseWires(ChangeLog& log);
  // Turns GW e end for end: its ends, its end segmentation codes -2 and -3 and the ends its
  // touching wires are recorded at change places.
  void ReverseWire(int e, ChangeLog& log);
  int FindCoincidentWire(int i) const;  // another GW in one place with GW i (coincident_wires.h), -1 when none
  bool IsWireLike(int i) const;         // GA, GH or GW
  bool HasWireLike() const;             // some element is a GA, GH or GW
  double WireLength(int i) const;       // distance between F1..F3 and F4..F6; 0 for a bad index
  // The wire-list text of an element, a wire's length in the display unit.
  static std::string CardCaption(const ANTCARD& element, const DisplayUnit& unit);
  int FindConnections(int a);  // fills Connections for GW a, returns the count
  void BackupWire(int a);
  void RestoreWire(int a);        // backup into element a, then DragConnectedEnds(a)
  void DragConnectedEnds(int a);  // the recorded touching ends follow element a's ends
  double TaperCoveredLength(int a) const;
  const TAPERSET* FindTaperSet(double radius) const;  // null when no set has that id

  // Which point SetWireLength and SetWirePolar keep.
  static constexpr int kKeepEnd1 = 0;
  static constexpr int kKeepEnd2 = 1;
  static constexpr int kKeepMiddle = 2;
  // Both refuse (false, wire unchanged) a length that is not above 0 or not finite, an
  // unknown mode, non-finite angles, and SetWireLength a wire of zero length.
  static bool SetWireLength(ANTCARD& wire, double length, int mode);
  static bool SetWirePolar(double length, ANTCARD& wire, double azimuthDeg, double zenithDeg, int mode);

  // Load helpers at CalcFrequency (L = F2 in H). LoadQ stores Q in F4 and returns it (500
  // for R <= 0); when Q has no finite value F4 is kept and returned. LoadRFromQ stores R in
  // F1 and returns it; 0 and nothing stored when Q <= 0 or R has no finite value. Series
  // kinds (0, 2) tie R = X / Q, parallel kinds (1, 3) R = X Q; other kinds have no Q and
  // are left as they are (load_q.h).
  double LoadQ(int i);
  double LoadRFromQ(int i);
  // which: 1 L (uH), 2 C (pF), 3 R (ohm), 4 Q. resonanceMHz is read (keepResonance) and
  // rewritten. Returns false and changes nothing when the change would put a zero
  // division, NaN or infinity into the load, or for a bad index or which.
  bool SetLoadValue(int i, int which, double value, double& resonanceMHz, bool keepResonance, bool keepQ);
  // ---- end of editing ----

  // --- segmentation (antdef_segmentation.cpp) ---
  // Gives every GW wire its segment count (I2) from DM2 and the wavelength, tapered wires
  // through SegmentTaperedWire. Returns the number of GW wires left without segments (tapered
  // wires without a usable taper set); callers that calculate must refuse such a model. The
  // records on the wires keep their places at the document's gate (held_places.h). With
  // SegmentedWires::Uncounted only the plain wires holding a count below 1 (none a run can
  // take) are segmented; the others keep their counts.
  int AutoSegment(SegmentedWires which = SegmentedWires::Every);
  // Splits a tapered wire (a GW record whose radius names a taper set: an element, or a real
  // wire of one) into the caller's split and returns the sum of the pieces' segment counts
  // (at most kWireSegmentCapacity), the piece count through pieces. Returns 0 and leaves
  // pieces untouched when the wire has no usable taper set.
  int SplitTaperedWire(const ANTCARD& wire, std::array<ANTCARD, kTaperPieceCapacity>& split, int& pieces) const;
  // The same into the model's TaperPieces.
  int SegmentTaperedWire(int elementIndex, int& pieces);
};

// The position kind (PositionKind) of a source or load. I6 holds the kind only from the
// editing operations and readers until the next BuildRealWires, which overwrites I6 with
// the carrying real wire + 1 (0 when unplaced) for the MININEC geometry; the file layout
// keeps both meanings in the one field. So I6 is never read as a kind once the record has
// a position fraction: the kind is derived from F7 (which the build keeps): up to 0.25
// begin, from 0.75 end, centre between. These bounds hold the kind of every fraction the
// readers, the build and the segmentation write for the first, middle and last segment
// of a wire of 3 segments or more (the fewest the segmentation gives a plain wire); on 1 or 2
// segments those positions share segments. Without a fraction (F7 <= 0) I6 is still the
// kind when it is 1..3, else centre.
std::int32_t PositionKindOf(const ANTCARD& sourceOrLoad);

}  // namespace vorlix
