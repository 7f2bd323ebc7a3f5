#pragma once
// The run settings of a document that belong to the program, not to a model: no model file
// holds them, and the main window keeps them in its settings file. The model's own settings
// of a run (frequencies, ground, segmentation, kernel, material) stay in the model.

namespace vorlix {

struct RunSettingsRecord {
  // MININEC's limit of current pulses: the setup dialog's "Maximum pulses", 1 to 8192, kept
  // under the settings key PMAX (the program's start sets it from the installed memory).
  int MaxPulses = 1024;

  bool operator==(const RunSettingsRecord&) const = default;
};

}  // namespace vorlix
