#pragma once
// The main window for the whole run of the program: made with the start options, shown, the
// screenshot options of the command line scheduled, and the event loop run until it closes.
#include "app/start_options.h"

namespace vorlix {

// The event loop's exit code.
int RunMainWindow(StartOptions options);

}  // namespace vorlix
