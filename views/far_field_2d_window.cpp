/*
 * Builds and drives the 2-D far-field window. PlotPicture shows a QImage and forwards mouse
 * presses, moves and releases as signals, while TFFmField owns a TDrawGraph renderer that draws
 * into that image. Construction sets the designed geometry, creates the controls and menus, then
 * FormCreate makes the renderer and reads FarF.ini. The first showEvent takes the newest run from
 * the history, and FormResize lays out and redraws. UpdatePlot sets the ranges and calls Redraw,
 * which draws grid, cuts and data box and copies the renderer's bitmap into the picture. FormClose
 * writes the settings and drops the renderer, after which the mouse handlers, resizeEvent and
 * ShowNewestRun do nothing.
 */
#include "views/far_field_2d_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QShowEvent>
#include <clocale>

#include "model/results/result_history.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/raise_window.h"

namespace vorlix {
namespace {

// The designed size becomes the minimum size. The designed position is where the window sits until
// ReadSettings moves it.
constexpr int kDesignedLeft = 286, kDesignedTop = 250, kDesignedWidth = 512, kDesignedHeight = 390;
// The size of a first opening (nothing stored): the plots with the data box of a run over
// real ground beside them and the footer line, whole at the plot font.
constexpr int kFirstWidth = 640, kFirstHeight = 480;

}  // namespace

// ---- the picture ----

PlotPicture::PlotPicture(QWidget* parent) : QWidget(parent) {
  setObjectName("DrImg");
  // paintEvent fills the whole rect itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  // Tracking delivers moves with no button held, which DrImgMouseMove uses to switch between the
  // hand and cross cursors.
  setMouseTracking(true);
}

void PlotPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The image can be smaller than the widget until the next FormResize, so the uncovered part is
  // filled with the window colour.
  p.fillRect(rect(), palette().window());
  p.drawImage(0, 0, Picture);
}

void PlotPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    emit MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void PlotPicture::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void PlotPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit MouseUp(event->position().toPoint().x(), event->position().toPoint().y());
}

CutCheckBox::CutCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

void CutCheckBox::mousePressEvent(QMouseEvent* event) {
  // Pressed is emitted before the base handler, so the receiver learns the button before the box
  // toggles.
  emit Pressed(event->button());
  QCheckBox::mousePressEvent(event);
}

// ---- creation and showing ----

TFFmField::TFFmField(const QString& settingsFolder, const CRESULTAT& history, bool newestCurrent, QWidget* parent)
    : QMainWindow(parent, Qt::Window),
      settings_folder_(settingsFolder),
      history_(history),
      newest_current_(newestCurrent) {
  setObjectName("TFFmField");
  // Closing deletes the window later, and the opener's QPointer then becomes null.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(kFarField2DCaption);
  QFont font("Microsoft Sans Serif");
  font.setPixelSize(12);
  setFont(font);
  // ReadSettings clamps a stored size to at least this.
  setMinimumSize(kDesignedWidth, kDesignedHeight);
  move(kDesignedLeft, kDesignedTop);
  resize(kFirstWidth, kFirstHeight);
  // Numbers of the plot are written with "." whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  // The controls must exist before FormCreate, because it reads DrImg's size and ReadSettings
  // ticks menu items and reads Sowdata1.
  CreateControls();
  CreateMenus();
  FormCreate();
}

// TheDrawGraph is still set only if FormClose never ran, so the settings are written once either
// way.
TFFmField::~TFFmField() {
  // Destroyed open with its owner at program end: the settings are kept all the same (no
  // message can be shown any more).
  if (TheDrawGraph) (void)WriteSettings();
}

void TFFmField::FormCreate() {
  const QSize image = DrImg->size();
  // The plot area is the image minus 65 px of width and 55 px of height. For example, a 600×400
  // image gives 535×345.
  LayoutWidth = image.width() - 65;
  LayoutHeight = image.height() - 55;
  TheDrawGraph = std::make_unique<TDrawGraph>(image.width(), image.height(), LayoutWidth, LayoutHeight, LayoutLeft,
                                              LayoutTop, 16777215, 0, 0);
  // The window font is the starting value; ReadSettings may change family, size, bold and italic.
  plot_font_ = font();
  TheDrawGraph->Font = plot_font_;
  ReadSettings();
  // The form's plot choices are copied after ReadSettings, and Font is set again because
  // ReadSettings changed plot_font_.
  TheDrawGraph->PlotForm = PlotForm;
  TheDrawGraph->PlotKind = PlotKind;
  TheDrawGraph->FieldSel = FieldSel;
  TheDrawGraph->Font = plot_font_;
  ScaleIndex = TDrawGraph::kArrl;
}

void TFFmField::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Restoring a minimized window shows it again; the run stays the one last taken.
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

void TFFmField::FormShow() {
  TakeNewestRun();
  // Sowdata1 has just been set by ReadSettings.
  ShowInfo = Sowdata1->isChecked();
  TheDrawGraph->InfoShown = ShowInfo;
  FormResize();
}

void TFFmField::ShowNewestRun(bool current) {
  newest_current_ = current;
  // Before its first showing the window takes the run then; after its close it has no
  // renderer any more.
  if (!shown_once_ || !TheDrawGraph) return;
  TakeNewestRun();
  FormResize();
}

void TFFmField::TakeNewestRun() {
  const int count = history_.Count();
  // With an empty history the previous copy stays. Initially that is empty with has_run_ false, so
  // nothing is drawn.
  if (count > 0) {
    shown_cuts_ = history_.CutsAt(count - 1);
    shown_summary_ = history_.SummaryAt(count - 1);
    history_.Summary(count, summary_lines_);
    has_run_ = true;
  }
  // The renderer points at the window's own copy, so history changes do not reach it.
  TheDrawGraph->Cuts = &shown_cuts_;
  // FullCircle is set only for a summary whose GroundType is 0.
  TheDrawGraph->FullCircle = shown_summary_.GroundType == 0;
  // The mark shows only when there is a run and the opener did not call it current.
  RunMark->setVisible(has_run_ && !newest_current_);
}

void TFFmField::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (TheDrawGraph) FormResize();
}

void TFFmField::FormResize() {
  // At least 1×1, so a collapsed widget still gets a valid image.
  DrImg->Picture = QImage(DrImg->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  DrImg->Picture.fill(palette().window().color());
  TheDrawGraph->Font = plot_font_;
  // PlaceRangeArrows and UpdatePlot then position everything from the Layout* fields.
  TheDrawGraph->Layout(DrImg->size(), LayoutLeft, LayoutTop, LayoutWidth, LayoutHeight);
  PlaceRangeArrows();
  UpdatePlot();
  DrImg->update();
}

void TFFmField::PlaceRangeArrows() {
  // The arrows sit 3 px right of the plot area, with HMaxUD level with its top and HMinUD ending
  // at its bottom.
  const int x = LayoutLeft + LayoutWidth + 3;
  HMaxUD->move(x, LayoutTop);
  HMinUD->move(x, LayoutTop + LayoutHeight - HMinUD->height());
}

// ---- drawing ----

void TFFmField::UpdatePlot() {
  // Without a run, or with kPlotNone, the picture stays as FormResize filled it.
  if (!has_run_ || PlotKind == TDrawGraph::kPlotNone) return;
  TDrawGraph& g = *TheDrawGraph;
  g.Scale = ScaleIndex;
  // The data box is allowed only for polar plots showing both cuts with ShowInfo set.
  g.InfoShown = false;
  g.LinLo = LinRangeLo, g.LinHi = LinRangeHi;
  g.DbLo = DbRangeLo, g.DbHi = DbRangeHi;
  if (PlotForm == TDrawGraph::kPolar) {
    if (PlotKind == TDrawGraph::kPlotBoth) g.InfoShown = ShowInfo;
  } else {
    const std::vector<PatternPoint>& az = shown_cuts_.Horizontal;
    const std::vector<PatternPoint>& el = shown_cuts_.Vertical;
    if (PlotKind == TDrawGraph::kPlotAzimuth && !az.empty()) {
      AngleRangeLo = az.front().Azimuth;
      AngleRangeHi = az.back().Azimuth;
    } else if (PlotKind == TDrawGraph::kPlotElevation && !el.empty()) {
      // The elevation range runs from the first angle to the magnitude of the last. For example,
      // -180 and -180 give -180..180. A free-space cut instead spans a full 360 from its start,
      // and an over-ground cut 0..180.
      AngleRangeLo = el.front().FirstAngle;
      AngleRangeHi = std::fabs(el.back().FirstAngle);
      if (el.size() == kVerticalCutFreeSpace) AngleRangeHi = AngleRangeLo + 360.0;
      if (el.size() == kVerticalCutOverGround) AngleRangeLo = 0.0, AngleRangeHi = 180.0;
    }
    g.SetAngleRange(AngleRangeLo, AngleRangeHi);
    g.AngleDivisions = 12;
  }
  Redraw();
}

void TFFmField::DrawCurves(bool azimuth) {
  TDrawGraph& g = *TheDrawGraph;
  const bool polar = PlotForm == TDrawGraph::kPolar;
  const auto curve = [&](int type) {
    if (polar) {
      azimuth ? g.DrawAzimuthPolar(type) : g.DrawElevationPolar(type);
    } else {
      azimuth ? g.DrawAzimuthCartesian(type) : g.DrawElevationCartesian(type);
    }
  };
  if ((azimuth ? shown_cuts_.Horizontal : shown_cuts_.Vertical).empty()) return;
  if (FieldSel == TDrawGraph::kFieldVH) {
    curve(TDrawGraph::kFieldV);
    curve(TDrawGraph::kFieldH);
  } else {
    curve(FieldSel);
  }
}

void TFFmField::Redraw() {
  if (!has_run_) return;
  TDrawGraph& g = *TheDrawGraph;
  if (PlotForm == TDrawGraph::kPolar) {
    g.Draw(DrImg->Picture);
    if (AzimCB->isChecked()) DrawCurves(true);
    if (ElevCB->isChecked()) DrawCurves(false);
  } else {
    // The ARRL scale sets no gain range here.
    if (ScaleIndex == TDrawGraph::kLinear) g.SetGainRange(LinRangeLo, LinRangeHi);
    if (ScaleIndex == TDrawGraph::kDb) g.SetGainRange(DbRangeLo, DbRangeHi);
    // Only one cut is drawn in cartesian form: azimuth wins when both boxes are checked, always
    // over -180..180.
    if (AzimCB->isChecked()) {
      g.SetAngleRange(-180.0, 180.0);
      g.Draw(DrImg->Picture);
      DrawCurves(true);
    } else if (ElevCB->isChecked()) {
      g.SetAngleRange(AngleRangeLo, AngleRangeHi);
      g.Draw(DrImg->Picture);
      DrawCurves(false);
    }
  }
  if (ShowInfo && g.InfoShown) {
    // The box fills the lower right quarter, from mid-width and 10 px below the centre to the
    // plot's bottom right corner. For example, LayoutLeft 40 and width 535 give x 307..574.
    const QRect quarter(QPoint(LayoutLeft + LayoutWidth / 2, g.CentreY + 10),
                        QPoint(LayoutLeft + LayoutWidth - 1, LayoutTop + LayoutHeight - 1));
    g.DrawInfoText(g.Bitmap, summary_lines_, quarter);
  }
  // The deep copy keeps the cursor lines that RedrawCursor paints on the picture out of g.Bitmap,
  // so the next Redraw starts clean.
  DrImg->Picture = g.Bitmap.copy();
  DrImg->update();
}

// Reads back the shape that the mouse handlers set from CursorAt.
bool TFFmField::HandShown() const { return DrImg->cursor().shape() == Qt::PointingHandCursor; }

void TFFmField::RedrawCursor() {
  TheDrawGraph->TrackCursor(DrImg->Picture, MouseX, MouseY, Dragging, HandShown());
  DrImg->update();
}

// ---- mouse on the plot ----

void TFFmField::DrImgMouseDown(int x, int y) {
  if (!TheDrawGraph) return;
  MouseX = x;
  MouseY = y;
  // The cursor is drawn only for a press strictly between the plot area's top and bottom rows, but
  // any press starts a drag.
  if (has_run_ && LayoutTop < y && y < LayoutTop + LayoutHeight) RedrawCursor();
  Dragging = true;
}

void TFFmField::DrImgMouseMove(int x, int y) {
  if (!TheDrawGraph) return;
  if (!Dragging) {
    // Without a drag a move only chooses the cursor shape.
    const PlotCursor shape = TheDrawGraph->CursorAt(x, y, HMaxUD->height(), HMaxUD->height());
    DrImg->setCursor(shape == PlotCursor::Hand ? Qt::PointingHandCursor : Qt::CrossCursor);
    return;
  }
  MouseX = x;
  MouseY = y;
  if (has_run_) RedrawCursor();
}

void TFFmField::DrImgMouseUp(int x, int y) {
  // Dragging is cleared before the null check, so a release after closing still ends the drag.
  Dragging = false;
  if (!TheDrawGraph) return;
  const PlotCursor shape = TheDrawGraph->CursorAt(x, y, HMaxUD->height(), HMaxUD->height());
  DrImg->setCursor(shape == PlotCursor::Hand ? Qt::PointingHandCursor : Qt::CrossCursor);
}

// ---- gain range ----

void TFFmField::HMaxUDChangingEx(bool up) { StepRange(RangeEnd::Top, up); }
void TFFmField::HMinUDChangingEx(bool up) { StepRange(RangeEnd::Bottom, up); }

// The range fields are copied into a GainRange, stepped, and written back. The ARRL scale steps
// nothing and never redraws.
void TFFmField::StepRange(RangeEnd end, bool up) {
  bool redraw = false;
  if (ScaleIndex == TDrawGraph::kLinear) {
    GainRange range{LinRangeLo, LinRangeHi};
    redraw = StepLinearRange(range, end, up);
    LinRangeLo = range.Lo, LinRangeHi = range.Hi;
  } else if (ScaleIndex == TDrawGraph::kDb) {
    GainRange range{DbRangeLo, DbRangeHi};
    redraw = StepDbRange(range, end, up);
    DbRangeLo = range.Lo, DbRangeHi = range.Hi;
    TheDrawGraph->SetGainRange(DbRangeLo, DbRangeHi);
  }
  if (!redraw) return;
  // The cursor is redrawn at the last mouse position over the new plot.
  UpdatePlot();
  RedrawCursor();
}

// ---- closing and the opener ----

void TFFmField::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
}

void TFFmField::FormClose() {
  // A null renderer means this already ran, so the settings are not written twice.
  if (!TheDrawGraph) return;
  const FileResult written = WriteSettings();
  if (!written) {
    ShowErrorBox(this, "The settings could not be saved to " + SettingsFilePath() + ": " +
                           QString::fromStdString(written.message));
  }
  // With no run and no renderer, the destructor, ShowNewestRun and the mouse handlers find nothing
  // to do.
  has_run_ = false;
  TheDrawGraph.reset();
}

TFFmField* FarField2DWindow(const QPointer<TFFmField>& form) {
  // A closed window waiting for deletion is no longer visible, so it counts as none.
  return form != nullptr && form->isVisible() ? form.data() : nullptr;
}

TFFmField* OpenFarField2DWindow(QPointer<TFFmField>& form, QWidget* owner, const QString& settingsFolder,
                                const CRESULTAT& history, bool newestCurrent) {
  if (FarField2DWindow(form) == nullptr) {
    form = new TFFmField(settingsFolder, history, newestCurrent, owner);
    // show triggers showEvent, which takes the newest run.
    form->show();
  } else {
    RaiseWindow(*form);
  }
  return form.data();
}

void CloseFarField2DWindow(const QPointer<TFFmField>& form) {
  if (TFFmField* open = FarField2DWindow(form)) open->close();
}

}  // namespace vorlix
