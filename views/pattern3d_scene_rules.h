#pragma once
// The rules of the 3-D pattern scene that need no OpenGL: where a gain lies (the radius of
// the three scales), which colour a surface point takes, the colour ramp, the rows of the
// reference grid and the placing of the antenna. The list builders only feed these into GL.
#include <array>
#include <cstdint>
#include <vector>

#include "model/results/pattern3d_grid.h"

namespace vorlix {

inline constexpr int kScaleArrl = 0;
inline constexpr int kScaleDb = 1;
inline constexpr int kScaleLinear = 2;

inline constexpr int kColouringMonochromeGradient = 0;
inline constexpr int kColouringMonochrome = 1;
inline constexpr int kColouringRamp = 2;

inline constexpr int kFieldVertical = 1;
inline constexpr int kFieldHorizontal = 2;
inline constexpr int kFieldTotal = 3;

struct GlVertex {
  double x = 0.0, y = 0.0, z = 0.0;
};
struct GlColour {
  double r = 0.0, g = 0.0, b = 0.0;
};

// What the radius and colour rules depend on.
struct PatternLook {
  int ScaleKind = kScaleArrl;
  double MinDb = -40.0;  // bottom of the dB scale, -100 .. -1
  int SurfaceColouring = kColouringRamp;
  double Gamma = 3.0;                           // gradient correction of the monochrome gradient
  std::uint32_t PatternColour = 0xF0C8D2;       // "ColDr", 0x00BBGGRR
  const std::vector<GlColour>* Ramp = nullptr;  // the "Colors" ramp; null: the built-in one
};

// Radius of a gain g in dB relative to the peak (below -999 dB taken as -999).
double GainRadius(double relativeGain, const PatternLook& look);

// The GL vertex of the direction (azimuth, elevation in degrees) at the radius of the gain.
// Model X lies along GL +y, model Y along GL -x, Z along GL +z. signsOnly replaces sin and cos
// of the elevation by their signs, laying the point flat into its quadrant's plane.
GlVertex GainToVertex(double azimuth, double elevation, double relativeGain, const PatternLook& look,
                      bool signsOnly = false);

struct ColourVertex {
  GlColour colour;
  GlVertex vertex;
};
// Colour and vertex of a surface point of absolute gain G (dBi) in a grid of peak gain peak.
ColourVertex GainToColorVertex(double azimuth, double elevation, double gain, double peak, const PatternLook& look);

// The colour ramp of the "Colors" mode: 255 entries from weak (0) to strong (254).
inline constexpr int kGradientTop = 254;
const std::vector<GlColour>& GradientColours();
// Ramp entry of relative power p (1 at the peak): trunc(top x sqrt p), within 0 .. top.
int RampIndex(double relativePower, int top = kGradientTop);

// The gain of the chosen component of a point.
double FieldGain(const PatternPoint& point, int fieldComponent);

// Rings of GridPoints the reference grid draws: every 10 degrees of elevation, over free
// space the lower rings at -10 .. -90 after the upper ones.
std::vector<int> ReferenceGridRows(const Pattern3DShape& shape);
// Raw cuts the reference grid draws: every 10 degrees of azimuth.
std::vector<int> ReferenceGridCuts(const Pattern3DShape& shape);

// The antenna as the 3-D view draws it: its straight wires, scaled so that the farthest end
// lies at radius 1 (a model whose ends all lie at the origin keeps scale 1).
struct AntennaLine {
  GlVertex End1, End2;
};
struct AntennaWireEnds {
  double X1, Y1, Z1, X2, Y2, Z2;
};
std::vector<AntennaLine> PlaceAntenna(const std::vector<AntennaWireEnds>& wires, bool centreHorizontally,
                                      bool centreVertically);

}  // namespace vorlix
