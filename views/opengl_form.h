#pragma once
// TOpenGL_Form: the "3D Far field" window. It shows the radiation pattern of the last run as
// a surface in three dimensions, with slices, a cursor and saved pictures. The grid lives in
// the document (pattern3d_grid.h), whose opener hands it over, beyond the window. The
// implementation is split by responsibility:
//   opengl_form.cpp           creation, showing, the two timers, computing the grid, closing
//   opengl_form_controls.cpp  menus, the bottom panel, and the handlers of the scene's controls
//   opengl_form_scene.cpp     display lists, drawing, projection, mouse and keys
//   opengl_form_slices.cpp    the slice panel, its bars and the cursor
//   opengl_form_picture.cpp   "Save image as..."
//   gl_form_settings.cpp      the settings file GLForm.ini
#include <QFont>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/gui/picture_file.h"
#include "views/engine_call_gate.h"
#include "views/pattern3d_scene_rules.h"
#include "views/pattern3d_source.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace vorlix {

class EngineCallRunner;
class Pattern3DView;
class TTrackBar2;

inline constexpr const char* kGlFormSettingsFileName = "GLForm.ini";
// What File > Print says: the pattern goes to paper as a saved picture.
inline constexpr const char* kNoPrintingText =
    "Vorlix does not print: save the pattern with \"Save image as...\" (.bmp, .jpg or .png) and print that picture.";

// What the opener hands the window.
struct Pattern3DOpening {
  std::unique_ptr<Pattern3DGridSource> Source;  // the grid of the last run, by the engine lent to each computation
  std::vector<AntennaWireEnds> Antenna;         // the model's real wires
  int RunNumber = 0;                            // the calculation shown: a kept grid of another is computed anew
  QString SettingsFolder;                       // where GLForm.ini lives (ends with "/")
  // The program's engine-busy state, which lends the engine to each computation; required,
  // and it must outlive the window.
  EngineCallGate* Gate = nullptr;
};

class TOpenGL_Form : public QMainWindow {
  Q_OBJECT
 public:
  // grid: the document's 3-D grid, which outlives the window.
  TOpenGL_Form(Pattern3DOpening opening, Pattern3DViewData& grid, QWidget* parent = nullptr);
  ~TOpenGL_Form() override;

  // A new run of the model shown: the window stays and computes its grid from the run's
  // solution, showing no surface of the earlier run meanwhile. Not during a computation.
  void FollowRun(Pattern3DOpening opening);
  int RunNumber() const { return run_number_; }

  // --- state read by tests and the opener ---
  bool Computing() const { return Computing_; }
  bool GridShown() const { return grid_shown_; }           // the compute handler has shown a grid
  bool DrawnWithGrid() const { return drawn_with_grid_; }  // and a drawing has shown it since
  int DrawCount() const { return draw_count_; }
  int EngineCalls() const { return engine_calls_; }
  Pattern3DView* View() const { return view_; }
  QWidget* BottomPanel() const { return Panel1; }
  QWidget* SlicePanel() const;
  QAction* MenuAction(const QString& path) const;  // "Scale/dB" style path of captions
  QMenu* PopupMenu() const { return PopupMenu1; }
  TTrackBar2* SliceBar(int tag) const;  // 1 H1, 2 H2, 3 V1, 4 V2
  QLabel* SliceLabel(const char* name) const;
  int SliceRowValue() const { return SliceRow; }
  int SliceColumnValue() const { return SliceColumn; }
  int CursorAzimuthValue() const { return CursorAzimuth; }
  int CursorElevationValue() const { return CursorElevation; }
  double MinDbValue() const { return MinDb; }
  // The picture as saved: the pattern area without the bottom panel.
  QImage PatternPicture();

  // --- drawing (opengl_form_scene.cpp) ---
  void RenderScene();  // draws at the next paint
  // Called by the view with its context current.
  void BuildAllLists();
  void DeleteAllLists();
  void DrawNow();
  void SetViewport(int width, int height);

  // --- mouse and keys of the pattern area ---
  void FormMouseDown(QMouseEvent* event);
  void FormMouseMove(QMouseEvent* event);
  void FormMouseUp(QMouseEvent* event);

 signals:
  // The window has closed for good (settings written); the opener forgets it.
  void Closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // creation and frame (opengl_form.cpp)
  void FormCreate();
  void FormShow();
  void Timer2Timer();  // the compute handler on the 100 ms timer
  void Timer1Timer();  // draw once on the 50 ms timer
  // The grid held is complete and of the run shown: its surface and slices may be drawn.
  bool GridOfTheRun() const;
  // Starts the grid computation on a worker thread; GridComputed follows on this thread.
  // newSteps: the user chose new grid steps (the slices start again). False (nothing
  // started) when the gate refused the call: another engine call runs.
  bool ComputeGrid(bool newSteps);
  void GridComputed(bool done, bool newSteps);
  void AfterGridReady();
  void FinalClose();
  void CloseAfterComputation();
  void ContextFailed();
  void F3Click();
  void V3Click();
  void M1Click();  // "Step of the main grid"

  // controls (opengl_form_controls.cpp)
  void CreateMenus();
  void CreateBottomPanel();
  void CreateMinDbPanel();
  void ApplyMenuStates();
  void MastTBChange();
  void GammaTBChange();
  void VRBClick(int tag);
  void Sc1Click(int tag);
  void SetmindBClick(bool gradient);
  void MinDBUDChangingEx(bool up);
  void Vg0Click(int tag);
  void Vcl0Click(int tag);
  void Col1Click(int tag);
  void M2Click();
  void M3Click(bool checked);
  void M4Click(QAction* clicked);
  void M5Click(QAction* clicked);
  void x1Click(int tag);
  void F4Click();
  void FormResize();
  bool EngineCommandRefused();

  // scene (opengl_form_scene.cpp)
  PatternLook Look() const;
  void BuildAxisLists();
  void BuildReferenceRings();
  void BuildReferenceGrid();
  void BuildPatternSurface();
  void BuildAntennaList();
  void ApplyViewTransform(double extraAzimuth = 0.0);
  // Draws one list in the view transform, in the colour and line width given.
  void CallList(unsigned list, std::uint32_t colour, float width, double extraAzimuth = 0.0);
  void RebuildGridAndSurface();
  void RebuildAll();

  // slices (opengl_form_slices.cpp)
  void CreateSlicePanel();
  void SetupSliceBars();
  void UpdateSliceControls();
  void BuildSlices(int row, int column);
  void BuildElevationSlice(int column);
  void BuildAzimuthSlice(int row);
  void BuildCursorList();
  void DrawSlices();
  int SliceRowFromRingBar() const;
  void SyncElevationBars();
  void SyncElevationBarsFromFull();
  void SyncAzimuthBars();
  void SyncAzimuthBarsFromFull();
  void EvTBChange(int tag);
  void EvMnsUDChangingEx(int tag);
  void RefreshSliceButtons();
  void SlaceCBClick();
  void EvSliceRBClick(int tag);
  bool MoveSliceBarByKey(int key);
  TTrackBar2* ShownHorizontalBar() const;
  TTrackBar2* ShownVerticalBar() const;

  // picture (opengl_form_picture.cpp)
  void M8Click();
  void SaveImageCallback();
  void SaveImage();

  // settings (gl_form_settings.cpp)
  void LoadSettings();
  void SaveSettings();
  QString SettingsPath() const;

  Pattern3DViewData& Grid() const { return grid_; }

  // opener's inputs
  Pattern3DViewData& grid_;
  std::unique_ptr<Pattern3DGridSource> source_;
  std::vector<AntennaWireEnds> antenna_;
  int run_number_ = 0;
  QString settings_folder_;
  EngineCallGate& gate_;
  EngineCallRunner* runner_ = nullptr;  // the grid computation's worker thread
  EngineCall call_;                     // the running computation: its place in the busy state and its engine

  // frame state
  bool Computing_ = false;
  bool CloseRequested = false;  // a close came during the computation
  bool Closing = false;
  bool Drawing = false;  // re-entry guard of the drawing
  int draw_count_ = 0;
  bool grid_shown_ = false;
  bool drawn_with_grid_ = false;
  int engine_calls_ = 0;
  bool AntennaVisible = true;
  bool PlotVisible = true;
  bool ColourIndexFlag = false;
  double HVRatio = 0.965;
  bool FontBlack = true;
  std::uint32_t TextColour = 0;
  QString font_name_;                      // as stored: Qt may substitute another family
  std::vector<GlColour> GradientColours_;  // the "Colors" ramp of this window

  // scene state
  float ElevationAngle = 0.0f, AzimuthAngle = 0.0f;
  double PendingElevation = 0.0, PendingAzimuth = 0.0;
  double ViewDistance = 4.2;
  double PanX = 0.0, PanY = 0.0;
  double ZoomScale = 0.9;
  int FieldComponent = kFieldTotal;
  int ScaleKind = kScaleArrl;
  double MinDb = -40.0;
  double Gamma = 3.0;
  int SurfaceKind = 0;
  int SurfaceColouring = kColouringRamp;
  int AntennaLineWidth = 2;
  bool CentreVertically = false, CentreHorizontally = false;
  std::uint32_t BGCrd = 0xFFFFFF, PCrd = 0xC0C0C0, SPCrd = 0x800080, AtCrd = 0xFFFF00, ColDr = 0xF0C8D2,
                CrdR = 0xC0C0C0, Crd3R = 0xADADD3, CursR = 0x0000FF, ColX = 0x0000FF, ColY = 0xFF0000, ColZ = 0x00FF00;
  bool Rotating = false, Panning = false, PanKeyDown = false;
  int LastMouseX = 0, LastMouseY = 0;
  int viewport_width_ = 1, viewport_height_ = 1;
  bool grid_lists_present_ = false;

  // slice state
  int SliceMode = 0;
  int SliceRow = 0, SliceColumn = 0;
  int CursorElevation = 0, CursorAzimuth = 0;
  int SliceElevationShown = 0, SliceAzimuthShown = 0;
  double SliceFrameAzimuth = 0.0;
  bool CoordinateView = false;
  double CursorGain = 0.0;

  // picture state
  QString SaveFileName;
  PictureFormat SaveFormat = PictureFormat::kBmp;

  // controls
  Pattern3DView* view_ = nullptr;
  QWidget* Panel1 = nullptr;
  QCheckBox* GieCB = nullptr;
  QCheckBox* GridCB = nullptr;
  QCheckBox* SlaceCB = nullptr;
  QLabel* Label1 = nullptr;
  TTrackBar2* ZoomBar = nullptr;
  QRadioButton* VRB = nullptr;
  QRadioButton* HRB = nullptr;
  QRadioButton* TRB = nullptr;
  QProgressBar* D3PrB = nullptr;
  QGroupBox* MinDBPan = nullptr;
  QLabel* MinDBLB = nullptr;
  QToolButton* MinDBUp = nullptr;
  QToolButton* MinDBDown = nullptr;
  TTrackBar2* GammaBar = nullptr;
  QGroupBox* SliceGB = nullptr;
  QRadioButton* EvSliceRB = nullptr;
  QRadioButton* AzSliceRB = nullptr;
  QCheckBox* ScCrCB = nullptr;
  QCheckBox* ViewCoordCB = nullptr;
  std::array<TTrackBar2*, 4> SliceBars{};      // H1, H2, V1, V2
  std::array<QToolButton*, 4> SliceButtons{};  // EvMnsUD, EvPlsUD, AzPlsUD, AzMnsUD
  QLabel *MinEvLb = nullptr, *MaxEvLb = nullptr, *MinAzLb = nullptr, *MaxAzLb = nullptr;
  QLabel *EvSlLb = nullptr, *AzSlLb = nullptr, *EvPosLb = nullptr, *AzPosLb = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* SetMinDbItem = nullptr;
  QAction* GradientItem = nullptr;
  QAction* AntennaItem = nullptr;
  QAction* ViewAntennaItem = nullptr;
  QMenu* AntennaPositionMenu = nullptr;
  std::array<QAction*, 3> ScaleItems{};
  std::array<QAction*, 2> SurfaceItems{};
  std::array<QAction*, 3> ColouringItems{};
  std::array<QAction*, 5> WidthItems{};
  std::array<QAction*, 2> HorizontalItems{};  // "As is", "Centered"
  std::array<QAction*, 2> VerticalItems{};    // "Min height =  0", "Center of antenna = Z0"
  QTimer Timer1;                              // 100 ms: compute
  QTimer Timer2;                              // 50 ms: draw once (borrowed to save a picture)
  QMetaObject::Connection timer2_handler_;
};

}  // namespace vorlix
