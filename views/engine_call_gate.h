#pragma once
// How a view window takes part in the program's "engine busy" state without knowing the
// main window: it asks whether an engine call is under way, and enters its own calls, each of
// which borrows its engine for as long as it runs. A window holds no engine between calls.
#include <functional>
#include <memory>

#include "engine/calculation_engine.h"

namespace vorlix {

// One engine call of a view window. While `hold` lives the call counts as busy and `engine`
// belongs to it; releasing `hold` ends the call and gives the engine back. A null engine: the
// call was refused, as while another call runs (`hold` is then empty too).
struct EngineCall {
  std::shared_ptr<void> hold;
  CalculationEngine* engine = nullptr;
};

class EngineCallGate {
 public:
  virtual ~EngineCallGate() = default;
  virtual bool Busy() const = 0;
  // Whether the solution the engine holds belongs to the model as it is now: a call computes
  // from it only then.
  virtual bool SolutionCurrent() const { return true; }
  // Enters one engine call on the engine of the kind; requestStop is how the program asks
  // this call to stop (it only sets the engine's flag).
  [[nodiscard]] virtual EngineCall Enter(EngineKind kind, std::function<void()> requestStop) = 0;
};

// A gate for a window that runs on its own (tests, benchmarks): busy only during its own calls,
// which borrow the engine its owner gave it (none, or one of another kind: every call is
// refused). The engine must outlive the gate.
class LocalEngineCallGate : public EngineCallGate {
 public:
  explicit LocalEngineCallGate(CalculationEngine* engine = nullptr) : engine_(engine) {}
  bool Busy() const override { return calls_ > 0; }
  EngineCall Enter(EngineKind kind, std::function<void()>) override {
    if (calls_ > 0 || engine_ == nullptr || engine_->Kind() != kind) return {};
    ++calls_;
    return {std::shared_ptr<void>(nullptr, [this](void*) { --calls_; }), engine_};
  }

 private:
  CalculationEngine* engine_;
  int calls_ = 0;
};

}  // namespace vorlix
