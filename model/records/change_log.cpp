/*
 * Replays the edit's events in order to follow one element from its place before the edit to its
 * place after.
 */
#include "model/records/change_log.h"

namespace vorlix {

ChangeLog::Fate ChangeLog::FateOf(int element) const {
  Fate fate{element, false};
  for (const Event& event : events_) {
    if (fate.element < 0) break;
    switch (event.kind) {
      case Event::Kind::Inserted:
        // An insertion at or before the element pushes it one place later, so inserting at 2 moves
        // element 2 to 3.
        if (fate.element >= event.index) ++fate.element;
        break;
      case Event::Kind::Removed:
        // A removal ends the trace: the result is -1, and any turning seen so far is dropped.
        if (fate.element == event.index) return {-1, false};
        if (fate.element > event.index) --fate.element;
        break;
      case Event::Kind::Turned:
        if (fate.element == event.index) fate.turned = !fate.turned;
        break;
    }
  }
  return fate;
}

}  // namespace vorlix
