// File commands of the main window: the reset of the model and of what the window keeps
// per model.
#include "app/main_wnd.h"
#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/results/result_records.h"
#include "model/wires/real_wires.h"

namespace vorlix {

void TMainWnd::ResetModel() {
  TheRealWires.CheckBytes.fill(0);
  TheAntDef->Reset();
  JobSettings.RValue = TheAntDef->Wavelength;
  // The results store does not exist yet while the window is being built.
  if (TheResult) ClearResultExtras(*TheResult);
  TheAntDef->Recalculate = 0;
  JobSettings.CalcLog = 1;
}

}  // namespace vorlix
