// The engine shelf without a window: a loan holds its engine until it ends, whatever else
// asks for that engine meanwhile, and gives back the same object.
#include <gtest/gtest.h>

#include <utility>

#include "app/calculation/engine_shelf.h"

namespace vorlix {
namespace {

TEST(EngineShelf, ALoanHoldsTheEngineUntilItEnds) {
  for (const EngineKind kind : {EngineKind::Mininec, EngineKind::Nec2}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const EngineKind other = kind == EngineKind::Nec2 ? EngineKind::Mininec : EngineKind::Nec2;
    EngineShelf shelf;
    CalculationEngine* engine = nullptr;
    {
      EngineShelf::Loan loan = shelf.Lend(kind);  // made on its first use
      ASSERT_TRUE(loan);
      engine = loan.get();
      EXPECT_EQ(engine->Kind(), kind);
      EXPECT_EQ(shelf.IdleEngine(kind), nullptr);
      EXPECT_FALSE(shelf.Lend(kind));  // a second call finds no engine
      EXPECT_EQ(shelf.IdleEngine(kind), nullptr);
      // The other engine stays at home.
      ASSERT_NE(shelf.IdleEngine(other), nullptr);
      EXPECT_EQ(shelf.IdleEngine(other)->Kind(), other);
    }
    EXPECT_EQ(shelf.IdleEngine(kind), engine);  // the same object, with what it holds
    EngineShelf::Loan again = shelf.Lend(kind);
    EXPECT_EQ(again.get(), engine);
  }
}

TEST(EngineShelf, AMovedLoanGivesItsEngineBackOnceAndAReplacedLoanAtOnce) {
  EngineShelf shelf;
  EngineShelf::Loan mininec = shelf.Lend(EngineKind::Mininec);
  CalculationEngine* nec2 = nullptr;
  {
    EngineShelf::Loan moved = shelf.Lend(EngineKind::Nec2);
    nec2 = moved.get();
    EngineShelf::Loan holder = std::move(moved);
    EXPECT_FALSE(moved);  // a moved-from loan is empty
    EXPECT_EQ(holder.get(), nec2);
    // A loan given another one gives back its own engine first.
    mininec = std::move(holder);
    EXPECT_NE(shelf.IdleEngine(EngineKind::Mininec), nullptr);
    EXPECT_EQ(shelf.IdleEngine(EngineKind::Nec2), nullptr);
  }
  EXPECT_EQ(shelf.IdleEngine(EngineKind::Nec2), nullptr);  // the ended, moved-from loans held nothing
  mininec = {};
  EXPECT_EQ(shelf.IdleEngine(EngineKind::Nec2), nec2);
}

// The loan ends after its shelf (a call abandoned while the window goes): the engine goes with
// the loan, and nothing is written into the shelf that is gone.
TEST(EngineShelf, ALoanThatOutlivesItsShelfTakesTheEngineWithIt) {
  EngineShelf::Loan loan;
  {
    EngineShelf shelf;
    loan = shelf.Lend(EngineKind::Nec2);
  }
  ASSERT_TRUE(loan);
  EXPECT_EQ(loan->Kind(), EngineKind::Nec2);
}

}  // namespace
}  // namespace vorlix
