// Wire scale: rescales the straight wires from one frequency to another.
#include "app/dialogs/wire_scale_dlg.h"
#include "app/main_wnd.h"

namespace vorlix {

void TMainWnd::ShowWireScaleDlg() {
  if (RefuseWhileBusy()) return;
  TWireScaleDlg dialog(this, font().family(), DialogFontOffset, document_.JobSettings);
  const std::optional<WireScaling> scaling = dialog.Execute(document_.TheAntDef);
  if (!scaling || RefuseWhileBusy()) return;
  ScaleStraightWires(document_.TheAntDef, *scaling);
  WiresChangedByDialog();
}

}  // namespace vorlix
