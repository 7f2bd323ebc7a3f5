#pragma once
// The parts of a main window as tests reach them, and what the window shows of its state:
// the parts are children of the window on its object tree, found by type and name as its
// controls are.
#include <QAction>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/antenna_view_controller.h"
#include "app/calculation_control.h"
#include "app/edit_commands.h"
#include "app/editing_pages.h"
#include "app/line_page.h"
#include "app/main_wnd.h"
#include "app/source_page.h"
#include "app/view_windows.h"
#include "app/wire_page.h"

namespace vorlix {

// A missing part fails the test that asked for it (GoogleTest reports the exception).
template <class Part>
Part& WindowPart(const TMainWnd& window, const char* name) {
  Part* part = window.findChild<Part*>(name, Qt::FindDirectChildrenOnly);
  if (part == nullptr) throw std::logic_error(std::string("the main window has no part ") + name);
  return *part;
}

inline AntennaViewController& ViewOf(const TMainWnd& window) {
  return WindowPart<AntennaViewController>(window, "AntennaViewController");
}
inline CalculationControl& CalculationOf(const TMainWnd& window) {
  return WindowPart<CalculationControl>(window, "CalculationControl");
}
inline EditCommands& EditCommandsOf(const TMainWnd& window) { return WindowPart<EditCommands>(window, "EditCommands"); }
inline ViewWindows& ViewWindowsOf(const TMainWnd& window) { return WindowPart<ViewWindows>(window, "ViewWindows"); }
inline EditingPages& PagesOf(const TMainWnd& window) { return WindowPart<EditingPages>(window, "EditingPages"); }

inline WirePage& WiresPageOf(const TMainWnd& window) { return PagesOf(window).Wires(); }
inline SourcePage& SourcesPageOf(const TMainWnd& window) { return PagesOf(window).Sources(); }
inline LinePage& LinesPageOf(const TMainWnd& window) { return PagesOf(window).Lines(); }

// The recent-file list as the "Reopen" menu holds it, the newest first; each item keeps its
// path whole in its data.
inline std::vector<std::string> RecentFileNames(const TMainWnd& window) {
  std::vector<std::string> names;
  for (const QAction* item : window.Commands().recent_items)
    if (item->isVisible()) names.push_back(item->data().toString().toStdString());
  return names;
}

// The first-start about box while it is on the screen, else null.
inline TVerDspDlg* ShownSplash(const TMainWnd& window) {
  for (TVerDspDlg* box : window.findChildren<TVerDspDlg*>())
    if (box->isVisible()) return box;
  return nullptr;
}

}  // namespace vorlix
