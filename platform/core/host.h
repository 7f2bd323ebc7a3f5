#pragma once
// The narrow interfaces through which model and engine code reaches the window.
// The application implements them with Qt; tests implement them with recorders.
#include <string>
#include <string_view>

namespace vorlix {

// A text log with one line per call (the main window's memo, the calculation log).
class TextLog {
 public:
  virtual ~TextLog() = default;
  virtual void AddLine(std::string_view line) = 0;
};

// A progress bar: the engine sets the range once, then moves the position.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetRange(int minimum, int maximum) = 0;
  virtual void SetPosition(int position) = 0;
};

// Lets the window handle pending events inside a long loop. The engine reads its
// own stop flag right after each call; a click on Stop may have set it.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessPendingMessages() = 0;
};

enum class DialogAnswer { Yes, No, Cancel };

// The three message boxes of the program: "Error!!!", "Info" and the "Vorlix" question.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void ShowError(std::string_view text) = 0;
  virtual void ShowInfo(std::string_view text) = 0;
  virtual DialogAnswer AskYesNo(std::string_view text) = 0;
  virtual DialogAnswer AskYesNoCancel(std::string_view text) = 0;
};

// The services a long calculation needs. Any member may be null; the helpers below
// then do nothing, which is what batch use and most tests want.
struct EngineHost {
  TextLog* log = nullptr;
  ProgressSink* progress = nullptr;
  EventPump* pump = nullptr;

  void AddLine(std::string_view line) const {
    if (log) log->AddLine(line);
  }
  void SetProgressRange(int minimum, int maximum) const {
    if (progress) progress->SetRange(minimum, maximum);
  }
  void SetProgress(int position) const {
    if (progress) progress->SetPosition(position);
  }
  void ProcessPendingMessages() const {
    if (pump) pump->ProcessPendingMessages();
  }
};

// The program-wide message boxes; the application installs its Qt implementation at
// start-up. With none installed (batch use, tests that do not care) messages are dropped
// and questions answer No.
void InstallMessageBoxes(MessageBoxes* boxes);
MessageBoxes* InstalledMessageBoxes();

}  // namespace vorlix
