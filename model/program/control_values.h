#pragma once
// The model values the main window shows in its controls (name, frequencies, segmentation,
// ground, added height, material), as TMainWnd::GetAntDef copies them back into the model
// before a calculation and before the model is written as ".pzl" text. The window reads its
// controls into this record; the model code applies it.
#include <string>

#include "model/records/antdef.h"

namespace vorlix {

struct ControlValues {
  std::string Name;
  double DesignFrequency = 0.0;  // MHz; 0 stands for 299.8
  double CalcFrequency = 0.0;    // MHz
  int DM1 = 0;
  int DM2 = 0;
  int EC = 0;
  double SC = 0.0;
  int GroundType = 0;
  double AntHeight = 0.0;  // m
  int Material = 0;
};

// Copies the values into the model: the name, the design frequency (299.8 when it is 0), the
// calculation frequency, DM1, DM2, EC (at least 1), SC, the ground type, the added height and
// the material; each frequency-table load then counts its rows up to the last one in use.
// True when a value of the model changed.
bool ApplyControlValues(ANTDEF& model, const ControlValues& values);

}  // namespace vorlix
