#pragma once
// Document: the program's state that outlives a single command: the antenna model and its
// real wires (the taper pieces are part of the model), the job settings, the result
// history, the model's file name and comment, the user material and the arrays of the 3-D
// far field and of the near field. The main window owns one for its whole life and passes
// it, or the part that is needed, by reference to its pages, dialogs, views, readers and
// writers; nothing of it is program-wide, so two documents (two windows, two tests) never
// see each other.
//
// The members carry the names the program has always given these objects.
#include <string>

#include "model/records/antdef.h"
#include "model/records/job_settings.h"
#include "model/records/materials.h"
#include "model/results/near_field_data.h"
#include "model/results/pattern3d_grid.h"
#include "model/results/result_history.h"
#include "model/wires/real_wires.h"

namespace vorlix {

struct Document {
  // A reset model with the start-up environment (program_model_defaults.h).
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  ANTDEF TheAntDef;
  CRealWires TheRealWires;  // rebuilt from TheAntDef after every change of the model
  JobSettingsRecord JobSettings;
  CRESULTAT ResultHistory;
  std::string ModelFileName;  // full path of the file the model came from; empty for a new model
  std::string ModelComment;   // read and written with the ".vxq" and ".pzl" formats, filled from CM cards
  UserMaterial User;          // material 8, kept in the settings file
  // The 3-D far-field grid and the near-field arrays: kept beyond the windows that show them.
  Pattern3DViewData ThePattern3DData;
  NearFieldViewData TheNearFieldData;
};

}  // namespace vorlix
