#pragma once
// The main window for the whole run of the program: made with the start options, shown, a
// client of the window started on it (the picture tool of the command line), and the event
// loop run until it closes.
#include <functional>

#include "app/window/start_options.h"

class QWidget;

namespace vorlix {

// The event loop's exit code. `client`, when given, is handed the shown window: it drives the
// window as a user does, from outside.
int RunMainWindow(StartOptions options, const std::function<void(QWidget&)>& client = {});

}  // namespace vorlix
