#pragma once
// The narrow interfaces through which model and engine code reaches the window.
// The application implements them with Qt; tests implement them with recorders.
#include <atomic>
#include <string>
#include <string_view>

namespace vorlix {

// A text log with one line per call (the main window's memo, the calculation log).
class TextLog {
 public:
  virtual ~TextLog() = default;
  virtual void AddLine(std::string_view line) = 0;
};

// The stages of a calculation a progress bar can name.
enum class ProgressPhase { Fill, Factorisation, Pattern };

// A progress bar: the engine sets the range once per stage, then moves the position.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetRange(int minimum, int maximum) = 0;
  virtual void SetPosition(int position) = 0;
  // A new stage begins; a bar that does not name stages ignores it.
  virtual void SetPhase(ProgressPhase) {}
};

// Where a long calculation asks whether its call is to stop. The engines ask between pieces
// of work of bounded size: on the calling thread after each of its own tasks of a matrix
// fill, every so much work of a step without tasks (a basis set-up, the transforms between
// symmetric sections), per pattern direction and per row of field or grid points; and in
// the factorisation before every block of work (a panel, a column block of an update), on
// whichever worker thread of the pool is about to run it. Those asks come one at a time,
// never two at once, but from any of the call's threads: an implementation must not assume
// the calling thread (the StopToken below reads an atomic flag).
class StopCheck {
 public:
  virtual ~StopCheck() = default;
  virtual bool StopRequested() = 0;
};

// The stop token of one engine call: any thread may set it (the window's Stop, a closing
// window), the engine reads it between steps. Once set it stays set.
class StopToken final : public StopCheck {
 public:
  void RequestStop() { requested_.store(true, std::memory_order_relaxed); }
  bool StopRequested() override { return requested_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> requested_{false};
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

// The services a long calculation needs: its log, its progress bar and its stop token. Any member may be null; the
// helpers below then do nothing, which is what batch use and most tests want.
struct EngineHost {
  TextLog* log = nullptr;
  ProgressSink* progress = nullptr;
  StopCheck* stop = nullptr;

  void AddLine(std::string_view line) const {
    if (log) log->AddLine(line);
  }
  void SetProgressRange(int minimum, int maximum) const {
    if (progress) progress->SetRange(minimum, maximum);
  }
  void SetProgress(int position) const {
    if (progress) progress->SetPosition(position);
  }
  // A new stage of steps 0 .. maximum, at 0.
  void BeginPhase(ProgressPhase phase, int maximum) const {
    if (!progress) return;
    progress->SetPhase(phase);
    progress->SetRange(0, maximum);
    progress->SetPosition(0);
  }
  bool StopRequested() const { return stop != nullptr && stop->StopRequested(); }
};

}  // namespace vorlix
