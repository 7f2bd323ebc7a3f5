#pragma once
// Two wires in one place. The method gives their segments the same equations, so it cannot
// share the current out between them: the solution is rounding noise, or, where a feed gap
// lies on one of them, the other wire shorts it. A preparation refuses such a model.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace vorlix {

// The reason naming both wires as the wire list numbers them; wire is the later one.
std::string CoincidentWiresText(int wire, int otherWire);

// A wire as the search below takes it: its two ends, in either order, and the number that
// names it (a smaller one: an earlier wire). Point is an array of coordinates.
template <typename Point>
struct WireEnds {
  Point Low;
  Point High;
  int Id = 0;
};

// The two wires with the same two ends (exactly, in either order) whose later wire comes
// first: {its Id, the earlier wire's Id}; nullopt when no two wires coincide. Each wire's
// ends are put in one order, so that a wire and its reverse compare equal; sorted by them,
// coincident wires stand side by side.
template <typename Point>
std::optional<std::array<int, 2>> FirstCoincidentWires(std::vector<WireEnds<Point>> wires) {
  for (WireEnds<Point>& w : wires)
    if (w.High < w.Low) std::swap(w.Low, w.High);
  std::sort(wires.begin(), wires.end(), [](const WireEnds<Point>& a, const WireEnds<Point>& b) {
    return std::tie(a.Low, a.High, a.Id) < std::tie(b.Low, b.High, b.Id);
  });
  // A run of equal ends begins with its earliest wire.
  std::optional<std::array<int, 2>> found;
  for (std::size_t i = 1, start = 0; i < wires.size(); ++i) {
    if (wires[i].Low != wires[start].Low || wires[i].High != wires[start].High) {
      start = i;
      continue;
    }
    if (!found || wires[i].Id < (*found)[0]) found = std::array<int, 2>{wires[i].Id, wires[start].Id};
  }
  return found;
}

}  // namespace vorlix
