// The program's entry: the application object, the main window with the picture tool of the
// command line as its client, and the event loop.
#include <QWidget>
#include <clocale>

#include "app/picture_tool/screenshot_option.h"
#include "app/window/main_window_run.h"
#include "app/window/vorlix_application.h"

int main(int argc, char** argv) {
  vorlix::VorlixApplication app(argc, argv);
  app.setApplicationName("Vorlix");
  // Numbers in files and settings always use "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  const vorlix::StartOptions options = vorlix::StartOptionsFromApplication();
  return vorlix::RunMainWindow(options,
                               [&options](QWidget& window) { vorlix::ScheduleScreenshot(window, options.arguments); });
}
