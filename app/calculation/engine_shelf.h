#pragma once
// EngineShelf: the window's two engines, MININEC and NEC-2, each made on its first use by the
// shelf's maker (MakeCalculationEngine, or what a test gives the window in its place). An
// engine call (Start, the 3-D grid, the near field) borrows its engine for as long as it runs:
// while an engine is lent nothing on the window's thread can reach it, neither through
// IdleEngine (null) nor through a second loan (empty). A handler that forgot its busy check
// thus finds no engine instead of the one in use.
//
// The shelf and its loans belong to the window's thread; the engine itself serves its call on
// any thread while the loan lives. Qt-free.
#include <functional>
#include <memory>

#include "engine/calculation_engine.h"

namespace vorlix {

// Makes a new engine of the kind.
using EngineMaker = std::function<std::unique_ptr<CalculationEngine>(EngineKind)>;

class EngineShelf {
  struct Slots;  // the engines at home, shared with the loans: a loan may outlive the shelf

 public:
  // Holds one engine from Lend until it ends, then gives it back; a loan that outlives its
  // shelf destroys the engine instead. An empty loan holds nothing.
  class Loan {
   public:
    Loan() = default;
    Loan(Loan&&) noexcept = default;
    Loan& operator=(Loan&& other) noexcept;  // gives back what this loan held first
    Loan(const Loan&) = delete;
    Loan& operator=(const Loan&) = delete;
    ~Loan() { GiveBack(); }

    explicit operator bool() const { return engine_ != nullptr; }
    CalculationEngine* get() const { return engine_.get(); }
    CalculationEngine* operator->() const { return engine_.get(); }

   private:
    friend class EngineShelf;
    Loan(std::weak_ptr<Slots> home, std::unique_ptr<CalculationEngine> engine);
    void GiveBack();

    std::weak_ptr<Slots> home_;
    std::unique_ptr<CalculationEngine> engine_;
  };

  explicit EngineShelf(EngineMaker make_engine = MakeCalculationEngine);
  ~EngineShelf();
  EngineShelf(const EngineShelf&) = delete;
  EngineShelf& operator=(const EngineShelf&) = delete;

  // The engine of the kind for one call; empty while that engine is lent.
  [[nodiscard]] Loan Lend(EngineKind kind);
  // The engine of the kind while no call holds it, else null.
  CalculationEngine* IdleEngine(EngineKind kind);

 private:
  EngineMaker make_engine_;
  std::shared_ptr<Slots> slots_;
};

}  // namespace vorlix
