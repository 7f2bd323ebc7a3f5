#pragma once
// AntennaViewController: the antenna view of the main window and everything the user does
// with it. It owns the view's picture control, its off-screen pictures, the view state
// (angles, zoom, rotation centre, pen and display choices), the rotation-centre row, the zoom
// bars and the view's pop-up menu; the widgets belong to the window's widget tree. Its
// implementation is split by responsibility:
//   antenna_view_drawing.cpp     drawing the view and the small result picture, their sizes
//   antenna_view_mouse.cpp       turning, panning and picking in the view, keys
//   antenna_view_commands.cpp    the view's controls and pop-up menu, rotation centre, planes
//   antenna_view_save_image.cpp  saving the view as a picture
#include <QImage>
#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>
#include <vector>

#include "app/antenna_view/antenna_view.h"
#include "model/document/document.h"
#include "platform/gui/picture_file.h"
#include "views/antenna_view_geometry.h"
#include "views/segment_marks.h"

class QAction;
class QCheckBox;
class QLabel;
class QMainWindow;
class QMenu;
class QRadioButton;
class QWidget;

namespace vorlix {

// The antenna view's wire colours before the settings file is read, as Windows colour values
// (0x00BBGGRR): black, maroon, green, olive, navy, purple, teal, red, lime, blue.
inline constexpr std::array<std::uint32_t, 10> kDefaultWireColours = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                                                      0x800080, 0x808000, 0x0000FF, 0x00FF00, 0xFF0000};

class AntennaViewHost;
class AntennaViewImage;
class EngineBusyState;
class EngineChoice;
class PageChoices;
class TTrackBar2;
struct AntennaPictureInputs;

class AntennaViewController : public QObject, public AntennaView {
  Q_OBJECT
 public:
  // The window holds the view's tool bar row and is the parent of its pop-up menu. The view
  // marks what the pages chose and chooses there what the user picks; it draws the currents
  // of the chosen engine's runs, and its commands change nothing while an engine call runs.
  // The controller is a child of the window on its object tree, where it can be found by its
  // name; its owner ends it before the window's base class deletes its children.
  AntennaViewController(Document& document, AntennaViewHost& host, QMainWindow& window, PageChoices& pages,
                        const EngineChoice& engine, const EngineBusyState& busy);
  ~AntennaViewController() override;
  AntennaViewController(const AntennaViewController&) = delete;
  AntennaViewController& operator=(const AntennaViewController&) = delete;

  // --- construction, in the window's order ---
  // From now on the view follows the document's changes (its controls exist).
  void FollowDocument();
  AntennaViewImage* CreateViewImage(QWidget* parent);
  QWidget* CreateZoomPanel(QWidget* parent);  // the zoom bars' panel in the bottom row
  void CreateZoomBars();
  void CreateViewControls();
  void CreateOffScreenPicture();
  // The first pictures at the control's size and the start angles.
  void SetStartPictures();
  void SetStartColours();

  // --- drawing (antenna_view_drawing.cpp) ---
  void DrawAntenna() override;
  void DrawAntennaDirect() override;
  void RedrawView() override;
  void DrawResultPicture();  // the newest history entry with the current plot choices
  void FitViewScale() override;
  void DrawOnceAfter(const std::function<void()>& steps) override;
  // The pictures drawn so far, whole or straight onto the shown one: what one command costs.
  std::uint64_t PicturesDrawn() const { return pictures_drawn_; }
  void RedrawAfterRelayout();
  // The picture and off-screen bitmap take the view's size; the result picture a square
  // of 10/17 of its height.
  void SizeViewPictures();
  void PlaceZoomControls();
  AntennaViewState& ViewState() { return View; }
  const AntennaViewState& ViewState() const { return View; }
  const QImage& ViewPicture() const;
  const QImage& ResultPicture() const { return ResultBitmap; }
  double ViewAzimuthDeg() const { return ViewAzimuth; }
  double ViewElevationDeg() const { return ViewElevation; }
  ViewFrame CurrentViewFrame() const;
  // From the next drawing; taking it back (null) draws at once.
  void ShowWireOverlay(const CRealWires* wires) override;
  AntennaViewImage* Image() const { return ViewImage; }

  // --- interaction (antenna_view_mouse.cpp, antenna_view_commands.cpp) ---
  void ViewImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void ViewImageMouseMove(int x, int y);
  void ViewImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void ViewImageDblClick();
  void FormKeyDown(int key);
  void FormKeyUp();
  // The main window lost the focus: the keys held in it are let go, as their release goes to
  // another window.
  void ForgetHeldKeys();
  bool PickWireAt(int x, int y);
  void CenterRbClick(QObject* sender);
  void FullWRbClick(QObject* sender) override;
  void WireCenterRBClick();
  void AllViewBtnClick() override;
  void OrgBtnClick();
  void K29Click();
  void D3RBClick(int tag);  // 2 XY, 3 XZ, 4 YZ
  void TBarSCChange(int senderTag);
  void Penwidthx2Click();
  void PopupAntPopup();
  void FM1Click(int tag);
  // After a run with currents: the current zoom bar is usable while currents are shown.
  void EnableCurrentZoom();
  void ForgetLastPress() override { LastPressPoint = {0, 0}; }
  std::int32_t PickedTag() const override { return View.PickedTag; }
  int CentreChoice() const override;
  void CheckCentre(int centre);  // marks the centre's button only
  void RestoreCentre(int centre) override;
  // The pages chose another wire: the view follows it (centred on it when it turns about the
  // selected wire), and a wire chosen in the list is the view's picked wire.
  void FollowChosenWire();
  void PickTag(std::int32_t tag) { View.PickedTag = tag; }
  // The zoom bar's maximum is a setting; CentreZoom puts the bar in its middle.
  int ZoomMaximum() const;
  void SetZoomMaximum(int maximum);
  void CentreZoom();
  QMenu* ViewPopupMenu() const override { return PopupAnt; }
  QAction* ViewMenuItem(const char* name) const;

  // --- saving the picture (antenna_view_save_image.cpp) ---
  void SavImBtnClick();
  // Saves the view's picture in `format` (a JPEG of quality 100). False with a message for
  // the user when the file could not be written.
  bool SaveViewImage(const QString& fileName, PictureFormat format, QString& message) const;

 private:
  void ModelChanged(const DocumentChange& change);
  void CreateViewPopupMenu();
  void InstallViewKeyPreview();
  void TakeGestureKeys(Qt::KeyboardModifiers modifiers);
  AntennaPictureInputs ViewInputs();
  // The wires drawn are where the model holds them: no unconfirmed copy shown moves one.
  bool DrawsTheModelsWires() const;
  // The chosen engine's segments of the model shown, built again only when either changed.
  const std::vector<SegmentMark>& SegmentsShown(bool nec_engine);
  bool ViewCommandRefused() const;  // an engine call is active: the view's commands change nothing

  // The real wires the pick and the pan were made on: their tags and extent.
  struct WiresOutline {
    std::vector<std::int32_t> Tags;
    WireExtent Extent;
    bool operator==(const WiresOutline&) const = default;
  };
  static WiresOutline OutlineOf(const CRealWires& wires);

  Document& document_;
  AntennaViewHost& host_;
  QMainWindow& window_;
  PageChoices& pages_;
  const EngineChoice& engine_;
  const EngineBusyState& busy_;

  AntennaViewState View;
  WiresOutline outline_;
  const CRealWires* overlay_ = nullptr;
  struct SegmentCache {
    std::uint64_t Revision = 0;
    bool NecEngine = false;
    bool Valid = false;
    std::vector<SegmentMark> Segments;
  } segment_cache_;
  bool DrawingLocked = false;
  std::uint64_t pictures_drawn_ = 0;
  double ViewAzimuth = 115.0, ViewElevation = 15.0;
  std::array<std::uint32_t, 10> WireColours{};  // Windows colour values 0x00BBGGRR

  // the gesture under way
  bool PanKey = false;
  bool CheckKey = false;
  bool DragFlag = false;
  bool PanDrag = false;
  bool RightButtonFlag = false;
  bool DragMark = false;
  QPoint DragStart;
  QPoint LastPressPoint;
  bool DoubleClickBound = false;

  // controls, owned by the window's widget tree
  AntennaViewImage* ViewImage = nullptr;
  QWidget* ZoomPan = nullptr;
  QLabel* ZoomLabel = nullptr;
  QLabel* CurrentZoomLabel = nullptr;
  TTrackBar2* ZoomBar = nullptr;
  TTrackBar2* CurrentZoomBar = nullptr;
  QRadioButton* CenterRb = nullptr;
  QRadioButton* FullWRb = nullptr;
  QRadioButton* WireCenterRB = nullptr;
  QCheckBox* DspCur = nullptr;
  QCheckBox* DspPlus = nullptr;
  QMenu* PopupAnt = nullptr;
  QImage ViewBitmap;    // off-screen picture of the antenna view
  QImage ResultBitmap;  // the small result picture, square
  Document::Subscription document_subscription_;
};

}  // namespace vorlix
