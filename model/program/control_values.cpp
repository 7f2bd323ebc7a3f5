/*
 * Copies the window's control values into the model and reports whether any model value differed
 * from before. Each field goes through a compare-then-assign step whose results are OR-ed
 * together. The name and design frequency go through the model's setters, so the name keeps its
 * terminator and the wavelength follows the frequency.
 */
#include "model/program/control_values.h"

#include <algorithm>
#include <cstddef>

namespace vorlix {

namespace {

// True only when the stored value differed and was replaced.
template <typename T>
bool Assign(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

bool ApplyControlValues(ANTDEF& model, const ControlValues& values) {
  const auto name_before = model.Name;
  model.SetName(values.Name);
  // SetName cuts to 127 bytes, so a longer name matching in those bytes counts as unchanged.
  bool changed = model.Name != name_before;
  // A design frequency of 0 becomes 299.8 MHz, giving a wavelength of 1 m.
  if (const double design = values.DesignFrequency == 0.0 ? kSpeedOfLight : values.DesignFrequency;
      design != model.DesignFrequency) {
    model.SetDesignFrequency(design);  // the wavelength with it
    changed = true;
  }
  changed |= Assign(model.CalcFrequency, values.CalcFrequency);
  changed |= Assign(model.DM1, static_cast<std::int32_t>(values.DM1));
  changed |= Assign(model.DM2, static_cast<std::int32_t>(values.DM2));
  // EC of 0 or below is stored as 1.
  changed |= Assign(model.EC, static_cast<std::int32_t>(std::max(values.EC, 1)));
  changed |= Assign(model.SC, values.SC);
  // Clamping keeps a corrupt count from indexing past Loads and LoadTables.
  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    ANTCARD& load = model.Loads[static_cast<std::size_t>(i)];
    if (load.I1 != 6) continue;  // only the frequency-table load keeps a table
    const LoadValueTable& table = model.LoadTables[static_cast<std::size_t>(i)];
    std::int32_t used = 0;
    for (int row = 0; row < kLoadTableRowCapacity; ++row) {
      const auto r = static_cast<std::size_t>(row);
      // Rows count up to the last non-zero one, gaps included: rows 0 and 4 set give 5; an
      // all-zero table gives 0.
      if (table.FirstColumn[r] != 0.0 || table.SecondColumn[r] != 0.0) used = row + 1;
    }
    changed |= Assign(load.I4, used);
  }
  changed |= Assign(model.Env.GroundType, static_cast<std::int32_t>(values.GroundType));
  changed |= Assign(model.Env.AntHeight, values.AntHeight);
  changed |= Assign(model.Env.Material, static_cast<std::int32_t>(values.Material));
  return changed;
}

}  // namespace vorlix
