// Setup options: rear ranges, reference impedance, pulses and dialog fonts.
#include "app/antenna_view/antenna_view.h"
#include "app/dialogs/set_up_form.h"
#include "app/edit_commands/edit_command_host.h"
#include "app/edit_commands/edit_commands.h"
#include "model/document/document.h"

namespace vorlix {

void EditCommands::Setup1Click() {
  const ENVDEF& env = document_.TheAntDef().Env;
  SetupValues shown;
  shown.FrontBackRanges = env.FrontBackRanges;
  shown.Z0R = env.Z0R;
  shown.Z0jX = env.Z0jX;
  shown.CurDir = document_.JobSettings().CurDir;
  shown.FixFreeAngle = document_.JobSettings().FixFreeAngle;
  shown.MaxPulses = document_.RunSettings().MaxPulses;
  shown.FontOffset = host_.DialogFontOffsetValue();
  {
    TSetUpForm dialog(window_, DialogFont(), shown, document_.ShownUnit());
    if (dialog.Execute() && !RefuseWhileBusy()) {
      const SetupValues& chosen = dialog.Values();
      JobSettingsRecord settings = document_.JobSettings();
      settings.CurDir = chosen.CurDir;
      settings.FixFreeAngle = chosen.FixFreeAngle;
      document_.ChangeJobSettings(settings);
      // MININEC's pulse limit: a model may now be in reach, or beyond it.
      RunSettingsRecord run = document_.RunSettings();
      run.MaxPulses = chosen.MaxPulses;
      document_.ChangeRunSettings(run);
      host_.TakeDialogFontOffset(chosen.FontOffset);
      QFont form_font = window_->font();
      form_font.setFamily(dialog.font().family());
      window_->setFont(form_font);
      // The rear ranges and Z0 belong to the model and to its results (F/B ratio, SWR).
      const bool model_changed =
          chosen.FrontBackRanges != env.FrontBackRanges || chosen.Z0R != env.Z0R || chosen.Z0jX != env.Z0jX;
      if (model_changed) {
        ChangeModelByDialog([&chosen](ANTDEF& model) {
          model.Env.FrontBackRanges = chosen.FrontBackRanges;
          model.Env.Z0R = chosen.Z0R;
          model.Env.Z0jX = chosen.Z0jX;
        });
      } else if (chosen.FixFreeAngle != shown.FixFreeAngle) {
        // The elevation over free space is a calculation setting: earlier results no longer follow it.
        document_.Change(ModelChange::kRunSettings, [](ANTDEF&) {});
      } else {
        view_.RedrawView();  // the dialog's font: the view is drawn again
      }
    }
  }
  host_.Relayout();
}

}  // namespace vorlix
