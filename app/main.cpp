// The program's entry: the application object, the main window and the event loop.
#include <clocale>

#include "app/main_window_run.h"
#include "app/vorlix_application.h"

int main(int argc, char** argv) {
  vorlix::VorlixApplication app(argc, argv);
  app.setApplicationName("Vorlix");
  // Numbers in files and settings always use "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  return vorlix::RunMainWindow(vorlix::StartOptionsFromApplication());
}
