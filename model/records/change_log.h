#pragma once
// What an edit did to the model's elements, in the order it did it: an element inserted or
// removed (the later ones move by one place) or a wire turned end for end. The document owns
// one for each change and hands it to the edit; afterwards it reads from it where the wire each
// record sat on went, so the records follow their wires without any edit moving them. Not part
// of the model.
#include <vector>

namespace vorlix {

class ChangeLog {
 public:
  void Inserted(int index) { events_.push_back({Event::Kind::Inserted, index}); }
  void Removed(int index) { events_.push_back({Event::Kind::Removed, index}); }
  void Turned(int index) { events_.push_back({Event::Kind::Turned, index}); }

  // Where the element that stood at `element` before the edit stands after it (-1: removed),
  // and whether it was turned an odd number of times on the way.
  struct Fate {
    int element = -1;
    bool turned = false;
  };
  Fate FateOf(int element) const;

  bool Empty() const { return events_.empty(); }
  void Clear() { events_.clear(); }

 private:
  struct Event {
    enum class Kind { Inserted, Removed, Turned };
    Kind kind;
    int index;
  };
  std::vector<Event> events_;
};

}  // namespace vorlix
