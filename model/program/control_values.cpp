#include "model/program/control_values.h"

#include <algorithm>
#include <cstddef>

namespace vorlix {

void ApplyControlValues(ANTDEF& model, const ControlValues& values) {
  model.SetName(values.Name);
  model.DesignFrequency = values.DesignFrequency == 0.0 ? kSpeedOfLight : values.DesignFrequency;
  model.CalcFrequency = values.CalcFrequency;
  model.DM1 = values.DM1;
  model.DM2 = values.DM2;
  model.EC = std::max(values.EC, 1);
  model.SC = values.SC;
  for (int i = 0; i < std::clamp(model.LoadCount, 0, kLoadCapacity); ++i) {
    ANTCARD& load = model.Loads[static_cast<std::size_t>(i)];
    if (load.I1 != 6) continue;  // only the frequency-table load keeps a table
    const LoadValueTable& table = model.LoadTables[static_cast<std::size_t>(i)];
    int used = 0;
    for (int row = 0; row < kLoadTableRowCapacity; ++row) {
      const auto r = static_cast<std::size_t>(row);
      if (table.FirstColumn[r] != 0.0 || table.SecondColumn[r] != 0.0) used = row + 1;
    }
    load.I4 = used;
  }
  model.Env.GroundType = values.GroundType;
  model.Env.AntHeight = values.AntHeight;
  model.Env.Material = values.Material;
}

}  // namespace vorlix
