#pragma once
// TFFmField: the non-modal window "2D Far field". It shows the two pattern cuts of the
// newest run in the result history as polar or cartesian plots (drawn by TDrawGraph) with
// the run's summary lines, and reads values off the curves with a mouse cursor. A run that
// did not calculate the model as it is now is marked "Prev. pattern", as the small picture
// marks it.
//
// The window keeps its own copy of the run it shows (cuts, run data and summary lines),
// taken at its first showing and again whenever its opener shows it the newest run: the
// history dropping its oldest entry does not touch what it draws. It calls no engine, so it
// stays usable during a calculation.
// Position, size, colours, widths, font, grid style and "Show data" live in FarF.ini in
// the settings folder, read at creation and written at close. Implementation:
//   far_field_2d_window.cpp    construction, showing, drawing, mouse and the opener
//   far_field_2d_controls.cpp  the menus and the bottom panel's handlers
//   far_field_2d_settings.cpp  FarF.ini
#include <QCheckBox>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/results/result_history.h"
#include "model/results/result_records.h"
#include "platform/core/text_lines.h"
#include "views/draw_graph.h"
#include "views/gain_range_steps.h"

class QAction;
class QActionGroup;
class QRadioButton;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QToolButton;

namespace vorlix {

inline constexpr const char* kFarFieldSettingsFileName = "FarF.ini";
inline constexpr const char* kFarField2DCaption = "2D Far field";
// The mark of a run that did not calculate the model as it is now.
inline constexpr const char* kPreviousPatternMark = "Prev. pattern";

// The plot (the image DrImg): shows its picture and reports the mouse to the window.
class PlotPicture : public QWidget {
  Q_OBJECT
 public:
  explicit PlotPicture(QWidget* parent);
  QImage Picture;

 signals:
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// A cut check box that reports the button of each press before it toggles.
class CutCheckBox : public QCheckBox {
  Q_OBJECT
 public:
  CutCheckBox(const QString& text, QWidget* parent);

 signals:
  void Pressed(Qt::MouseButton button);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The up and down arrows beside the plot that move one end of the gain range.
class RangeArrows : public QWidget {
  Q_OBJECT
 public:
  explicit RangeArrows(QWidget* parent);

 signals:
  void Stepped(bool up);
};

class TFFmField : public QMainWindow {
  Q_OBJECT
 public:
  // settingsFolder holds the program's settings files (with a trailing "/"); the window shows
  // the newest run of the history when it is first shown, marked unless newestCurrent.
  TFFmField(const QString& settingsFolder, const CRESULTAT& history, bool newestCurrent, QWidget* parent = nullptr);
  ~TFFmField() override;

  // Takes the newest run of the history again (a new run, or the model changed since), marked
  // unless current: it calculated the model as it is now.
  void ShowNewestRun(bool current);

  // --- handlers by their established names ---
  void PolarRBClick(int tag);  // "Polar" 1, "Decart" 2
  void AzimCBMouseDown(QCheckBox* box, Qt::MouseButton button);
  void AzimCBClick(QCheckBox* box);
  void ElevCBMouseUp();
  void WaveSelClick(int item);
  void Sc1Click(int tag);     // "Linear" 1, "dB" 2, "ARRL" 3
  void Solid1Click(int tag);  // "Sollid" 1, "Dot" 3, "Pixels" 4
  void T1pxClick(int tag);    // 1-3 total, 4-6 H, 7-9 V
  void Col1Click(int tag);    // 1 background ... 7 V trace
  void ToolButton10Click();   // font
  void Sowdata1Click();       // "Show data"
  void HMaxUDChangingEx(bool up);
  void HMinUDChangingEx(bool up);
  void DrImgMouseDown(int x, int y);
  void DrImgMouseMove(int x, int y);
  void DrImgMouseUp(int x, int y);

  // --- state read by the opener and the tests ---
  const TDrawGraph* Renderer() const { return TheDrawGraph.get(); }
  const PlotPicture& Image() const { return *DrImg; }
  PlotPicture& Image() { return *DrImg; }
  const PatternCuts& ShownCuts() const { return shown_cuts_; }
  const std::vector<std::string>& SummaryLines() const { return summary_lines_; }
  bool HasRun() const { return has_run_; }
  // The run shown calculated the model as it is now (as the opener last said): no mark.
  bool ShowsCurrentRun() const { return newest_current_; }
  GainRange LinRange() const { return {LinRangeLo, LinRangeHi}; }
  GainRange DbRange() const { return {DbRangeLo, DbRangeHi}; }
  QString SettingsFilePath() const { return settings_folder_ + kFarFieldSettingsFileName; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void FormResize();
  void FormClose();
  void TakeNewestRun();
  void UpdatePlot();
  void Redraw();
  void DrawCurves(bool azimuth);
  void RedrawCursor();
  bool HandShown() const;
  void PlaceRangeArrows();
  void StepRange(RangeEnd end, bool up);

  // controls and menus (far_field_2d_controls.cpp)
  void CreateControls();
  void CreateMenus();
  QActionGroup* AddRadioItems(QMenu* menu, const std::vector<std::pair<const char*, int>>& items,
                              const std::function<void(int)>& handler);
  int ScaleFromMenu() const;
  void TickItem(QActionGroup* group, int tag);

  // FarF.ini (far_field_2d_settings.cpp)
  void ReadSettings();
  FileResult WriteSettings();

  QString settings_folder_;
  const CRESULTAT& history_;
  std::unique_ptr<TDrawGraph> TheDrawGraph;
  QFont plot_font_;  // the image's canvas font

  int LayoutLeft = 40, LayoutTop = 20, LayoutWidth = 0, LayoutHeight = 0;
  int PlotForm = TDrawGraph::kPolar;
  int PlotKind = TDrawGraph::kPlotBoth;
  int FieldSel = TDrawGraph::kFieldTotal;
  int ScaleIndex = TDrawGraph::kArrl;
  double AngleRangeLo = -180.0, AngleRangeHi = 180.0;
  double LinRangeLo = 0.0, LinRangeHi = 1.0;
  double DbRangeLo = -40.0, DbRangeHi = 0.0;
  bool ShowInfo = true;
  bool RightClickMode = false;
  int MouseX = 0, MouseY = 0;
  bool Dragging = false;

  // The run shown, copied from the history at the first showing and at each ShowNewestRun.
  bool has_run_ = false;
  bool newest_current_ = true;
  bool shown_once_ = false;
  PatternCuts shown_cuts_;
  CalcSummary shown_summary_;
  std::vector<std::string> summary_lines_;

  PlotPicture* DrImg = nullptr;
  QLabel* RunMark = nullptr;  // kPreviousPatternMark over the plot
  RangeArrows* HMaxUD = nullptr;
  RangeArrows* HMinUD = nullptr;
  CutCheckBox* AzimCB = nullptr;
  CutCheckBox* ElevCB = nullptr;
  QRadioButton* PolarRB = nullptr;
  QRadioButton* LinRB = nullptr;
  QGroupBox* WaveSel = nullptr;
  QButtonGroup* wave_buttons_ = nullptr;
  QAction* Sowdata1 = nullptr;
  QActionGroup* grid_items_ = nullptr;
  QActionGroup* scale_items_ = nullptr;
  QActionGroup* total_width_items_ = nullptr;
  QActionGroup* h_width_items_ = nullptr;
  QActionGroup* v_width_items_ = nullptr;
};

// The window's form variable, kept by its opener (the main window): the window while it is
// open, else null (a closed window no longer counts while it waits for its deletion).
TFFmField* FarField2DWindow(const QPointer<TFFmField>& form);
// The plot command: creates and shows the window into form when none is open there, else
// restores and raises it. The owner keeps the window above it; history must outlive it.
// newestCurrent: the newest run of the history calculated the model as it is now.
TFFmField* OpenFarField2DWindow(QPointer<TFFmField>& form, QWidget* owner, const QString& settingsFolder,
                                const CRESULTAT& history, bool newestCurrent);
// Closes the open window through the user's close path (FarF.ini is written); for the
// commands that must not leave it open, such as opening the explorer.
void CloseFarField2DWindow(const QPointer<TFFmField>& form);

}  // namespace vorlix
