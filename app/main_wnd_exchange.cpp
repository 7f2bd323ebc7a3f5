// Copying between the window's controls and the model, for the model code's hooks. The
// controls of the calculation page and the editing pages join here as they are built.
#include <QComboBox>

#include "app/main_wnd.h"
#include "model/records/antdef.h"
#include "model/text/number_input.h"

namespace vorlix {

void TMainWnd::GetAntDef(ANTDEF& model) {
  double design = 0.0;
  ParseNumberExpr(design, Freq->currentText().toStdString());
  model.DesignFrequency = design == 0.0 ? kSpeedOfLight : design;
  double run = 0.0;
  ParseNumberExpr(run, DoFreq->currentText().toStdString());
  model.CalcFrequency = run;
}

void TMainWnd::SetRunFrequencyText(std::string_view text) {
  DoFreq->setEditText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace vorlix
