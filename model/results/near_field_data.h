#pragma once
// The near-field window's data: the stored grid, the electric and magnetic arrays computed
// for it and the last table read. The document holds them, so they outlive the window and a
// reopening shows them again; the main window frees them when a new run arrives and when it
// closes.
//
// A calculation computes into an array of its own and replaces the kept one only when it
// succeeded, so a stop or a failure leaves the earlier array with its extremes and scale.
#include <cstdint>
#include <optional>
#include <string>

#include "model/results/near_field_table.h"

namespace vorlix {

// At most 100 steps along an axis, as the coordinates panel allows.
inline constexpr std::int32_t kNearFieldMaxCount = 101;
// Points one array may hold (32 bytes each): a full 101-cube fits with room for tables.
inline constexpr std::int64_t kNearFieldPointCapacity = 4'000'000;

// The points of a grid, counted in 64 bits (counts below 1 count as 1; beyond 64 bits the
// largest 64-bit number).
std::int64_t NearFieldPointCount(const NearFieldRequest& grid);
// A message when the grid cannot be held, else nothing.
std::optional<std::string> CheckNearFieldGrid(const NearFieldRequest& grid);

enum class NearFieldShown { None, Electric, Magnetic, Table };

struct NearFieldViewData {
  NearFieldRequest StoredGrid = DefaultGrid();
  NearFieldRequest Request = DefaultGrid();  // the last calculation's kind, power and grid
  std::optional<NearFieldArray> Electric;    // present = computed
  std::optional<NearFieldArray> Magnetic;
  std::optional<NearFieldArray> Table;
  NearFieldShown Shown = NearFieldShown::None;
  double ScaledPower = 0.0;  // W, the power the computed arrays were last scaled to
  int RunNumber = 0;         // the run whose solution the window computes from (0: none)

  static NearFieldRequest DefaultGrid();
  // The array the views draw, or null when nothing is shown.
  const NearFieldArray* Displayed() const;
  std::optional<NearFieldArray>& OfKind(int kind) { return kind == kNearFieldMagnetic ? Magnetic : Electric; }
};

// Drops both computed arrays (a new run, the main window's close); the table stays.
void FreeNearFieldArrays(NearFieldViewData& data);

// Multiplies every magnitude by f and takes the extremes again.
void ScaleNearFieldArray(NearFieldArray& array, double f);

// The RMS value of a sine of peak value 1.
inline constexpr double kPeakToRms = 0.7071067811865476;

// Keeps a finished NEC-2 calculation: its magnitudes are peak values for the run's input
// power Pin and become RMS values at power (sqrt(power / Pin) x kPeakToRms), as the tables
// hold them; it replaces the array of its kind and is shown. A Pin or a power that is not
// a positive number leaves everything as it was and returns the message.
std::optional<std::string> AcceptNearFieldResult(NearFieldViewData& data, NearFieldArray computed, double power,
                                                 double input_power);

// Rescales both computed arrays to a new power. A power that is not a positive number is
// refused with a message and changes nothing.
std::optional<std::string> RescaleNearFieldToPower(NearFieldViewData& data, double power);

}  // namespace vorlix
