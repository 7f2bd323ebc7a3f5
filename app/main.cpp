// The program's entry: the application object, the program text table, the message boxes,
// the main window and the event loop.
#include <QCoreApplication>
#include <clocale>

#include "app/main_wnd.h"
#include "app/screenshot_option.h"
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

  int result = 0;
  {
    vorlix::StartOptions options = vorlix::StartOptionsFromApplication();
    vorlix::TMainWnd window(options);
    window.show();
    vorlix::ScheduleScreenshot(
        window, options.arguments,
        [&window] {
          // The run goes on on its worker thread: the picture waits for its end.
          window.CalTrgBtnClick();
          while (window.CalculationRunning()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        },
        [&window](const QString& name) { return window.OpenViewWindowForPicture(name); });
    result = vorlix::VorlixApplication::exec();
  }
  vorlix::InstallMessageBoxes(nullptr);
  vorlix::FreeTextTable();
  return result;
}
