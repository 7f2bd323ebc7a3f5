#pragma once
// Two wires in one place. The method gives their segments the same equations, so it cannot
// share the current out between them: the solution is rounding noise, or, where a feed gap
// lies on one of them, the other wire shorts it. A preparation refuses such a model.
#include <string>

namespace vorlix {

// The reason naming both wires as the wire list numbers them; wire is the later one.
std::string CoincidentWiresText(int wire, int otherWire);

}  // namespace vorlix
