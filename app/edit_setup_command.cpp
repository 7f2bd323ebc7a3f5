// Setup options: rear ranges, reference impedance, pulses and dialog fonts.
#include "app/dialogs/set_up_form.h"
#include "app/main_wnd.h"
#include "model/records/job_settings.h"

namespace vorlix {

void TMainWnd::Setup1Click() {
  if (RefuseWhileBusy()) return;
  ENVDEF& env = document_.TheAntDef.Env;
  SetupValues shown;
  shown.FrontBackRanges = env.FrontBackRanges;
  shown.Z0R = env.Z0R;
  shown.Z0jX = env.Z0jX;
  shown.CurDir = document_.JobSettings.CurDir;
  shown.FixFreeAngle = document_.JobSettings.FixFreeAngle;
  shown.MaxPulses = MaxPulses;
  shown.FontOffset = DialogFontOffset;
  {
    TSetUpForm dialog(this, font().family(), shown, document_.JobSettings);
    if (dialog.Execute() && !RefuseWhileBusy()) {
      const SetupValues& chosen = dialog.Values();
      document_.JobSettings.CurDir = chosen.CurDir;
      document_.JobSettings.FixFreeAngle = chosen.FixFreeAngle;
      MaxPulses = chosen.MaxPulses;  // only kept: no engine reads it
      DialogFontOffset = chosen.FontOffset;
      QFont form_font = font();
      form_font.setFamily(dialog.font().family());
      setFont(form_font);
      // The rear ranges and Z0 belong to the model and to its results (F/B ratio, SWR).
      const bool model_changed =
          chosen.FrontBackRanges != env.FrontBackRanges || chosen.Z0R != env.Z0R || chosen.Z0jX != env.Z0jX;
      env.FrontBackRanges = chosen.FrontBackRanges;
      env.Z0R = chosen.Z0R;
      env.Z0jX = chosen.Z0jX;
      if (model_changed) {
        DialogChangedModel();
      } else {
        // The elevation over free space is a calculation setting: earlier results no longer follow it.
        if (chosen.FixFreeAngle != shown.FixFreeAngle) InvalidateResults(false, false);
        RedrawView();
      }
    }
  }
  FormResize();
}

}  // namespace vorlix
