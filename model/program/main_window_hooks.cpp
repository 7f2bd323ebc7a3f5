/*
 * Keeps one process-wide pointer to the window's hooks and forwards model requests to it; each
 * call does nothing while none is installed.
 */
#include "model/program/main_window_hooks.h"

#include "platform/core/number_text.h"

namespace vorlix {

namespace {
MainWindowHooks* installedHooks = nullptr;
}  // namespace

void InstallMainWindowHooks(MainWindowHooks* hooks) { installedHooks = hooks; }

MainWindowHooks* InstalledMainWindowHooks() { return installedHooks; }

void GetAntDefFromWindow(ANTDEF& model) {
  if (installedHooks) installedHooks->GetAntDef(model);
}

std::string RunFrequencyText(double frequencyMHz) {
  // 0 gives the fixed text "14.15"; 14.15 itself gives "14.150".
  if (frequencyMHz == 0.0) return "14.15";
  return FormatText("%.3lf", frequencyMHz);
}

void ShowRunFrequency(double frequencyMHz) {
  if (installedHooks) installedHooks->SetRunFrequencyText(RunFrequencyText(frequencyMHz));
}

}  // namespace vorlix
