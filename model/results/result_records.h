#pragma once
// The result records both engines fill: per-source results, far-field points, the two
// pattern cuts and the run data of one run, NEC-2 segment currents, the near-field grid
// request and its points, and the main window's results store CResult with the helpers
// the MININEC engine stores its pulse currents through.
//
// All records are values: copying one copies everything it holds.
#include <array>
#include <cstdint>
#include <vector>

#include "model/records/antdef.h"

namespace vorlix {

// The engine that computed a result; a result stores it by its number.
enum class EngineKind : std::int32_t { Mininec = 0, Nec2 = 1 };

// The result of one source of one run.
struct SourceResult {
  float VRe = 0.0f;  // V
  float VIm = 0.0f;
  float IRe = 0.0f;  // A from the MININEC engine, mA from the NEC-2 driver
  float IIm = 0.0f;
  float ZRe = 0.0f;  // ohm
  float ZIm = 0.0f;
  double Swr = 0.0;        // against the reference impedance of the environment block
  std::uint8_t Valid = 0;  // 1 when the record holds a result
};

// One far-field direction.
struct PatternPoint {
  double FirstAngle = 0.0;  // degrees, in the convention of the engine that wrote it
  double Azimuth = 0.0;     // degrees
  double GainH = 0.0;       // dB, horizontally polarised
  double GainV = 0.0;       // dB, vertically polarised
  double GainTotal = 0.0;   // dB
};

inline constexpr int kVerticalCutOverGround = 181;
inline constexpr int kVerticalCutFreeSpace = 361;
inline constexpr int kHorizontalCutPoints = 361;

// The two far-field cuts of one run; the point counts are the sizes of the vectors
// (vertical: 181 over ground, 361 in free space; horizontal: 361, one per degree).
struct PatternCuts {
  double MaxGain = 0.0;    // highest total gain of the run, dBi
  double RangeLow = 0.0;   // carried with the record (the NEC-2 driver writes -1.0)
  double RangeHigh = 0.0;  // likewise (1.0)
  std::vector<PatternPoint> Vertical;
  std::vector<PatternPoint> Horizontal;

  int VerticalCount() const { return static_cast<int>(Vertical.size()); }
  int HorizontalCount() const { return static_cast<int>(Horizontal.size()); }
};

// The data of one run. Sources[0 .. SourceCount - 1] hold the results in source order;
// the engines fill the array in place, the history keeps its own copy.
struct CalcSummary {
  EngineKind Engine = EngineKind::Mininec;
  double Frequency = 0.0;            // MHz
  std::int32_t SourceCount = 0;      // 0..kSourceCapacity
  std::int32_t FrontBackRanges = 0;  // packed as in ENVDEF
  std::int32_t GroundType = 0;       // GroundType of the run
  bool HasGroundMedium = false;      // the model has a first ground medium (MediaMax 1 or more)
  float Dielectric = 0.0f;           // relative permittivity of the first ground medium, 0 without one
  float Conductivity = 0.0f;         // S/m, first ground medium, 0 without one
  float Z0R = 0.0f;                  // ohm, reference impedance
  float Z0jX = 0.0f;
  std::array<SourceResult, kSourceCapacity> Sources = {};
};

// Sets the run data of a summary from the run's engine, frequency (MHz), source count and
// environment block; the source results are left to the engine.
void SetRunData(CalcSummary& summary, EngineKind engine, double frequency, int sourceCount, const ENVDEF& env);

// One NEC-2 segment current for the antenna view.
struct SegmentCurrent {
  std::int32_t Tag = 0;
  std::int32_t Segment = 0;  // 1-based over the whole structure
  double X = 0.0;            // segment centre: wavelengths from the solution, metres after the driver
  double Y = 0.0;
  double Z = 0.0;
  double Length = 0.0;     // likewise
  double Magnitude = 0.0;  // A
  double Phase = 0.0;      // degrees
};

inline constexpr int kNearFieldElectric = 0;
inline constexpr int kNearFieldMagnetic = 1;

// The near-field grid the near-field window asks the engines for. Each axis runs from
// start to stop in count points, step (stop - start) / (count - 1).
struct NearFieldRequest {
  std::int32_t Kind = kNearFieldElectric;
  double Power = 0.0;   // W
  double XStart = 0.0;  // m
  double XStop = 0.0;
  std::int32_t XCount = 0;
  double YStart = 0.0;
  double YStop = 0.0;
  std::int32_t YCount = 0;
  double ZStart = 0.0;
  double ZStop = 0.0;
  std::int32_t ZCount = 0;
};

// A far-field grid: AzimuthCount vertical cuts (azimuth 0, AzimuthStep, ...) of
// ElevationCount directions each (zenith angle 90, 90 - ElevationStep, ...), in degrees.
struct Pattern3DRequest {
  std::int32_t ElevationStep = 0;
  std::int32_t AzimuthStep = 0;
  std::int32_t AzimuthCount = 0;
  std::int32_t ElevationCount = 0;
};

// One near-field grid point.
struct NearFieldPoint {
  double X = 0.0;  // m
  double Y = 0.0;
  double Z = 0.0;
  double Magnitude = 0.0;  // V/m or A/m
};

inline constexpr int kResultRowCapacity = 128;
inline constexpr int kCurrentStoreCapacity = kCalcWireCapacity;  // one slot per pulse
inline constexpr int kResultExtraBlockSize = 768;

// One row of the source table: the first enabled source of one MININEC run.
struct CResultRow {
  float Frequency = 0.0f;  // MHz
  float ZRe = 0.0f;        // ohm
  float ZIm = 0.0f;
  float Swr = 0.0f;
};

// Sign bits of a stored pulse current.
inline constexpr std::uint8_t kRealPartNegative = 1;
inline constexpr std::uint8_t kImaginaryPartNegative = 2;

// The main window's results store of MININEC runs: source-table rows and the current
// per pulse (slot = pulse number - 1). Large: hold it on the heap (one per program).
struct CResult {
  std::int32_t RowCount = 0;       // rows of the source table; the engine writes at this index
  std::int32_t SecondCounter = 0;  // stepped back with RowCount after an interrupted run
  std::array<CResultRow, kResultRowCapacity> Rows = {};
  std::int32_t CurrentsPresent = 0;                          // set by the MININEC engine
  std::int32_t Option = 0;                                   // set by the MININEC engine
  std::array<float, kCurrentStoreCapacity> Magnitudes = {};  // 0 = slot not yet set
  std::int32_t LastPulse = 0;                                // index of the last slot stored
  std::array<std::uint8_t, kCurrentStoreCapacity> SignBits = {};
  double MaxRe = 0.0;            // largest |re| stored so far
  double MaxIm = 0.0;            // largest |im| stored so far
  std::int32_t ExtraBefore = 0;  // main-window data, cleared by ClearResultExtras
  std::array<std::uint8_t, kResultExtraBlockSize> ExtraBlock = {};
  std::int32_t ExtraAfter = 0;

  // Writes the row at RowCount; a row count outside the table writes nothing.
  void WriteCurrentRow(const CResultRow& row);
};

// Clears the main window's extras (the values around the block and the block).
void ClearResultExtras(CResult& results);

// Clears the magnitudes and sign bits and both maxima.
void ResetCurrentStore(CResult& results);

// Stores one pulse current at the first pulse of calculation wire calcWireIndex of the
// model. Ignored when the index is not a calculation wire of the model, the wire has no
// pulse yet, its slot lies outside the store, or the slot already holds a value (the
// first value stored wins).
void RecordCurrentMagnitude(CResult& results, const ANTDEF& model, int calcWireIndex, double re, double im,
                            double magnitude);

}  // namespace vorlix
