#pragma once
// Drawing of the 2-D antenna view: axes, wires, the marks of sources, loads, lines and
// networks, the NEC-2 current distribution, the wire information panel, legend and labels,
// and the composition of all of them into the view's picture.
#include <QFont>
#include <QImage>
#include <array>
#include <cstdint>
#include <vector>

#include "model/records/antdef.h"
#include "model/wires/real_wires.h"
#include "views/antenna_view_geometry.h"
#include "views/segment_marks.h"

class QPainter;

namespace vorlix {

struct SegmentCurrentSet;

// Colours of the view (Windows colour values 0x00BBGGRR).
namespace ViewColour {
inline constexpr std::uint32_t Black = 0x000000;
inline constexpr std::uint32_t Blue = 0xFF0000;
inline constexpr std::uint32_t Red = 0x0000FF;
inline constexpr std::uint32_t Green = 0x008000;
inline constexpr std::uint32_t Olive = 0x008080;
inline constexpr std::uint32_t Fuchsia = 0xFF00FF;
inline constexpr std::uint32_t Gray = 0x808080;
inline constexpr std::uint32_t White = 0xFFFFFF;
inline constexpr std::uint32_t Disabled = 0xDDDDDD;
inline constexpr std::uint32_t LineOff = 0x99DD99;     // transmission line not ticked
inline constexpr std::uint32_t NetworkOff = 0x44C4C4;  // network not ticked
}  // namespace ViewColour

inline constexpr int kCurrentZoomNeutral = 30;  // current zoom bar position of factor 1
inline constexpr double kCurrentZoomStep = 1.07;
double CurrentFactor(int currentZoomPosition);

// Text written with its top-left corner at (x, y), as the view's labels are placed.
void TextOut(QPainter& painter, int x, int y, const QString& text);
int TextWidth(QPainter& painter, const QString& text);
int TextHeight(QPainter& painter, const QString& text);

void DrawViewAxes(QPainter& painter, int width, int height, const ViewFrame& frame);
// The real wires; selectedElement is the element index selected on the wire page, -1 for none;
// pickedTag the tag last picked in the view.
void DrawWires(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
               int selectedElement, std::int32_t pickedTag, int penWidth);
void DrawSourceMarks(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
                     int penWidth, int selectedSource);
void DrawLoadMarks(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
                   int penWidth, int selectedLoad);
void DrawLineMarks(QPainter& painter, const ANTDEF& model, const CRealWires& realWires, const ViewFrame& frame,
                   int penWidth, int selectedTwoPort);
// The current along every wire, |I| drawn as the distance from the wire: the largest
// current is wavelength / 20 long at factor 1. Draws nothing for a set without a usable
// largest current.
void DrawCurrents(QPainter& painter, const SegmentCurrentSet& currents, const CRealWires& realWires,
                  const ViewFrame& frame, double currentFactor);
// A short tick across the wire at both ends of every segment (where MININEC's pulses sit).
void DrawSegmentMarks(QPainter& painter, const std::vector<SegmentMark>& segments, const ViewFrame& frame);
// With MININEC chosen the view draws no currents (its pulse currents are not kept along the
// wires): a line at the bottom left says so while "Currents" is ticked.
inline constexpr const char* kCurrentsNeedNec2Text = "Currents are drawn after NEC-2 runs only.";
void DrawCurrentsNote(QPainter& painter, int height);

// The wire information panel in the bottom right corner for element index; nothing when the
// index is not an element. The picture variant numbers the wire, the image variant writes
// the "Wire" label.
void DrawWireInfoBitmap(QPainter& painter, QSize size, const ANTDEF& model, const CRealWires& realWires, int index);
void DrawWireInfoImage(QPainter& painter, QSize size, const ANTDEF& model, const CRealWires& realWires, int index);

// Everything one drawing of the view reads besides the model.
struct AntennaPictureInputs {
  const ANTDEF* Model = nullptr;
  const CRealWires* RealWires = nullptr;
  AntennaViewState* View = nullptr;  // the inset rectangle is written back
  double Azimuth = 0.0;              // degrees
  double Elevation = 0.0;
  int ZoomPosition = 85;
  int ZoomMaximum = 170;
  int CurrentZoomPosition = kCurrentZoomNeutral;
  int PenWidth = 1;
  int SelectedWire = 0;  // 1-based element, 0 none
  int SelectedSource = -1;
  int SelectedLoad = -1;
  int SelectedTwoPort = -1;
  bool InfoPanel = true;        // the editing pages are hidden
  bool SegmentsShown = false;   // "Segments"
  bool GestureKeyHeld = false;  // pan or check key
  bool CurrentsShown = false;   // "Currents"
  bool NecEngine = false;
  bool ResultsCurrent = false;    // the last run's results belong to the model shown
  bool NewestRunCurrent = false;  // the newest run calculated the model shown: its inset has no mark
  int RunCount = 0;
  const SegmentCurrentSet* Currents = nullptr;
  const std::vector<SegmentMark>* Segments = nullptr;  // the chosen engine's, while "Segments" is ticked
  const QImage* ResultPicture = nullptr;
  QFont Font;
};

// The whole view into picture (which keeps its size): white ground, inset, axes, wires,
// panel, legend, marks, currents and the stack label. Adapts the zoom base to the size.
void DrawAntennaPicture(QImage& picture, const AntennaPictureInputs& in);
// The reduced drawing while a dialog changes the model live: no marks, no currents, the
// inset only while fresh and the stack label at the top right.
void DrawAntennaDirectPicture(QImage& picture, const AntennaPictureInputs& in);

}  // namespace vorlix
