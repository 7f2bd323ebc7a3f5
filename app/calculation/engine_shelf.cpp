/*
 * Lends each engine by moving its owning pointer out of a shared slot into a Loan and marking the
 * slot lent, so IdleEngine and Lend find nothing while it is out. GiveBack moves the engine back
 * through a weak pointer; once the shelf is gone, the loan destroys the engine instead.
 */
#include "app/calculation/engine_shelf.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vorlix {
namespace {

// Every kind other than Nec2 shares slot 0.
std::size_t SlotOf(EngineKind kind) { return kind == EngineKind::Nec2 ? 1 : 0; }

}  // namespace

// An engine not yet made and an engine out on loan are both null here; `lent` tells them apart.
struct EngineShelf::Slots {
  std::array<std::unique_ptr<CalculationEngine>, 2> engines;
  std::array<bool, 2> lent{};
};

EngineShelf::Loan::Loan(std::weak_ptr<Slots> home, std::unique_ptr<CalculationEngine> engine)
    : home_(std::move(home)), engine_(std::move(engine)) {}

EngineShelf::Loan& EngineShelf::Loan::operator=(Loan&& other) noexcept {
  // Guards self-move: otherwise GiveBack would return the engine and then take an empty one back.
  if (this != &other) {
    GiveBack();
    home_ = std::move(other.home_);
    engine_ = std::move(other.engine_);
  }
  return *this;
}

void EngineShelf::Loan::GiveBack() {
  if (!engine_) return;
  if (const std::shared_ptr<Slots> home = home_.lock()) {
    // The engine's own Kind picks the slot, so a loan needs no slot of its own.
    const std::size_t slot = SlotOf(engine_->Kind());
    home->engines[slot] = std::move(engine_);
    home->lent[slot] = false;
  }
  // After a return this does nothing; if the shelf is gone, it destroys the engine.
  engine_.reset();
}

EngineShelf::EngineShelf(EngineMaker make_engine)
    : make_engine_(std::move(make_engine)), slots_(std::make_shared<Slots>()) {}

EngineShelf::~EngineShelf() = default;

EngineShelf::Loan EngineShelf::Lend(EngineKind kind) {
  CalculationEngine* engine = IdleEngine(kind);
  // Empty loan when the engine is lent, or when the maker gave none.
  if (engine == nullptr) return {};
  const std::size_t slot = SlotOf(kind);
  slots_->lent[slot] = true;
  return Loan(slots_, std::move(slots_->engines[slot]));
}

CalculationEngine* EngineShelf::IdleEngine(EngineKind kind) {
  const std::size_t slot = SlotOf(kind);
  if (slots_->lent[slot]) return nullptr;
  std::unique_ptr<CalculationEngine>& engine = slots_->engines[slot];
  // A maker returning null leaves the slot empty; the next call tries again.
  if (!engine) engine = make_engine_(kind);
  return engine.get();
}

}  // namespace vorlix
