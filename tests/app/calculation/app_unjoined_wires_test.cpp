// What the memo says of wires that touch without a junction, read as a user meets it: a deck of
// a 10 m wire of 11 segments with a 5 m wire hanging from the middle of its middle segment,
// opened from the File menu, the memo read at once, and again after a run with each engine.
// (Both engines calculated the two wires apart while the view drew them touching, and nothing
// said so.)
#include <QRadioButton>

#include "tests/app/fixtures/app_model_fixture.h"
#include "tests/app/fixtures/window_parts.h"

namespace vorlix {
namespace {

class UnjoinedWiresWindowTest : public OwnWindowTest {};

constexpr const char* kHangingWireNote =
    "Wires 2 and 1 touch without a junction: wire 2 ends at (0, 0, 10) m on wire 1 away from its ends, and the "
    "calculation takes the two apart; to join them, cut wire 1 in two at that point.";

TEST_F(UnjoinedWiresWindowTest, TheMemoNamesTheWiresAndThePointAtOpeningAndBesideEachRun) {
  window_ = StartWindow();
  OpenTestDeck(*window_, "hanging_wire.nec");
  QStringList memo = MemoText(*window_).split('\n');
  EXPECT_EQ(memo.count(kHangingWireNote), 1) << memo.join('\n').toStdString();

  for (const char* engine : {"NcRB", "MinNRB"}) {
    SCOPED_TRACE(engine);
    memo = RunWith(*window_, engine);
    EXPECT_EQ(memo.count(kHangingWireNote), 1) << memo.join('\n').toStdString();
  }
}

}  // namespace
}  // namespace vorlix
