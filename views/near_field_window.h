#pragma once
// TNrFieldForm: the non-modal window "Near fiield". It keeps a grid and a power, shows the
// near field of the displayed array (computed electric or magnetic field, or a table read
// from a file) as a 3-D view (TNFDRAW) or as slice charts, and keeps its settings in NearF.ini
// in the settings folder.
//
// The arrays live in the document's TheNearFieldData, so they outlive the window; the window
// only chooses which one is shown. Implementation:
//   near_field_window.cpp    construction, showing, resizing, closing, drawing, Open, opener
//   near_field_controls.cpp  the controls, the menus and the bottom panel's handlers
//   near_field_panel.cpp     the coordinates panel
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <optional>

#include "engine/calculation_engine.h"
#include "model/results/near_field_data.h"
#include "views/engine_call_gate.h"
#include "views/near_field_chart.h"
#include "views/near_field_settings.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vorlix {

class EngineCallRunner;
class NumericEdit;
class TNFDRAW;
class TTrackBar2;
struct NearFieldSceneInput;

inline constexpr const char* kNearFieldCaption = "Near fiield";

// The picture of the slice charts; in its place, the 3-D view.
class NearFieldPicture : public QWidget {
  Q_OBJECT
 public:
  explicit NearFieldPicture(QWidget* parent);
  QImage Picture;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TNrFieldForm : public QMainWindow {
  Q_OBJECT
 public:
  // fresh: a new run arrived since the last opening (its arrays were freed by the opener).
  // gate: the program's engine-busy state, which lends each computation the engine of the
  // kind (that of the last run, whose solution the field is computed from). The gate must
  // outlive the window, as must data (the document's near-field arrays).
  TNrFieldForm(const QString& settingsFolder, bool fresh, NearFieldViewData& data, EngineCallGate& gate,
               EngineKind kind, QWidget* parent = nullptr);
  ~TNrFieldForm() override;

  // --- handlers by their established names ---
  void Set1Click();
  void OkSetBtnClick();
  void StartXEdChange(int tag);
  void StartXUDChangingEx(int tag, bool up);
  void StepsXUDChangingEx(int tag, bool up);
  void CalcBtnClick();
  void CalcBtnClick1();  // Stop: asks the running calculation to stop
  void FielRGClick();
  void SliceCBClick();
  void SliceXEdChange();
  void MastTBChange();
  void Vp1Click(int tag);  // "3D pattern" 1, "2D pattern" 2, "Grid" 3
  void Vg1Click();         // "Cordinate"
  void Set2Click();        // "Nomalized/Auto"
  void Col1Click(int tag);
  void Open1Click();
  // The table reader as "Open" runs it on a chosen file; false (with a message shown and
  // everything as it was) when the file could not be read.
  bool OpenTable(const QString& path);
  void RedrawField();

  // --- state read by the opener and the tests ---
  const NearFieldPicture& Image() const { return *Img; }
  TNFDRAW* View3D() const { return NFDraw; }
  double ScaleMax() const { return scale_max_; }
  double Zoom() const { return zoom_; }
  int ViewMode() const { return view_mode_; }
  bool SliceMode() const { return slice_mode_; }
  bool Computing() const { return computing_; }
  QString SettingsFilePath() const { return settings_folder_ + kNearFieldSettingsFileName; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormClose();
  void DrawTimerTimer();
  void LoadSettings();
  void SaveSettings();
  // Scale, units and slice rows of the displayed array. A new array (a calculation's, a
  // table's) starts its slices afresh; another kind on the same grid keeps the rows chosen.
  enum class SliceStart { Kept, Afresh };
  void ShowDisplayed(SliceStart start = SliceStart::Kept);
  // The slice boxes name the rows and columns of the displayed array, 1 ... its counts. A
  // chart needs a row: it starts on the middle row or column. Outside slice-chart mode 0
  // names none as well (no slice line in the 3-D view), and the slices start there.
  void FitSliceBoxes(SliceStart start);
  // The 3-D view's lists built anew from the displayed array, or from the stored grid.
  NearFieldSceneInput SceneInput() const;
  void RebuildFieldLists();
  void ApplySettingsToView();  // colours and "Cordinate"
  void ContextFailed();
  // Why the call cannot compute the request (the engine lent to it, the power in the box
  // read into the request), as the user is told; nothing when it can.
  struct Refusal {
    bool busy = false;  // an information, not an error
    QString text;
  };
  std::optional<Refusal> CalculationRefusal(const CalculationEngine* engine, NearFieldRequest& request) const;
  // Starts the engine call on a worker thread; NearFieldComputed follows on this thread.
  void ComputeNearField(const NearFieldRequest& request, EngineCall call);
  void NearFieldComputed(const NearFieldRequest& request, NearFieldOutcome outcome);

  // near_field_controls.cpp
  void CreateControls();
  void CreateMenus();
  QFrame* CreateCoordinatesPanel(QWidget* parent);
  QWidget* CreateBottomPanel(QWidget* parent);

  // near_field_panel.cpp
  void ShowGridInBoxes();
  bool ReadBoxes(NearFieldRequest& grid);
  bool ReadPower(double& power);
  // The power in the box; nothing when it holds no positive number of watts.
  std::optional<double> PowerInBox() const;
  QString PowerRefusal() const;
  void StartBoxMouseDown(int tag);
  NumericEdit* GridBox(int tag) const { return grid_boxes_.at(tag - 1); }

  QString settings_folder_;
  bool fresh_ = false;
  NearFieldViewData& data_;
  EngineCallGate& gate_;
  EngineKind kind_;
  EngineCallRunner* runner_ = nullptr;  // the near-field computation's worker thread
  EngineCall call_;                     // the running computation: its place in the busy state and its engine
  bool computing_ = false;
  bool close_requested_ = false;  // closed during a calculation: closes once it returned
  NearFieldSettings settings_;
  double scale_max_ = 1.0;
  bool normalized_ = false;
  bool slice_mode_ = false;
  int view_mode_ = 0;
  double zoom_ = 0.9;
  double saved_tilt_ = 40.0, saved_azimuth_ = 240.0;
  std::array<double, 9> updown_steps_{1, 1, 1, 1, 1, 1, 1, 1, 1};  // by tag; starts and stops use theirs

  NearFieldPicture* Img = nullptr;
  TNFDRAW* NFDraw = nullptr;
  QFrame* SetCoordPan = nullptr;
  std::array<NumericEdit*, 9> grid_boxes_{};  // by tag - 1: StartX, StartY, StartZ, StopX ... StepsZ
  QComboBox* PowerCB = nullptr;
  QPushButton* OkSetBtn = nullptr;
  QWidget* BedinPan = nullptr;
  QGroupBox* FielRG = nullptr;
  QRadioButton* electric_button_ = nullptr;
  QRadioButton* magnetic_button_ = nullptr;
  TTrackBar2* MastTB = nullptr;
  QCheckBox* SliceCB = nullptr;
  QRadioButton* SliceXRB = nullptr;
  QRadioButton* SliceYRB = nullptr;
  QSpinBox* SliceXEd = nullptr;
  QSpinBox* SliceYEd = nullptr;
  QPushButton* CalcBtn = nullptr;
  QProgressBar* PB = nullptr;
  QAction* Set1 = nullptr;
  QAction* Vg1 = nullptr;
  QAction* Set2 = nullptr;
  QActionGroup* view_items_ = nullptr;
  QTimer DrawTimer;
};

// The window's form variable, kept by its opener (the main window): the window while it is
// open, else null (a closed window no longer counts while it waits for its deletion).
TNrFieldForm* NearFieldWindow(const QPointer<TNrFieldForm>& form);
// The near-field command: when new results arrived the computed arrays are freed first;
// creates and shows the window into form when none is open there, else restores and
// raises it.
TNrFieldForm* OpenNearFieldWindow(QPointer<TNrFieldForm>& form, QWidget* owner, const QString& settingsFolder,
                                  bool fresh, NearFieldViewData& data, EngineCallGate& gate, EngineKind kind);
void CloseNearFieldWindow(const QPointer<TNrFieldForm>& form);

}  // namespace vorlix
