#include "platform/gui/engine_call_runner.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <utility>

namespace vorlix {

// The host's log and progress bar on the worker: each call posts itself to the runner's
// thread. Repeated positions are dropped so a fast loop does not flood the event queue.
class EngineCallRunner::Relay final : public TextLog, public ProgressSink {
 public:
  explicit Relay(EngineCallRunner* runner) : runner_(runner) {}
  void AddLine(std::string_view line) override {
    Post([runner = runner_, text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))] {
      emit runner->LineAdded(text);
    });
  }
  void SetPhase(ProgressPhase phase) override {
    Post([runner = runner_, phase] { emit runner->PhaseChanged(phase); });
  }
  void SetRange(int minimum, int maximum) override {
    last_position_ = -1;
    Post([runner = runner_, minimum, maximum] { emit runner->RangeChanged(minimum, maximum); });
  }
  void SetPosition(int position) override {
    if (position == last_position_) return;
    last_position_ = position;
    Post([runner = runner_, position] { emit runner->PositionChanged(position); });
  }

 private:
  template <typename Action>
  void Post(Action action) {
    QMetaObject::invokeMethod(runner_, std::move(action), Qt::QueuedConnection);
  }
  EngineCallRunner* runner_;
  int last_position_ = -1;
};

EngineCallRunner::EngineCallRunner(QObject* parent) : QObject(parent) {}

EngineCallRunner::~EngineCallRunner() { Abandon(); }  // what the worker posted goes with this object

bool EngineCallRunner::Start(std::function<void(const EngineHost& host)> work) {
  if (running_) return false;
  running_ = true;
  stop_ = std::make_unique<StopToken>();
  worker_ = std::thread([this, work = std::move(work), stop = stop_.get()] {
    Relay relay(this);
    const EngineHost host{&relay, &relay, stop};
    try {
      work(host);
    } catch (...) {
      // The engine entries turn their failures into lines; nothing may cross the thread.
    }
    QMetaObject::invokeMethod(
        this, [this] { Complete(); }, Qt::QueuedConnection);
  });
  return true;
}

void EngineCallRunner::RequestStop() {
  if (running_) stop_->RequestStop();
}

void EngineCallRunner::StopAndWait() {
  if (!running_) return;
  stop_->RequestStop();
  if (worker_.joinable()) worker_.join();
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);  // the lines, then Complete
}

void EngineCallRunner::Abandon() {
  disconnect(this, nullptr, nullptr, nullptr);
  if (!running_) return;
  stop_->RequestStop();
  if (worker_.joinable()) worker_.join();
  running_ = false;
}

void EngineCallRunner::Complete() {
  if (worker_.joinable()) worker_.join();
  if (!running_) return;
  running_ = false;
  emit Finished();
}

}  // namespace vorlix
