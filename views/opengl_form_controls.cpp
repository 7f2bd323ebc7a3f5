// Menus, the bottom panel, the min-dB panel and the handlers of the scene's controls.
#include <QActionGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "platform/gui/message_boxes.h"
#include "platform/gui/track_bar2.h"
#include "platform/gui/win_colour.h"
#include "views/opengl_form.h"
#include "views/pattern3d_view.h"

namespace vorlix {
namespace {

// The zoom bar's width at a window 512 pixels wide or narrower; FormResize widens it in proportion
// up to twice this.
constexpr int kZoomBarMinWidth = 130;

// The tag goes into the action's data only: MenuAction finds items by caption, and each handler
// gets its tag from its lambda's own capture.
QAction* AddItem(QMenu* menu, const QString& caption, int tag = 0) {
  QAction* action = menu->addAction(caption);
  action->setData(tag);
  return action;
}

// With a group, the group keeps one item ticked at a time; without one, each click toggles the
// tick on its own.
QAction* Checkable(QAction* action, bool checked, QActionGroup* group = nullptr) {
  action->setCheckable(true);
  action->setChecked(checked);
  if (group != nullptr) group->addAction(action);
  return action;
}

}  // namespace

void TOpenGL_Form::CreateMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu("File");
  connect(AddItem(file, "Save image as..."), &QAction::triggered, this, &TOpenGL_Form::M8Click);
  // The program has no printing of its own: the item says how to get the picture on paper.
  connect(AddItem(file, "Print"), &QAction::triggered, this, [this] { ShowInfoBox(this, kNoPrintingText); });
  // Kept hidden, but still connected to F4Click.
  QAction* load_colours = AddItem(file, "Load color dB");
  load_colours->setVisible(false);
  connect(load_colours, &QAction::triggered, this, &TOpenGL_Form::F4Click);
  connect(AddItem(file, "Close"), &QAction::triggered, this, &TOpenGL_Form::F3Click);

  QMenu* view = bar->addMenu("View");
  connect(AddItem(view, "Centered plot"), &QAction::triggered, this, &TOpenGL_Form::M2Click);
  // Not in a group, so a click toggles it; M3Click then copies the new tick to the popup's "View
  // antenna" and to AntennaVisible.
  AntennaItem = Checkable(AddItem(view, "Antenna"), true);
  connect(AntennaItem, &QAction::triggered, this, &TOpenGL_Form::M3Click);
  AntennaPositionMenu = view->addMenu("Antena position");
  QMenu* horizontal = AntennaPositionMenu->addMenu("Horizontal");
  // These two items share no group, so a click on the ticked item unticks it; M4Click puts the
  // ticks right again.
  HorizontalItems = {Checkable(AddItem(horizontal, "As is"), true), Checkable(AddItem(horizontal, "Centered"), false)};
  QMenu* vertical = AntennaPositionMenu->addMenu("Vertical");
  VerticalItems = {Checkable(AddItem(vertical, "Min height =  0"), true),
                   Checkable(AddItem(vertical, "Center of antenna = Z0"), false)};
  // Each lambda captures its own item, so M4Click and M5Click learn which one was clicked.
  for (QAction* item : HorizontalItems) connect(item, &QAction::triggered, this, [this, item] { M4Click(item); });
  for (QAction* item : VerticalItems) connect(item, &QAction::triggered, this, [this, item] { M5Click(item); });
  QMenu* widths = view->addMenu("Width of the lines");
  auto* width_group = new QActionGroup(this);
  // Tags 1 to 5 are the line widths in pixels; WidthItems[tag - 1] holds the item for each tag.
  for (int tag = 1; tag <= 5; ++tag) {
    WidthItems[static_cast<std::size_t>(tag - 1)] =
        Checkable(AddItem(widths, QString("%1 px").arg(tag), tag), false, width_group);
    connect(WidthItems[static_cast<std::size_t>(tag - 1)], &QAction::triggered, this, [this, tag] { x1Click(tag); });
  }
  view->addSeparator();
  auto* surface_group = new QActionGroup(this);
  // Tags 0 and 1 become SurfaceKind, 0 being the pattern surface.
  SurfaceItems = {Checkable(AddItem(view, "Pattern", 0), true, surface_group),
                  Checkable(AddItem(view, "Grid", 1), false, surface_group)};
  for (int tag = 0; tag < 2; ++tag)
    connect(SurfaceItems[static_cast<std::size_t>(tag)], &QAction::triggered, this, [this, tag] { Vg0Click(tag); });
  view->addSeparator();
  auto* colouring_group = new QActionGroup(this);
  // Tags 1 to 3 become SurfaceColouring 0 to 2 in Vcl0Click, in the order of ColouringItems, which
  // ApplyMenuStates relies on.
  ColouringItems = {Checkable(AddItem(view, "Monochrom gradient", 1), false, colouring_group),
                    Checkable(AddItem(view, "Monochrom", 2), false, colouring_group),
                    Checkable(AddItem(view, "Colors", 3), true, colouring_group)};
  for (int tag = 1; tag <= 3; ++tag)
    connect(ColouringItems[static_cast<std::size_t>(tag - 1)], &QAction::triggered, this,
            [this, tag] { Vcl0Click(tag); });
  view->addSeparator();
  connect(AddItem(view, "Control panel"), &QAction::triggered, this, &TOpenGL_Form::V3Click);

  QMenu* scale = bar->addMenu("Scale");
  auto* scale_group = new QActionGroup(this);
  const char* scale_names[] = {"ARRL", "dB", "Linear"};
  for (int tag = 1; tag <= 3; ++tag) {
    ScaleItems[static_cast<std::size_t>(tag - 1)] =
        Checkable(AddItem(scale, scale_names[tag - 1], tag), tag == 1, scale_group);
    connect(ScaleItems[static_cast<std::size_t>(tag - 1)], &QAction::triggered, this, [this, tag] { Sc1Click(tag); });
  }
  scale->addSeparator();
  SetMinDbItem = AddItem(scale, "Set min dB");
  // Enabled only while the dB scale is chosen, by Sc1Click and ApplyMenuStates.
  SetMinDbItem->setEnabled(false);
  connect(SetMinDbItem, &QAction::triggered, this, [this] { SetmindBClick(false); });
  connect(AddItem(scale, "Step of the main grid"), &QAction::triggered, this, &TOpenGL_Form::M1Click);

  QMenu* colours = bar->addMenu("Colors");
  struct ColourItem {
    const char* caption;
    int tag;
  };
  // Each tag picks a colour field through the table in Col1Click, e.g. tag 1 is PCrd and tag 3 is
  // BGCrd; the order here is only the order of the menu.
  for (const ColourItem& item : {ColourItem{"Mnonochrom gradient", 2}, ColourItem{"Reference grid", 1},
                                 ColourItem{"Background", 3}, ColourItem{"Slices", 4}, ColourItem{"Antena", 5},
                                 ColourItem{"Cursor", 8}, ColourItem{"Coordinate", 6}, ColourItem{"-3 dB ARRL", 7}}) {
    const int tag = item.tag;
    connect(AddItem(colours, item.caption, tag), &QAction::triggered, this, [this, tag] { Col1Click(tag); });
  }
  QMenu* axes = colours->addMenu("Axes");
  for (const ColourItem& item : {ColourItem{"X", 9}, ColourItem{"Y", 10}, ColourItem{"Z", 11}}) {
    const int tag = item.tag;
    connect(AddItem(axes, item.caption, tag), &QAction::triggered, this, [this, tag] { Col1Click(tag); });
  }
  GradientItem = AddItem(colours, "Gradient correction");
  // Enabled only while the monochrome gradient colouring is chosen (Vcl0Click, ApplyMenuStates).
  GradientItem->setEnabled(false);
  connect(GradientItem, &QAction::triggered, this, [this] { SetmindBClick(true); });
  QMenu* hidden_colours = colours->addMenu("Colors");
  hidden_colours->menuAction()->setVisible(false);
  for (const char* caption : {"-3 dB", "- 6 dB", "-12 dB", "< -12 dB"}) {
    // Kept from an older colour scheme: they only redraw the grid.
    connect(AddItem(hidden_colours, caption), &QAction::triggered, this, [this] {
      RebuildGridAndSurface();
      RenderScene();
    });
  }
  AddItem(hidden_colours, "Defoult");

  QMenu* font_menu = bar->addMenu("Font");
  font_menu->menuAction()->setVisible(false);
  AddItem(font_menu, "Font");
  bar->addMenu("Help");

  PopupMenu1 = new QMenu(this);
  QAction* inverted = AddItem(PopupMenu1, "Inverted colors");
  inverted->setVisible(false);
  QAction* setup = AddItem(PopupMenu1, "Setup");
  setup->setVisible(false);
  connect(setup, &QAction::triggered, this, &TOpenGL_Form::M1Click);
  connect(AddItem(PopupMenu1, "Centred"), &QAction::triggered, this, &TOpenGL_Form::M2Click);
  ViewAntennaItem = Checkable(AddItem(PopupMenu1, "View antenna"), true);
  connect(ViewAntennaItem, &QAction::triggered, this, &TOpenGL_Form::M3Click);
  QAction* middle_xy = AddItem(PopupMenu1, "X/2 and Y/2 = middle point");
  middle_xy->setVisible(false);
  connect(middle_xy, &QAction::triggered, this, [this, middle_xy] { M4Click(middle_xy); });
  QAction* middle_h = AddItem(PopupMenu1, "H/2 = middle point");
  middle_h->setVisible(false);
  connect(middle_h, &QAction::triggered, this, [this, middle_h] { M5Click(middle_h); });
  QMenu* popup_widths = PopupMenu1->addMenu("Width of lines");
  popup_widths->menuAction()->setVisible(false);
  // Tags 1 to 4 reach x1Click, which also ticks the matching item of the View menu.
  for (int tag = 1; tag <= 4; ++tag)
    connect(AddItem(popup_widths, QString("x%1").arg(tag), tag), &QAction::triggered, this,
            [this, tag] { x1Click(tag); });
  PopupMenu1->addMenu("Colors")->menuAction()->setVisible(false);
  PopupMenu1->addMenu("Gamma correction")->menuAction()->setVisible(false);
  connect(AddItem(PopupMenu1, "Save image as..."), &QAction::triggered, this, &TOpenGL_Form::M8Click);
  // The view sends right clicks as a point in its own coordinates; mapToGlobal turns it into the
  // screen position that popup needs.
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(view_->mapToGlobal(at)); });
}

// Walks the captions one level at a time, e.g. "Scale/dB" finds "Scale" in the menu bar, then "dB"
// in its menu; a first part "popup" searches PopupMenu1 instead. Captions must match exactly, and
// hidden items are found too.
QAction* TOpenGL_Form::MenuAction(const QString& path) const {
  const QStringList parts = path.split('/');
  QList<QAction*> actions = menuBar()->actions();
  if (parts.value(0) == "popup") actions = PopupMenu1->actions();
  QAction* found = nullptr;
  // Skips the "popup" part itself, so "popup" alone returns nullptr.
  for (qsizetype i = parts.value(0) == "popup" ? 1 : 0; i < parts.size(); ++i) {
    found = nullptr;
    for (QAction* action : actions) {
      if (action->text() == parts[i]) {
        found = action;
        break;
      }
    }
    if (found == nullptr) return nullptr;
    // A caption naming a submenu moves the search into it; if it is the last part, the submenu's
    // own action is returned.
    if (found->menu() != nullptr) actions = found->menu()->actions();
  }
  return found;
}

void TOpenGL_Form::CreateBottomPanel() {
  Panel1 = new QWidget(this);
  // M2Click reads this height to shift the view when the panel is hidden.
  Panel1->setFixedHeight(39);
  auto* layout = new QHBoxLayout(Panel1);
  layout->setContentsMargins(4, 0, 4, 0);
  GieCB = new QCheckBox("Pattern", Panel1);
  GieCB->setChecked(true);
  GridCB = new QCheckBox("Ref. grid", Panel1);
  GridCB->setChecked(true);
  SlaceCB = new QCheckBox("Slice", Panel1);
  SlaceCB->setToolTip("all plots");
  // These two only redraw: their state is read while drawing, not stored here.
  for (QCheckBox* box : {GieCB, GridCB}) connect(box, &QCheckBox::clicked, this, [this] { RenderScene(); });
  connect(SlaceCB, &QCheckBox::clicked, this, &TOpenGL_Form::SlaceCBClick);
  layout->addWidget(GieCB);
  layout->addWidget(GridCB);
  layout->addWidget(SlaceCB);
  layout->addStretch(1);
  auto* zoom = new QWidget(Panel1);
  auto* zoom_layout = new QVBoxLayout(zoom);
  zoom_layout->setContentsMargins(0, 0, 0, 0);
  zoom_layout->setSpacing(0);
  Label1 = new QLabel("Zoom", zoom);
  Label1->setAlignment(Qt::AlignCenter);
  ZoomBar = new TTrackBar2(zoom);
  ZoomBar->setRange(0, 50);
  ZoomBar->setTickInterval(5);
  // Set before the signal is connected, so no MastTBChange runs now; 25 is the middle of 0..50,
  // where MastTBChange gives the ZoomScale default 0.9.
  ZoomBar->setValue(25);
  ZoomBar->setFixedWidth(kZoomBarMinWidth);
  connect(ZoomBar, &QSlider::valueChanged, this, &TOpenGL_Form::MastTBChange);
  zoom_layout->addWidget(Label1);
  zoom_layout->addWidget(ZoomBar);
  layout->addWidget(zoom);
  layout->addStretch(1);
  auto* field = new QGroupBox("Field", Panel1);
  auto* field_layout = new QHBoxLayout(field);
  field_layout->setContentsMargins(4, 0, 4, 0);
  VRB = new QRadioButton("V", field);
  HRB = new QRadioButton("H", field);
  TRB = new QRadioButton("Total", field);
  TRB->setChecked(true);
  // The counter is captured by value, so V, H and Total reach VRBClick as 1, 2 and 3.
  int tag = 1;
  for (QRadioButton* button : {VRB, HRB, TRB}) {
    field_layout->addWidget(button);
    connect(button, &QRadioButton::clicked, this, [this, tag] { VRBClick(tag); });
    ++tag;
  }
  layout->addWidget(field);
  D3PrB = new QProgressBar(Panel1);
  D3PrB->setRange(0, 100);
  D3PrB->setFixedWidth(100);
  D3PrB->hide();
  layout->addWidget(D3PrB);
}

void TOpenGL_Form::CreateMinDbPanel() {
  // Parented to the view, so the box floats over the pattern area at (8, 8) rather than in a
  // layout.
  MinDBPan = new QGroupBox("Min of dB scale", view_);
  auto* layout = new QHBoxLayout(MinDBPan);
  MinDBLB = new QLabel("-40 dB", MinDBPan);
  MinDBUp = new QToolButton(MinDBPan);
  MinDBUp->setArrowType(Qt::UpArrow);
  MinDBDown = new QToolButton(MinDBPan);
  MinDBDown->setArrowType(Qt::DownArrow);
  GammaBar = new TTrackBar2(MinDBPan);
  GammaBar->setRange(10, 80);
  GammaBar->setTickInterval(2);
  // Also set before connecting; 30 is Gamma 3.0 under GammaTBChange's rule of one tenth.
  GammaBar->setValue(30);
  auto* ok = new QPushButton("OK", MinDBPan);
  layout->addWidget(MinDBLB);
  layout->addWidget(MinDBUp);
  layout->addWidget(MinDBDown);
  layout->addWidget(GammaBar);
  layout->addWidget(ok);
  connect(MinDBUp, &QToolButton::clicked, this, [this] { MinDBUDChangingEx(true); });
  connect(MinDBDown, &QToolButton::clicked, this, [this] { MinDBUDChangingEx(false); });
  connect(GammaBar, &QSlider::valueChanged, this, &TOpenGL_Form::GammaTBChange);
  // OK only hides the box: each change has already been applied when made.
  connect(ok, &QPushButton::clicked, MinDBPan, &QWidget::hide);
  MinDBPan->adjustSize();
  MinDBPan->move(8, 8);
  MinDBPan->hide();
}

// Ticks and enables the items by the state read from the settings file.
void TOpenGL_Form::ApplyMenuStates() {
  AntennaItem->setChecked(AntennaVisible);
  ViewAntennaItem->setChecked(AntennaVisible);
  AntennaPositionMenu->setEnabled(AntennaVisible);
  for (std::size_t i = 0; i < WidthItems.size(); ++i)
    WidthItems[i]->setChecked(static_cast<int>(i) + 1 == AntennaLineWidth);
  HorizontalItems[0]->setChecked(!CentreHorizontally);
  HorizontalItems[1]->setChecked(CentreHorizontally);
  VerticalItems[0]->setChecked(!CentreVertically);
  VerticalItems[1]->setChecked(CentreVertically);
  // The clamps keep values read from the settings file inside the arrays; a line width outside
  // 1..5 leaves no width ticked.
  ScaleItems[static_cast<std::size_t>(std::clamp(ScaleKind, 0, 2))]->setChecked(true);
  SetMinDbItem->setEnabled(ScaleKind == kScaleDb);
  SurfaceItems[static_cast<std::size_t>(std::clamp(SurfaceKind, 0, 1))]->setChecked(true);
  GridCB->setEnabled(SurfaceKind == 0);
  ColouringItems[static_cast<std::size_t>(std::clamp(SurfaceColouring, 0, 2))]->setChecked(true);
  GradientItem->setEnabled(SurfaceColouring == kColouringMonochromeGradient);
  // Signals are blocked so setting the bar does not call GammaTBChange and rebuild the surface
  // during setup.
  GammaBar->blockSignals(true);
  GammaBar->setValue(static_cast<int>(std::lround(Gamma * 10.0)));
  GammaBar->blockSignals(false);
}

void TOpenGL_Form::MastTBChange() {
  // The bar's middle gives 0.9 and each step away multiplies by 1.028: value 50 gives 0.9 ×
  // 1.028^25 ≈ 1.80, value 0 about 0.45.
  ZoomScale = 0.9 * std::pow(1.028, ZoomBar->value() - ZoomBar->maximum() / 2);
  RenderScene();
}

void TOpenGL_Form::GammaTBChange() {
  // The bar's 10..80 becomes Gamma 1.0..8.0.
  Gamma = 0.1 * GammaBar->value();
  RebuildGridAndSurface();
  RenderScene();
}

void TOpenGL_Form::VRBClick(int tag) {
  FieldComponent = tag;
  RebuildGridAndSurface();
  // The slices are built from the field shown, so they are rebuilt like the surface, inside
  // view_->WithContext like the other list builds in this file.
  view_->WithContext([this] { BuildSlices(SliceRow, SliceColumn); });
  RenderScene();
}

void TOpenGL_Form::Sc1Click(int tag) {
  ScaleKind = tag - 1;
  SetMinDbItem->setEnabled(ScaleKind == kScaleDb);
  // The min-dB box belongs to the dB scale only, so it goes when another scale is chosen.
  if (ScaleKind != kScaleDb) MinDBPan->hide();
  RebuildAll();
  RenderScene();
}

// One box serves two purposes: the min-dB arrows, or, with gradient, the gamma bar alone;
// adjustSize fits it to the controls left visible.
void TOpenGL_Form::SetmindBClick(bool gradient) {
  MinDBPan->setTitle(gradient ? "Gradient" : "Min of dB scale");
  MinDBLB->setText(QString::asprintf("%.0f dB", MinDb));
  MinDBLB->setVisible(!gradient);
  MinDBUp->setVisible(!gradient);
  MinDBDown->setVisible(!gradient);
  GammaBar->setVisible(gradient);
  MinDBPan->adjustSize();
  MinDBPan->show();
  MinDBPan->raise();
}

void TOpenGL_Form::MinDBUDChangingEx(bool up) {
  // The arrows do nothing on another scale.
  if (ScaleKind != kScaleDb) return;
  // The step depends on where MinDb stands: from −40 up gives −30, from −20 up −15, from −10 up
  // −9; down, −10 gives −15 and −20 gives −30.
  if (up)
    MinDb += MinDb >= -10.0 ? 1.0 : (MinDb >= -20.0 ? 5.0 : 10.0);
  else
    MinDb -= MinDb > -10.0 ? 1.0 : (MinDb > -20.0 ? 5.0 : 10.0);
  // From −1 a step up gives 0, which the clamp returns to −1; −100 is the floor.
  MinDb = std::clamp(MinDb, -100.0, -1.0);
  RebuildGridAndSurface();
  view_->WithContext([this] { BuildSlices(SliceRow, SliceColumn); });
  RenderScene();
  MinDBLB->setText(QString::asprintf("%.0f dB", MinDb));
}

void TOpenGL_Form::Vg0Click(int tag) {
  SurfaceKind = tag;
  // The tick is set here too, so that calls not coming from the menu keep it matching SurfaceKind.
  SurfaceItems[static_cast<std::size_t>(tag)]->setChecked(true);
  // The reference-grid box is usable only with the pattern surface (tag 0).
  GridCB->setEnabled(tag == 0);
  view_->WithContext([this] { BuildPatternSurface(); });
  RenderScene();
}

void TOpenGL_Form::Vcl0Click(int tag) {
  SurfaceColouring = tag - 1;
  GradientItem->setEnabled(SurfaceColouring == kColouringMonochromeGradient);
  view_->WithContext([this] { BuildPatternSurface(); });
  RenderScene();
}

void TOpenGL_Form::Col1Click(int tag) {
  // Index 0 is never used: the tags run from 1, and the check below refuses any other.
  std::uint32_t* const targets[] = {nullptr, &PCrd,  &ColDr, &BGCrd, &SPCrd, &AtCrd,
                                    &CrdR,   &Crd3R, &CursR, &ColX,  &ColY,  &ColZ};
  if (tag < 1 || tag > 11) return;
  std::uint32_t& target = *targets[tag];
  const QColor chosen = QColorDialog::getColor(ColourFromWin(target), this);
  // A cancelled dialog gives an invalid colour, and the stored one is kept.
  if (!chosen.isValid()) return;
  target = WinFromColour(chosen);
  // The colour may be used in any list, so all are rebuilt.
  RebuildAll();
  RenderScene();
}

void TOpenGL_Form::M2Click() {
  // With the slice panel shown, PanX moves by half its width scaled by 2.8 over the window width,
  // e.g. 200 of 800 pixels gives 0.35; PanY moves only when the bottom panel is hidden.
  PanX = SliceGB->isVisible() ? SliceGB->width() * 0.5 * 2.8 / std::max(width(), 1) : 0.0;
  PanY = Panel1->isVisible() ? 0.0 : -(Panel1->height() * 0.5 * 2.5 / std::max(height(), 1));
  RenderScene();
}

void TOpenGL_Form::M3Click(bool checked) {
  AntennaItem->setChecked(checked);
  ViewAntennaItem->setChecked(checked);
  AntennaPositionMenu->setEnabled(checked);
  AntennaVisible = checked;
  RenderScene();
}

void TOpenGL_Form::M4Click(QAction* clicked) {
  // Every click flips the centring, also on the item already ticked.
  CentreHorizontally = !CentreHorizontally;
  HorizontalItems[0]->setChecked(!CentreHorizontally);
  HorizontalItems[1]->setChecked(CentreHorizontally);
  // Qt has already toggled the clicked item's tick before this runs; this sets it again from the
  // new state. The popup's item is not checkable and is left alone.
  if (clicked->isCheckable())
    clicked->setChecked(clicked == HorizontalItems[1] ? CentreHorizontally : !CentreHorizontally);
  view_->WithContext([this] { BuildAntennaList(); });
  RenderScene();
}

// The item clicked makes no difference: every click flips the vertical placement.
void TOpenGL_Form::M5Click(QAction*) {
  CentreVertically = !CentreVertically;
  VerticalItems[0]->setChecked(!CentreVertically);
  VerticalItems[1]->setChecked(CentreVertically);
  view_->WithContext([this] { BuildAntennaList(); });
  RenderScene();
}

void TOpenGL_Form::x1Click(int tag) {
  // Only a redraw follows: no list is rebuilt for a new width.
  AntennaLineWidth = tag;
  for (std::size_t i = 0; i < WidthItems.size(); ++i) WidthItems[i]->setChecked(static_cast<int>(i) + 1 == tag);
  RenderScene();
}

void TOpenGL_Form::F4Click() {
  // Returns at once when EngineCommandRefused says so, before any dialog opens.
  if (EngineCommandRefused()) return;
  const QString name = QFileDialog::getOpenFileName(this, QString(), QString(), "*.bmp (*.bmp *.BMP)");
  if (name.isEmpty()) return;
  const QImage picture(name);
  // Column 4 must exist, and a second row is needed, or the ramp below would be empty.
  if (picture.isNull() || picture.width() <= 4 || picture.height() < 2) {
    QMessageBox::warning(this, "Info", QString("The colour picture %1 cannot be read.").arg(name));
    return;
  }
  // From the bottom row upwards, the top row left out, at x = 4.
  std::vector<GlColour> ramp;
  // A picture 10 rows high gives 9 colours, the bottom row first.
  for (int y = picture.height() - 1; y >= 1; --y) {
    const QColor c = picture.pixelColor(4, y);
    ramp.push_back({c.redF(), c.greenF(), c.blueF()});
  }
  GradientColours_ = std::move(ramp);
  RebuildAll();
  RenderScene();
}

void TOpenGL_Form::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

void TOpenGL_Form::FormResize() {
  // Integer arithmetic: a window 600 wide gives 130 × 600 / 512 = 152 pixels, and 1024 wide or
  // more gives 260.
  ZoomBar->setFixedWidth(std::clamp(kZoomBarMinWidth * width() / 512, kZoomBarMinWidth, 2 * kZoomBarMinWidth));
  // A drag that was going on is dropped, so the next mouse move does not continue it.
  Rotating = false;
  Panning = false;
  RenderScene();
}

}  // namespace vorlix
