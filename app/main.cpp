// The program's entry: the application object, the program text table, the message boxes,
// the main window and the event loop.
#include <clocale>

#include "app/main_window_run.h"
#include "app/vorlix_application.h"
#include "model/text/text_table.h"
#include "platform/gui/message_boxes.h"

int main(int argc, char** argv) {
  vorlix::VorlixApplication app(argc, argv);
  app.setApplicationName("Vorlix");
  // Numbers in files and settings always use "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  vorlix::InitTextTable();
  vorlix::QtMessageBoxes message_boxes;
  vorlix::InstallMessageBoxes(&message_boxes);

  const int result = vorlix::RunMainWindow(vorlix::StartOptionsFromApplication());
  vorlix::InstallMessageBoxes(nullptr);
  vorlix::FreeTextTable();
  return result;
}
