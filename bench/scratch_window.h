#pragma once
// The main window as the window benchmarks open it: in a scratch folder of its own (an empty
// settings file there, so no first-start splash), shown, with one model file written into that
// folder and opened, its events handled by the benchmark itself.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "app/calculation/calculation_control.h"
#include "app/window/main_wnd.h"

namespace vorlix::bench {

// Handles the window's events until `done` holds; false when `limit_ms` ran out first.
// QEventLoop::AllEvents polls (a finer clock for what the benchmark times); the default
// sleeps until the next event.
inline bool HandleEventsUntil(const std::function<bool()>& done, int limit_ms,
                              QEventLoop::ProcessEventsFlags flags = QEventLoop::WaitForMoreEvents) {
  const QDeadlineTimer deadline(limit_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(flags, 5);
  }
  return true;
}

class ScratchWindow {
 public:
  // The model file `name` holding `text`; `active`: the window takes the keyboard as well.
  ScratchWindow(const QString& name, const QByteArray& text, bool active) {
    const QString folder = folder_.path() + "/";
    ready_ = Write(folder + kMainSettingsFileName, "") && Write(folder + name, text);
    StartOptions options;
    options.arguments = {"-bench"};  // an option, no model file
    options.program_folder = options.settings_folder = folder;
    window_ = std::make_unique<TMainWnd>(options);
    window_->show();
    if (active) window_->activateWindow();
    ready_ =
        ready_ && (active ? QTest::qWaitForWindowActive(window_.get()) : QTest::qWaitForWindowExposed(window_.get())) &&
        HandleEventsUntil([this] { return window_->FormShownFlag(); }, 10000) && window_->OpenModelFile(folder + name);
  }
  ~ScratchWindow() {
    window_->Doc().MarkUnchanged(Document::PendingEdit::None);  // closes without the save question
    window_->close();
    QCoreApplication::processEvents();
  }
  ScratchWindow(const ScratchWindow&) = delete;
  ScratchWindow& operator=(const ScratchWindow&) = delete;

  bool Ready() const { return ready_; }
  TMainWnd& Window() { return *window_; }
  QPushButton* StartButton() { return window_->findChild<QPushButton*>("CalTrgBtn"); }
  CalculationControl& Calculation() {
    return *window_->findChild<CalculationControl*>("CalculationControl", Qt::FindDirectChildrenOnly);
  }

 private:
  static bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
  }

  QTemporaryDir folder_;
  std::unique_ptr<TMainWnd> window_;
  bool ready_ = false;
};

}  // namespace vorlix::bench
