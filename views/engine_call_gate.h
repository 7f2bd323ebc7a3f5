#pragma once
// How a view window takes part in the program's "engine busy" state without knowing the
// main window: it asks whether an engine call is under way, and marks its own calls.
#include <functional>
#include <memory>

namespace vorlix {

class EngineCallGate {
 public:
  virtual ~EngineCallGate() = default;
  virtual bool Busy() const = 0;
  // Marks one engine call until the returned token is released; requestStop is how the
  // program asks this call to stop (it only sets the engine's flag).
  [[nodiscard]] virtual std::shared_ptr<void> Enter(std::function<void()> requestStop) = 0;
};

// A gate for a window that runs on its own (tests, the screenshot tool): busy only during
// its own calls.
class LocalEngineCallGate : public EngineCallGate {
 public:
  bool Busy() const override { return calls_ > 0; }
  std::shared_ptr<void> Enter(std::function<void()>) override {
    ++calls_;
    return std::shared_ptr<void>(nullptr, [this](void*) { --calls_; });
  }

 private:
  int calls_ = 0;
};

}  // namespace vorlix
