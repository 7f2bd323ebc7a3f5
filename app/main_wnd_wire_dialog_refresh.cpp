// The end of a dialog that changed the straight wires of the whole model.
#include "app/main_wnd.h"
#include "model/records/antdef.h"

namespace vorlix {

// A pending edit of the selected wire is confirmed with the change (its backup follows the
// new geometry); the segmentation and the view's fit follow the new wires, and the selected
// wire stays selected.
void TMainWnd::WiresChangedByDialog() {
  const int selected = SelectedWire;
  if (WireEditPending) OKEdBtnClick();
  TheAntDef->AutoSegment();
  DialogChangedModel();
  FitViewScale();
  AllViewBtnClick();
  ReselectWire(selected);
  UpdateCommandStates();
}

}  // namespace vorlix
