// Enabling the main window's commands from the state of the model.
#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include "app/expl_form.h"
#include "app/main_wnd.h"
#include "model/records/antdef.h"
#include "model/results/result_records.h"

namespace vorlix {
namespace {

bool AnySourceEnabled(const ANTDEF& model) {
  const int count = std::clamp(model.SourceCount, 0, kSourceCapacity);
  for (int i = 0; i < count; ++i) {
    if (model.Sources[static_cast<std::size_t>(i)].Flag != 0) return true;
  }
  return false;
}

}  // namespace

void TMainWnd::UpdateCommandStates() {
  const ANTDEF& model = document_.TheAntDef;
  const MainCommands& c = commands_;
  if (explorer_) {
    // The explorer keeps the commands locked; Start follows the model it shows.
    CalTrgBtn->setEnabled(model.ElementCount > 0 && AnySourceEnabled(model) &&
                          (model.LowestZ >= 0.0 || model.Env.GroundType == GroundType::FreeSpace));
    return;
  }
  const bool currents = TheResult && TheResult->CurrentsPresent != 0;
  for (Command result_file : {Command::SaveFarFields, Command::CurrentTable, Command::NearFieldTable,
                              Command::AngleGainTable, Command::FrequencySweepTable, Command::ImpedanceList}) {
    c[result_file]->setEnabled(currents);
  }

  const bool has_elements = model.ElementCount > 0;
  if (has_elements) {
    if (AnySourceEnabled(model)) {
      if (model.LowestZ >= 0.0) {
        CalTrgBtn->setEnabled(model.SourceCount > 0);
        c[Command::Optimization]->setEnabled(true);
      } else if (model.Env.GroundType != GroundType::FreeSpace) {
        // Part of the antenna lies below a ground: no calculation.
        CalTrgBtn->setEnabled(false);
      }
    } else {
      CalTrgBtn->setEnabled(false);
      c[Command::Optimization]->setEnabled(false);
    }
  } else {
    CalTrgBtn->setEnabled(false);
    for (Command command : {Command::Optimization, Command::OptimizationLog, Command::SaveOptimizationLog,
                            Command::WireScale, Command::RoundValue, Command::MakeStack}) {
      c[command]->setEnabled(false);
    }
  }
  // Commands whose handlers come with the file and editing commands stay disabled until
  // then, whatever the model holds.
  for (Command command :
       {Command::Rotate, Command::RestoreBeforeOptimization, Command::DeleteElement, Command::AddElement}) {
    c[command]->setEnabled(false);
  }
  UpdateEditCommandStates();  // the wire commands of the editing pages
}

}  // namespace vorlix
