#include "engine/ignored_settings.h"

#include <algorithm>
#include <iterator>

#include "model/program/calculation_model.h"
#include "model/records/envdef.h"
#include "platform/core/number_text.h"

namespace vorlix {

namespace {

// The ground media and the radial screen count only over a ground that has them.
bool RealGround(const ANTDEF& model) { return model.Env.GroundType >= GroundType::Mininec; }

// MININEC calculates a screen only with radials of some thickness; only such a screen counts.
bool RadialScreen(const ENVDEF& env) { return env.MediaType != 0 && env.RadialCount > 0 && env.RadialRadius > 0.0; }

constexpr const char* kGroundNames[] = {"Free space", "Perfect", "Mininec", "Real fast", "Real S/N"};

}  // namespace

std::string IgnoredSettingsLine(EngineKind engine, const ANTDEF& model, const UserMaterial& user) {
  if (engine == EngineKind::Mininec) {
    std::string lines;
    if (const int ground = model.Env.GroundType;
        GroundCalculated(engine, model) != ground && ground >= 0 && ground < static_cast<int>(std::size(kGroundNames)))
      lines = FormatText(
          "MININEC calculates over the \"Mininec\" ground in place of the model's \"%s\" (NEC-2 calculates "
          "that).",
          kGroundNames[ground]);
    if (MaterialConductivity(model, user) > 0.0) {
      if (!lines.empty()) lines += "\n";
      lines += FormatText("MININEC calculates ideal conductors: the material \"%s\" is not used (NEC-2 adds its loss).",
                          MaterialName(model.Env.Material).c_str());
    }
    return lines;
  }
  if (!RealGround(model)) return {};
  const int media = std::clamp(model.Env.MediaMax, 1, kGroundMediaCapacity);
  const bool screen = RadialScreen(model.Env);
  if (media <= 1 && !screen) return {};
  std::string left;
  if (media == 2) left = "medium 2";
  if (media > 2) left = FormatText("media 2 to %d", media);
  if (screen) {
    if (!left.empty()) left += " and ";
    left += FormatText("the radial screen (%d radials)", model.Env.RadialCount);
  }
  return FormatText("NEC-2 takes only the first ground medium: %s %s not calculated.", left.c_str(),
                    media > 2 || (media == 2 && screen) ? "are" : "is");
}

}  // namespace vorlix
