#include "model/results/result_history.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/records/envdef.h"
#include "platform/core/number_text.h"

namespace vorlix {

void CRESULTAT::Add(const PatternCuts& cuts, const CalcSummary& summary) {
  if (count_ >= kResultHistoryCapacity) DropOldest();

  PatternCuts& storedCuts = cuts_[count_];
  storedCuts = cuts;
  CalcSummary& stored = summaries_[count_];
  stored = summary;
  stored.SourceCount = std::clamp<std::int32_t>(summary.SourceCount, 0, kSourceCapacity);
  // Only the run's own sources are kept; the other slots stay empty.
  std::fill(stored.Sources.begin() + stored.SourceCount, stored.Sources.end(), SourceResult{});

  NormalizeAngles(storedCuts, stored.Engine);
  ++count_;
}

int CRESULTAT::DropOldest() {
  if (count_ == 0) return 0;
  std::move(cuts_.begin() + 1, cuts_.begin() + count_, cuts_.begin());
  std::move(summaries_.begin() + 1, summaries_.begin() + count_, summaries_.begin());
  --count_;
  cuts_[count_] = PatternCuts{};
  summaries_[count_] = CalcSummary{};
  return count_;
}

void CRESULTAT::Clear() {
  while (count_ > 0) DropOldest();
}

void CRESULTAT::NormalizeAngles(PatternCuts& cuts, EngineKind engine) {
  if (engine != EngineKind::Nec2) return;
  if (cuts.VerticalCount() == kVerticalCutFreeSpace) {
    for (PatternPoint& point : cuts.Horizontal) {
      point.FirstAngle += 90.0;
      point.Azimuth -= 180.0;
    }
    for (PatternPoint& point : cuts.Vertical) point.FirstAngle = -(point.FirstAngle + 90.0) - 180.0;
  } else {
    for (PatternPoint& point : cuts.Vertical) point.FirstAngle = 90.0 - point.FirstAngle;
    for (PatternPoint& point : cuts.Horizontal) point.FirstAngle = 90.0 - point.FirstAngle;
  }
}

namespace {

// The angle above the horizontal plane of a free-space cut point, stored as
// -(theta + 270) with theta its angle from the zenith (the horizon at azimuth 0 is -360):
// 90 - theta brought into -180..180, then folded over the zenith and the nadir.
double FreeSpaceElevation(double stored) {
  const double theta = -stored - 270.0;
  double above = std::remainder(90.0 - theta, 360.0);
  if (above > 90.0) above = 180.0 - above;
  if (above < -90.0) above = -180.0 - above;
  return above == 0.0 ? 0.0 : above;  // no "-0.0"
}

// The elevation of the vertical cut's maximum: its angle above the horizontal plane. Over
// ground the cut runs from the horizon at azimuth 0 over the zenith (90) to the opposite
// horizon (180): 0 to 90, on whichever side it lies; the first of equal maxima wins. In
// free space the cut is the full circle (-90 nadir to 90 zenith), and of the directions
// whose gain the summary cannot tell from the maximum (0.01 dB) the one nearest the
// horizon is named: a pattern that is round in the cut has its maximum at 0.
double ElevationOfMaximum(const PatternCuts& cuts, bool overGround) {
  double best = -9999.0;
  double elevation = 0.0;
  for (const PatternPoint& point : cuts.Vertical) {
    if (point.GainTotal > best) {
      best = point.GainTotal;
      elevation = point.FirstAngle;
    }
  }
  if (overGround) {
    if (elevation == -360.0 || elevation == 360.0) return 0.0;
    elevation = std::fabs(elevation);
    return elevation > 90.0 ? 180.0 - elevation : elevation;
  }
  double nearest = FreeSpaceElevation(elevation);
  for (const PatternPoint& point : cuts.Vertical) {
    if (!(point.GainTotal >= best - 0.005)) continue;
    const double above = FreeSpaceElevation(point.FirstAngle);
    if (std::fabs(above) < std::fabs(nearest)) nearest = above;
  }
  return nearest;
}

std::string GroundLine(const CalcSummary& summary) {
  const char* ground = nullptr;
  switch (summary.GroundType) {
    case GroundType::FreeSpace:
      return "Free space";
    case GroundType::Perfect:
      return "Ground: Perfect";
    case GroundType::Mininec:
      ground = "Ground: MININEC";
      break;
    case GroundType::RealFast:
      ground = "Ground: Real";
      break;
    case GroundType::RealSN:
      ground = "Ground: Real (S/N)";
      break;
    default:
      return {};
  }
  // The medium's values only where the model has one.
  if (!summary.HasGroundMedium) return ground;
  return FormatText("%s Die = %.1f  Cond = %.1f(mS/m)", ground, static_cast<double>(summary.Dielectric),
                    static_cast<double>(summary.Conductivity) * 1000.0);
}

}  // namespace

int CRESULTAT::Summary(int entryNumber, std::vector<std::string>& lines) const {
  lines.clear();
  if (entryNumber < 1 || entryNumber > count_) return -1;
  const PatternCuts& cuts = cuts_[entryNumber - 1];
  const CalcSummary& summary = summaries_[entryNumber - 1];

  if (summary.Engine == EngineKind::Mininec) lines.emplace_back("*** MININEC ***");
  if (summary.Engine == EngineKind::Nec2) lines.emplace_back("*** NEC - 2 ***");
  lines.push_back(FormatText("F = %.3f MHz", summary.Frequency));
  lines.push_back(FormatText("Ga = %.2f dBi (Outer ring) ", cuts.MaxGain));
  lines.push_back(
      FormatText("Elev.angl = %.1f deg.", ElevationOfMaximum(cuts, summary.GroundType != GroundType::FreeSpace)));

  const int sources = std::clamp<int>(summary.SourceCount, 0, kSourceCapacity);
  const auto first = std::find_if(summary.Sources.begin(), summary.Sources.begin() + sources,
                                  [](const SourceResult& result) { return result.Valid != 0; });
  if (first != summary.Sources.begin() + sources) {
    const double zRe = first->ZRe;
    const double zIm = first->ZIm;
    lines.push_back(zIm >= 0.0 ? FormatText("Z = %.2f + j%.2f Ohm", zRe, zIm)
                               : FormatText("Z = %.2f - j%.2f Ohm", zRe, std::fabs(zIm)));
    lines.push_back(FormatText("SWR = %.2f (%.1f Ohm)", first->Swr, static_cast<double>(summary.Z0R)));
  }

  std::string ground = GroundLine(summary);
  if (!ground.empty()) lines.push_back(std::move(ground));
  return 0;
}

}  // namespace vorlix
