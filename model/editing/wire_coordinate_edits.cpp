#include "model/editing/wire_coordinate_edits.h"

#include <algorithm>

#include "model/text/length_units.h"
#include "model/text/number_format.h"

namespace vorlix {
namespace {

constexpr int kMatchDigits = 5;  // the decimals a coordinate is shown with

template <typename Visit>
void ForEachStraightWire(ANTDEF& model, Visit visit) {
  for (int i = 0; i < std::clamp(model.ElementCount, 0, kElementCapacity); ++i) {
    ANTCARD& element = model.Elements[static_cast<std::size_t>(i)];
    if (element.Kind == CardKind::GW) visit(element);
  }
}

// The end coordinates of the chosen axes, end 1 then end 2.
template <typename Visit>
void ForEachChosenCoordinate(ANTCARD& wire, const WireAxes& axes, Visit visit) {
  const bool chosen[] = {axes.x, axes.y, axes.z};
  double* const end1[] = {&wire.F1, &wire.F2, &wire.F3};
  double* const end2[] = {&wire.F4, &wire.F5, &wire.F6};
  for (int axis = 0; axis < 3; ++axis) {
    if (!chosen[axis]) continue;
    visit(*end1[axis]);
    visit(*end2[axis]);
  }
}

}  // namespace

ReplacementCount ReplaceWireCoordinates(ANTDEF& model, const CoordinateReplacement& replacement,
                                        const DisplayUnit& unit) {
  const double searched = RoundToDigits(replacement.old_value, kMatchDigits);
  // Zero is its own mirror: it is replaced once, by the new value.
  const bool mirrored = replacement.mirrored && searched != 0.0;
  const double new_metres = UnitsToMetres(replacement.new_value, unit);
  ReplacementCount count;
  const auto take = [&count](double& coordinate, double metres) {
    ++count.matched;
    if (coordinate != metres) ++count.changed;
    coordinate = metres;
  };
  ForEachStraightWire(model, [&](ANTCARD& wire) {
    ForEachChosenCoordinate(wire, replacement.axes, [&](double& coordinate) {
      const double shown = RoundToDigits(MetresToUnits(coordinate, unit), kMatchDigits);
      if (shown == searched)
        take(coordinate, new_metres);
      else if (mirrored && shown == -searched)
        take(coordinate, -new_metres);
    });
  });
  return count;
}

void ScaleStraightWires(ANTDEF& model, const WireScaling& scaling) {
  if (scaling.axes.x || scaling.axes.y || scaling.axes.z) {
    model.SetDesignFrequency(scaling.new_frequency);
    model.CalcFrequency = scaling.new_frequency;
  }
  ForEachStraightWire(model, [&](ANTCARD& wire) {
    ForEachChosenCoordinate(wire, scaling.axes, [&](double& coordinate) { coordinate *= scaling.multiplier; });
    if (scaling.radii && wire.F7 > 0.0) wire.F7 *= scaling.multiplier;
  });
}

}  // namespace vorlix
