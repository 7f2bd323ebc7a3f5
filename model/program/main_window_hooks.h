#pragma once
// The two places where model code reaches into the main window: the ".pzl" writer and
// the Start handler first let the window copy its controls into the model, and the
// ".pzl" reader shows the run frequency in the window's run-frequency box. The main
// window installs its implementation at start-up; with none installed (batch use,
// tests that do not care) both calls do nothing.
#include <string>
#include <string_view>

#include "model/records/antdef.h"

namespace vorlix {

class MainWindowHooks {
 public:
  virtual ~MainWindowHooks() = default;
  // TMainWnd::GetAntDef: copies the values of the window's controls into the model:
  // name, design frequency (299.8 when the box holds 0), calculation frequency, DM1,
  // DM2, EC, SC, ground type, added height (0 when the box cannot be read, the box then
  // reset to "0") and material index. Nothing is reported.
  virtual void GetAntDef(ANTDEF& model) = 0;
  // Sets the text of the run-frequency box.
  virtual void SetRunFrequencyText(std::string_view text) = 0;
};

// Not owned; null uninstalls.
void InstallMainWindowHooks(MainWindowHooks* hooks);
MainWindowHooks* InstalledMainWindowHooks();

// Calls the installed window's GetAntDef for the model.
void GetAntDefFromWindow(ANTDEF& model);

// The run-frequency box text: the frequency "%.3lf" in MHz, "14.15" when it is 0.
std::string RunFrequencyText(double frequencyMHz);
// Shows RunFrequencyText(frequencyMHz) in the installed window's run-frequency box.
void ShowRunFrequency(double frequencyMHz);

}  // namespace vorlix
