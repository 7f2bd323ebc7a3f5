#pragma once
// Dialog tests: a dialog opened by its command (button, menu item, control) is driven
// while it runs modally, as a user would: typing into its fields and pressing its buttons.
#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "app_model_fixture.h"
#include "model/records/job_settings.h"
#include "tests/app/window_parts.h"

namespace vorlix {

class DialogWindowTest : public ModelWindowTest {
 protected:
  // Runs `open` (which shows the dialog modally) and, once a dialog of type D is the active
  // modal window, `drive` on it. False when no such dialog opened.
  template <typename D>
  static bool WithDialog(const std::function<void()>& open, const std::function<void(D&)>& drive) {
    bool opened = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
      if (dialog == nullptr || opened) return;
      opened = true;
      poll.stop();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
      // Without a window manager activation may not come; the events go to the widgets anyway.
      if (!QTest::qWaitForWindowActive(dialog, 1000)) dialog->activateWindow();
      drive(*dialog);
      if (dialog->isVisible()) dialog->reject();  // a test that left it open cancels
    });
    poll.start(10);
    open();
    return QTest::qWaitFor([&] { return opened; }, 500);
  }
  static void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  template <typename D>
  static QLineEdit* Field(D& dialog, const char* name) {
    return dialog.template findChild<QLineEdit*>(name);
  }
  template <typename D>
  static void PressOk(D& dialog) {
    QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  }
  template <typename D>
  static void PressCancel(D& dialog) {
    QTest::mouseClick(dialog.Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  }
  // A button of a dialog with a button box of its own (Qt's font dialog and the like).
  static void PressButton(QDialog& dialog, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
  }
  // The example opened, then marked unchanged and fresh (below).
  std::unique_ptr<TMainWnd> OpenFresh(const char* example) {
    auto window = StartWindow();
    EXPECT_TRUE(window->OpenModelFile(Example(example)));
    MarkFresh(*window);
    return window;
  }
  // Shortcuts and the menu bar's letters reach only the active window.
  static void ActivateForKeys(TMainWnd& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Start pressed and the run awaited; true when it produced results.
  static bool RunCalculation(TMainWnd& window) {
    CalculationOf(window).CalTrgBtnClick();
    return QTest::qWaitFor([&] { return !CalculationOf(window).CalculationRunning(); }, 60000) &&
           window.Doc().ResultsAreCurrent();
  }
  // The model marked unchanged and its calculation fresh, so a change shows in both.
  static void MarkFresh(TMainWnd& window) {
    ForgetTheChanges(window);
    JobSettingsRecord quiet = window.Doc().JobSettings();
    quiet.CalcLog = 0;
    window.Doc().ChangeJobSettings(quiet);
  }
};

}  // namespace vorlix
