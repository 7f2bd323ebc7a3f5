#pragma once
// Holds a window's engine call at a known point until the test has acted, so that a test that
// acts "during" a call (Stop, a close, a refused command) acts while the call provably runs,
// however the machine schedules the window's thread and the worker.
//
// The window is given engines through its engine maker: each is a real engine wrapped in a
// HeldEngine, which forwards every call with a host of its own. At each of the engine's stop
// checks that host asks the hold whether to wait there; an armed hold makes the first check it
// accepts wait until the test releases it or until the call is asked to stop (Stop, a close),
// as the engine then would have stopped at that check anyway. A hold nothing releases (a stop
// that never reached the call) ends after a guard, and the test fails instead of hanging.
#include <gtest/gtest.h>

#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "app/engine_shelf.h"
#include "engine/calculation_engine.h"
#include "platform/core/host.h"

namespace vorlix::test {

// What an engine call has shown of its progress so far: its stage and its bar.
struct CallProgress {
  std::optional<ProgressPhase> phase;
  int minimum = 0;
  int maximum = 0;
  int position = 0;
};

// The place where held calls wait; shared by the hold and its engines, which may outlive it.
class CallHoldPoint {
 public:
  using When = std::function<bool(const CallProgress&)>;
  static constexpr std::chrono::seconds kGuard{30};

  void Arm(When when) {
    const std::lock_guard lock(mutex_);
    armed_ = true;
    when_ = std::move(when);
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    armed_ = false;
    when_ = {};
    ++releases_;
    released_.notify_all();
  }
  bool Holding() const {
    const std::lock_guard lock(mutex_);
    return holding_;
  }
  int GuardExpiries() const {
    const std::lock_guard lock(mutex_);
    return guard_expiries_;
  }

  // On the worker, at a stop check of a call whose progress is `progress` and whose stop
  // token is `stop`.
  void AtCheck(const CallProgress& progress, StopCheck* stop) {
    std::unique_lock lock(mutex_);
    if (!armed_ || (when_ && !when_(progress))) return;
    armed_ = false;
    when_ = {};
    holding_ = true;
    const std::uint64_t release = releases_;
    const auto guard_end = std::chrono::steady_clock::now() + kGuard;
    // A stop request sets a flag that signals nothing: it is read every millisecond.
    while (releases_ == release && (stop == nullptr || !stop->StopRequested())) {
      if (std::chrono::steady_clock::now() >= guard_end) {
        ++guard_expiries_;
        break;
      }
      released_.wait_for(lock, std::chrono::milliseconds(1));
    }
    holding_ = false;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool armed_ = false;
  When when_;
  bool holding_ = false;
  std::uint64_t releases_ = 0;
  int guard_expiries_ = 0;
};

// The host one call of a HeldEngine gives its engine: the caller's log, and the caller's
// progress and stop token seen through the hold.
class HeldCallHost final : public ProgressSink, public StopCheck {
 public:
  HeldCallHost(const EngineHost& host, CallHoldPoint& hold) : host_(host), hold_(hold) {}
  EngineHost Host() { return {host_.log, this, this}; }

  void SetPhase(ProgressPhase phase) override {
    {
      const std::lock_guard lock(mutex_);
      progress_.phase = phase;
    }
    if (host_.progress != nullptr) host_.progress->SetPhase(phase);
  }
  void SetRange(int minimum, int maximum) override {
    {
      const std::lock_guard lock(mutex_);
      progress_.minimum = minimum;
      progress_.maximum = maximum;
    }
    host_.SetProgressRange(minimum, maximum);
  }
  void SetPosition(int position) override {
    {
      const std::lock_guard lock(mutex_);
      progress_.position = position;
    }
    host_.SetProgress(position);
  }
  bool StopRequested() override {
    if (host_.StopRequested()) return true;
    CallProgress progress;
    {
      const std::lock_guard lock(mutex_);
      progress = progress_;
    }
    hold_.AtCheck(progress, host_.stop);
    return host_.StopRequested();
  }

 private:
  EngineHost host_;
  CallHoldPoint& hold_;
  std::mutex mutex_;
  CallProgress progress_;
};

// A real engine whose calls the hold can hold.
class HeldEngine final : public CalculationEngine {
 public:
  HeldEngine(std::unique_ptr<CalculationEngine> engine, std::shared_ptr<CallHoldPoint> hold)
      : engine_(std::move(engine)), hold_(std::move(hold)) {}
  const CalculationEngine& Engine() const { return *engine_; }

  EngineKind Kind() const override { return engine_->Kind(); }
  PrepareOutcome Prepare(const EngineInputs& inputs, const EngineHost& host) override {
    HeldCallHost held(host, *hold_);
    return engine_->Prepare(inputs, held.Host());
  }
  RunOutcome Run(const EngineHost& host) override {
    HeldCallHost held(host, *hold_);
    return engine_->Run(held.Host());
  }
  bool Solved() const override { return engine_->Solved(); }
  void Release() override { engine_->Release(); }
  void SetThreadSetting(int setting) override { engine_->SetThreadSetting(setting); }
  GridOutcome Pattern3D(const Pattern3DRequest& request, const EngineHost& host) override {
    HeldCallHost held(host, *hold_);
    return engine_->Pattern3D(request, held.Host());
  }
  NearFieldOutcome NearField(const NearFieldRequest& request, const EngineHost& host) override {
    HeldCallHost held(host, *hold_);
    return engine_->NearField(request, held.Host());
  }

 private:
  std::unique_ptr<CalculationEngine> engine_;
  std::shared_ptr<CallHoldPoint> hold_;
};

// The test's side of the hold.
class EngineCallHold {
 public:
  using When = CallHoldPoint::When;

  EngineCallHold() = default;
  EngineCallHold(const EngineCallHold&) = delete;
  EngineCallHold& operator=(const EngineCallHold&) = delete;
  ~EngineCallHold() {
    if (const int expiries = point_->GuardExpiries(); expiries > 0)
      ADD_FAILURE() << expiries << " engine call(s) waited at the hold until its guard ran out: neither the test "
                    << "nor a stop request released them";
  }

  // Engines for a window whose calls this holds.
  EngineMaker Maker() const {
    return
        [point = point_](EngineKind kind) { return std::make_unique<HeldEngine>(MakeCalculationEngine(kind), point); };
  }
  // The next stop check, of a call under way or of one to come, at which the call's progress
  // is as `when` asks (any progress when empty) holds its call there.
  void HoldAtCheck(When when = {}) { point_->Arm(std::move(when)); }
  // Waits, the window's events handled, until a call waits at the hold.
  [[nodiscard]] bool WaitUntilHolding(int timeout_ms = 120000) const {
    return QTest::qWaitFor([this] { return point_->Holding(); }, timeout_ms);
  }
  bool Holding() const { return point_->Holding(); }
  // Lets a held call go on; a hold no call has reached yet is given up.
  void Release() { point_->Release(); }

 private:
  std::shared_ptr<CallHoldPoint> point_ = std::make_shared<CallHoldPoint>();
};

}  // namespace vorlix::test
