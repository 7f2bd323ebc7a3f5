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

// The surface patch cards (SP, SM) of the model: NEC-2 calculates them, MININEC has wires only.
int PatchCards(const ANTDEF& model) {
  int cards = 0;
  for (int i = 0; i < model.UsedElementCount(); ++i) {
    const std::int32_t kind = model.Elements[static_cast<std::size_t>(i)].Kind;
    if (kind == CardKind::SP || kind == CardKind::SM) ++cards;
  }
  return cards;
}

void AddLine(std::string& lines, const std::string& line) {
  if (!lines.empty()) lines += "\n";
  lines += line;
}

// Why a run calculates another ground than the model's, as the memo gives it.
constexpr const char* kGroundContactReason = "a wire touches the ground (z = 0)";

// Why the run calculates another ground than the model's; empty when it calculates the model's.
// MININEC offers NEC-2 only where NEC-2 calculates the model's ground.
std::string GroundLine(EngineKind engine, const ANTDEF& model) {
  const int ground = model.Env.GroundType;
  const GroundSubstitution substitution = GroundSubstituted(engine, model);
  if (substitution == GroundSubstitution::None || ground < 0 || ground >= static_cast<int>(std::size(kGroundNames)))
    return {};
  const std::string line = FormatText("%s calculates over the \"Mininec\" ground in place of the model's \"%s\"",
                                      engine == EngineKind::Mininec ? "MININEC" : "NEC-2", kGroundNames[ground]);
  if (substitution == GroundSubstitution::GroundContact)
    return line + FormatText(": %s. Raise the antenna (Add Height) to calculate over \"%s\".", kGroundContactReason,
                             kGroundNames[ground]);
  // MININEC's real ground: NEC-2 calculates it, or it too takes the model on the ground plane.
  if (GroundSubstituted(EngineKind::Nec2, model) == GroundSubstitution::None) return line + " (NEC-2 calculates that).";
  return line + FormatText(" (so does NEC-2: %s).", kGroundContactReason);
}

}  // namespace

std::string IgnoredSettingsLine(EngineKind engine, const ANTDEF& model, const UserMaterial& user) {
  std::string lines = GroundLine(engine, model);
  if (engine == EngineKind::Mininec) {
    if (MaterialConductivity(model, user) > 0.0)
      AddLine(lines,
              FormatText("MININEC calculates ideal conductors: the material \"%s\" is not used (NEC-2 adds its loss).",
                         MaterialName(model.Env.Material).c_str()));
    if (const int patches = PatchCards(model); patches > 0)
      AddLine(lines, FormatText("MININEC calculates wires only: it leaves out the model's %d surface patch card%s (SP, "
                                "SM), which NEC-2 calculates.",
                                patches, patches == 1 ? "" : "s"));
    return lines;
  }
  if (!RealGround(model)) return lines;
  const int media = std::clamp(model.Env.MediaMax, 1, kGroundMediaCapacity);
  const bool screen = RadialScreen(model.Env);
  if (media <= 1 && !screen) return lines;
  std::string left;
  if (media == 2) left = "medium 2";
  if (media > 2) left = FormatText("media 2 to %d", media);
  if (screen) {
    if (!left.empty()) left += " and ";
    left += FormatText("the radial screen (%d radials)", model.Env.RadialCount);
  }
  AddLine(lines, FormatText("NEC-2 takes only the first ground medium: %s %s not calculated.", left.c_str(),
                            media > 2 || (media == 2 && screen) ? "are" : "is"));
  return lines;
}

}  // namespace vorlix
