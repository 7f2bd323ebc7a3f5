#pragma once
// One engine call on a worker thread. The window's thread starts it; the call's log lines,
// its progress and its end come back to the window's thread through queued signals, in
// the order the engine gave them, while the event loop keeps running. Stop sets the call's
// stop token; the engine reads it between its steps.
//
// The work function runs on the worker and must touch nothing of the window: it reads
// what was copied for it and writes its results into storage the caller keeps until
// Finished. Finished is the moment the caller takes the results over. An exception that
// leaves the work function is caught on the worker; the call then just ends.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

#include "platform/core/host.h"

namespace vorlix {

class EngineCallRunner : public QObject {
  Q_OBJECT
 public:
  explicit EngineCallRunner(QObject* parent = nullptr);
  // A running call is stopped and waited for; its signals are no longer delivered.
  ~EngineCallRunner() override;

  // Starts work on a new worker thread. False (nothing started) while a call is running.
  bool Start(std::function<void(const EngineHost& host)> work);
  // From Start until Finished has been emitted.
  bool Running() const { return running_; }

  // Sets the running call's stop token (nothing when idle).
  void RequestStop();
  // Sets the stop token, waits for the worker and delivers what it sent, Finished last:
  // on return the call has ended and its results have been taken over.
  void StopAndWait();
  // For an owner going away: no signal of the call is delivered any more; the call is
  // stopped and waited for.
  void Abandon();

 signals:
  void LineAdded(const QString& line);
  void PhaseChanged(vorlix::ProgressPhase phase);
  void RangeChanged(int minimum, int maximum);
  void PositionChanged(int position);
  void Finished();

 private:
  class Relay;
  void Complete();

  std::thread worker_;
  bool running_ = false;
  std::unique_ptr<StopToken> stop_;
};

}  // namespace vorlix
