#pragma once
// The geometry of the 2-D antenna view: the view state the main window keeps, the parallel
// projection of model points to pixels, the fit scale of a model, the hit tests of the
// mouse and the check and enable marks the editing pages set on the real wires. Drawing
// and hit testing share ViewFrame, so a click finds a wire exactly where it was drawn.
#include <QPoint>
#include <QRect>
#include <cstdint>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"

namespace vorlix {

inline constexpr double kStartZoomBase = 22.0;  // pixels per metre before the first fit
inline constexpr double kZoomStep = 1.06;       // per step of the zoom bar

inline constexpr std::int32_t kNoPickedTag = -9999;

// The view state of the main window besides the view angles. It belongs to the view: the
// model and its real wires know nothing of how they are shown.
struct AntennaViewState {
  double ZoomBase = kStartZoomBase;  // pixels per metre at the zoom bar's middle
  double ViewRadius = 0.0;           // pixels; the radius the zoom base was last adapted to
  int CentreMode = 0;                // 0: turn about the origin; 1: about the real wires' rotation centre
  bool InsetShown = true;            // the small result picture in the top right corner ("Show FF")
  QRect InsetRect;                   // where the result picture was last copied
  int PlotKind = 0;                  // small picture: 0 azimuth cut, 1 elevation cut
  int CurveChoice = 2;               // 0 V, 1 H, 2 total, 3 V + H
  double PanX = 0.0;                 // pixels the picture is shifted by
  double PanY = 0.0;
  WirePoint RotationCentre;               // centre mode 1: the point turned about, z above the lowest z
  std::int32_t PickedTag = kNoPickedTag;  // tag of the real wire last picked in the view
  double ScreenAspect = 1.0;              // height / width of the screen, times 4 / 3
  double VHFactor = 1.0;                  // display factor of the settings key "V-H"
};

struct ViewAngles {
  double SinAz = 0.0;
  double CosAz = 1.0;
  double SinEl = 0.0;
  double CosEl = 1.0;
};
ViewAngles MakeViewAngles(double azimuthDeg, double elevationDeg);

// View coordinates (u to the right, v upward) of a model point, in the point's own unit.
void ProjectPoint(const ViewAngles& angles, double x, double y, double z, double& u, double& v);

// Scale factor of the zoom bar: 1.06 per step from the bar's middle (maximum / 2).
double ZoomFactor(int position, int maximum);

// Everything a drawing or a hit test needs to put a model point on a pixel.
struct ViewFrame {
  ViewAngles Angles;
  double Scale = 1.0;  // pixels per metre
  int CentreX = 0;
  int CentreY = 0;
  WirePoint Offset;  // subtracted from every point (centre mode 1: the rotation centre)

  QPoint Pixel(double x, double y, double z) const;
  QPoint Pixel(const WirePoint& p) const { return Pixel(p.X, p.Y, p.Z); }
  // A vector in pixel units (no scale) added to the pixel of origin.
  QPoint PixelOffset(QPoint origin, double x, double y, double z) const;
};

// Scale the zoom base with the picture when the picture's radius has changed since the
// last adaptation (nothing while the view radius is still 0).
void AdaptZoomBase(AntennaViewState& state, int width, int height);

ViewFrame MakeViewFrame(const AntennaViewState& state, double azimuthDeg, double elevationDeg, int width, int height,
                        int zoomPosition, int zoomMaximum, const CRealWires& realWires);

// Fit scale (pixels per metre) of the model for a half width and height; stores the rotation
// centre (z above the real wires' lowest z) in the view state.
// 20 for a model with nothing to measure.
double ComputeViewScale(const ANTDEF& model, const CRealWires& realWires, AntennaViewState& state, double halfWidth,
                        double halfHeight);

// Length (m), azimuth and zenith angle (degrees) of a wire element from end 1 to end 2.
struct WireDirection {
  double Length = 0.0;
  double Azimuth = 0.0;
  double Zenith = 0.0;
};
WireDirection WireLengthAzZenith(const ANTCARD& element);

// Pieces of the arc or helix whose first piece is item index: its segment count, cut to
// the real wires that exist.
int ArcPieceCount(const CRealWires& realWires, int index);

// The tag of origin of the first real wire within 3 pixels of (x, y) along its drawn line
// (0 when none); the hit wire's own tag becomes the state's picked tag.
std::int32_t HitTestRealWire(const CRealWires& realWires, AntennaViewState& state, const ViewFrame& frame, int x,
                             int y);
// The first transmission line or network within 3 pixels, -1 when none.
int HitTestLine(const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame, int x, int y);

// Sets the state's rotation centre to the middle of the first real wire with the tag (an arc
// or helix: the middle of its chord); unchanged when no real wire has the tag.
void CentreOnTag(const CRealWires& realWires, AntennaViewState& state, std::int32_t tag);

// Marks on the real wires, steered by the editing pages.
void SetRealWireChecked(CRealWires& realWires, std::int32_t tag, std::int32_t value);
void SetGroupChecked(CRealWires& realWires, int group, std::int32_t value);
void CheckOriginalWires(CRealWires& realWires, std::int32_t value);

}  // namespace vorlix
