// The 2-D far-field window's controls: the bottom panel, the range arrows and the menus,
// with their handlers.
#include <QActionGroup>
#include <QButtonGroup>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/gui/win_colour.h"
#include "views/far_field_2d_window.h"

namespace vorlix {
namespace {

// Fixed height of the bottom control row.
constexpr int kPanelHeight = 45;

// A panel of the bottom row whose controls stand one above the other.
QVBoxLayout* AddColumnPanel(QWidget* parent, QHBoxLayout* row) {
  // The panel is owned by the parent; callers add their controls to the returned column.
  auto* panel = new QWidget(parent);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(2, 0, 2, 0);
  column->setSpacing(0);
  row->addWidget(panel);
  return column;
}

}  // namespace

// Two auto-repeating arrow buttons, one above the other. Holding one emits Stepped again and
// again, true for up and false for down. 17 x 32 is the two 17 x 16 buttons with no spacing.
RangeArrows::RangeArrows(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (bool up : {true, false}) {
    auto* button = new QToolButton(this);
    button->setObjectName(up ? "Up" : "Down");
    button->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    button->setFixedSize(17, 16);
    button->setAutoRepeat(true);
    connect(button, &QToolButton::clicked, this, [this, up] { emit Stepped(up); });
    layout->addWidget(button);
  }
  setFixedSize(17, 32);
}

void TFFmField::CreateControls() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  DrImg = new PlotPicture(central);
  // A stretch factor of 1 lets the picture take all the height the panel leaves.
  column->addWidget(DrImg, 1);
  connect(DrImg, &PlotPicture::MouseDown, this, &TFFmField::DrImgMouseDown);
  connect(DrImg, &PlotPicture::MouseMove, this, &TFFmField::DrImgMouseMove);
  connect(DrImg, &PlotPicture::MouseUp, this, &TFFmField::DrImgMouseUp);

  // As children of the picture, the arrows float over it. They stay hidden until a scale other
  // than ARRL is chosen.
  HMaxUD = new RangeArrows(DrImg);
  HMaxUD->setObjectName("HMaxUD");
  HMinUD = new RangeArrows(DrImg);
  HMinUD->setObjectName("HMinUD");
  HMaxUD->hide();
  HMinUD->hide();
  connect(HMaxUD, &RangeArrows::Stepped, this, &TFFmField::HMaxUDChangingEx);
  connect(HMinUD, &RangeArrows::Stepped, this, &TFFmField::HMinUDChangingEx);

  // Over the plot's top left corner, as the small picture marks its corner.
  RunMark = new QLabel(kPreviousPatternMark, DrImg);
  RunMark->setObjectName("RunMark");
  QPalette red = RunMark->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  RunMark->setPalette(red);
  RunMark->move(6, 3);
  RunMark->adjustSize();
  RunMark->hide();

  auto* panel1 = new QWidget(central);
  panel1->setObjectName("Panel1");
  panel1->setFixedHeight(kPanelHeight);
  auto* row = new QHBoxLayout(panel1);
  row->setContentsMargins(4, 0, 4, 2);
  // The leading stretch pushes the panels to the right end of the row.
  row->addStretch(1);

  QVBoxLayout* forms = AddColumnPanel(panel1, row);  // Panel2
  PolarRB = new QRadioButton("Polar");
  PolarRB->setObjectName("PolarRB");
  PolarRB->setChecked(true);
  LinRB = new QRadioButton("Decart");
  LinRB->setObjectName("LinRB");
  forms->addWidget(PolarRB);
  forms->addWidget(LinRB);
  // PolarRBClick subtracts one from the tag, so Polar gives form 0 and Decart gives 1.
  connect(PolarRB, &QRadioButton::clicked, this, [this] { PolarRBClick(1); });
  connect(LinRB, &QRadioButton::clicked, this, [this] { PolarRBClick(2); });

  QVBoxLayout* cuts = AddColumnPanel(panel1, row);  // Panel4
  // Created without a parent; adding them to the column layout gives them the panel as parent.
  AzimCB = new CutCheckBox("Azimuth", nullptr);
  AzimCB->setObjectName("AzimCB");
  ElevCB = new CutCheckBox("Elevation", nullptr);
  ElevCB->setObjectName("ElevCB");
  for (CutCheckBox* box : {AzimCB, ElevCB}) {
    box->setChecked(true);
    cuts->addWidget(box);
    // A press runs AzimCBClick with its mouse button, and a left click runs it again after the box
    // has toggled.
    connect(box, &CutCheckBox::Pressed, this, [this, box](Qt::MouseButton button) { AzimCBMouseDown(box, button); });
    connect(box, &QCheckBox::clicked, this, [this, box] { AzimCBClick(box); });
  }
  // Only the elevation box ends the right-click mode on release.
  ElevCB->installEventFilter(this);

  WaveSel = new QGroupBox("Field(s)", panel1);
  WaveSel->setObjectName("WaveSel");
  auto* waves = new QHBoxLayout(WaveSel);
  waves->setContentsMargins(4, 0, 4, 0);
  // Button ids 0 to 3 follow the items, and the id reaches WaveSelClick as the field selection.
  // The button whose index equals kFieldTotal starts checked.
  wave_buttons_ = new QButtonGroup(WaveSel);
  const char* items[] = {"V", "H", "All", "V+H"};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QRadioButton(items[i], WaveSel);
    button->setChecked(i == TDrawGraph::kFieldTotal);
    wave_buttons_->addButton(button, i);
    waves->addWidget(button);
  }
  connect(wave_buttons_, &QButtonGroup::idClicked, this, &TFFmField::WaveSelClick);
  row->addWidget(WaveSel);

  column->addWidget(panel1);
  setCentralWidget(central);
}

// Builds an exclusive group of checkable actions, each holding its tag as data and passing that
// tag to the handler. The init-capture copies the tag, because C++17 cannot capture a structured
// binding directly.
QActionGroup* TFFmField::AddRadioItems(QMenu* menu, const std::vector<std::pair<const char*, int>>& items,
                                       const std::function<void(int)>& handler) {
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  for (const auto& [caption, tag] : items) {
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    action->setData(tag);
    group->addAction(action);
    connect(action, &QAction::triggered, this, [handler, tag = tag] { handler(tag); });
  }
  return group;
}

// Ticks the action whose data equals the tag and unticks the rest; a tag not in the group leaves
// none ticked. No handler runs.
void TFFmField::TickItem(QActionGroup* group, int tag) {
  for (QAction* action : group->actions()) action->setChecked(action->data().toInt() == tag);
}

void TFFmField::CreateMenus() {
  QMenuBar* bar = menuBar();
  QMenu* view = bar->addMenu("View");
  Sowdata1 = view->addAction("Show data");
  Sowdata1->setCheckable(true);
  Sowdata1->setChecked(true);
  connect(Sowdata1, &QAction::triggered, this, [this] { Sowdata1Click(); });

  QMenu* lines = bar->addMenu("Lines");
  QMenu* style = lines->addMenu("Style of the grid lines");
  // Tags 1, 3 and 4 become grid styles 0, 2 and 3 in Solid1Click, which subtracts one.
  grid_items_ = AddRadioItems(style, {{"Sollid", 1}, {"Dot", 3}, {"Pixels", 4}}, [this](int tag) { Solid1Click(tag); });
  TickItem(grid_items_, 4);
  QMenu* widths = lines->addMenu("Width of the trace lines");
  // Each width submenu gets three consecutive tags: 1 to 3 for the total field, 4 to 6 for
  // horizontal and 7 to 9 for vertical. T1pxClick maps each back to 1 to 3 pixels.
  const auto widthItems = [&](const char* caption, int firstTag) {
    return AddRadioItems(widths->addMenu(caption), {{"1 px", firstTag}, {"2 px", firstTag + 1}, {"3 px", firstTag + 2}},
                         [this](int tag) { T1pxClick(tag); });
  };
  total_width_items_ = widthItems("Total  Field", 1);
  h_width_items_ = widthItems("Horizontal polarization", 4);
  v_width_items_ = widthItems("Vertical polarization", 7);
  TickItem(total_width_items_, 2);
  TickItem(h_width_items_, 4);
  TickItem(v_width_items_, 7);

  QMenu* scale = bar->addMenu("Scale");
  // Tags 3, 2 and 1 become scale indices 2, 1 and 0, both in Sc1Click and in ScaleFromMenu.
  scale_items_ = AddRadioItems(scale, {{"ARRL", 3}, {"dB", 2}, {"Linear", 1}}, [this](int tag) { Sc1Click(tag); });
  TickItem(scale_items_, 3);

  QMenu* colours = bar->addMenu("Colors");
  const auto colourItem = [&](QMenu* menu, const char* caption, int tag) {
    QAction* action = menu->addAction(caption);
    action->setData(tag);
    connect(action, &QAction::triggered, this, [this, tag] { Col1Click(tag); });
  };
  // Tags 1 to 7 index the colour array in Col1Click, in this order.
  colourItem(colours, "Background", 1);
  colourItem(colours, "Grid", 2);
  colourItem(colours, "-3dB ARRL", 3);
  colourItem(colours, "Cursor", 4);
  colours->addSeparator();
  QMenu* trace = colours->addMenu("Trace");
  colourItem(trace, "Total Field", 5);
  colourItem(trace, "Horisontal polarisation", 6);
  colourItem(trace, "Vertical polarisation", 7);

  QMenu* font = bar->addMenu("Font");
  connect(font->addAction("Font"), &QAction::triggered, this, [this] { ToolButton10Click(); });
}

int TFFmField::ScaleFromMenu() const {
  const QAction* checked = scale_items_->checkedAction();
  // If no scale item is ticked, the stored index stays.
  return checked != nullptr ? checked->data().toInt() - 1 : ScaleIndex;
}

bool TFFmField::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed; it still goes on to the box.
  if (watched == ElevCB && event->type() == QEvent::MouseButtonRelease) ElevCBMouseUp();
  return QMainWindow::eventFilter(watched, event);
}

// ---- bottom panel ----

void TFFmField::PolarRBClick(int tag) {
  ScaleIndex = ScaleFromMenu();
  PlotForm = tag - 1;
  if (TheDrawGraph) TheDrawGraph->PlotForm = PlotForm;
  // Cartesian shows one cut, so if both boxes are ticked AzimCBClick keeps only azimuth, and it
  // redraws as well.
  if (PlotForm == TDrawGraph::kCartesian && AzimCB->isChecked() && ElevCB->isChecked()) {
    AzimCBClick(AzimCB);
  } else {
    UpdatePlot();
  }
}

void TFFmField::AzimCBMouseDown(QCheckBox* box, Qt::MouseButton button) {
  RightClickMode = button == Qt::RightButton;
  AzimCBClick(box);
}

void TFFmField::ElevCBMouseUp() { RightClickMode = false; }

void TFFmField::AzimCBClick(QCheckBox* box) {
  // Cartesian form, or a right-button press, turns the boxes into a single choice.
  if (PlotForm == TDrawGraph::kCartesian || RightClickMode) {
    // A choice of one: the clicked box ticked, the other not.
    QCheckBox* other = box == AzimCB ? static_cast<QCheckBox*>(ElevCB) : static_cast<QCheckBox*>(AzimCB);
    box->setChecked(true);
    other->setChecked(false);
  }
  // Unticking both boxes gives PlotKind 0.
  PlotKind =
      (AzimCB->isChecked() ? TDrawGraph::kPlotAzimuth : 0) + (ElevCB->isChecked() ? TDrawGraph::kPlotElevation : 0);
  if (TheDrawGraph) TheDrawGraph->PlotKind = PlotKind;
  ScaleIndex = ScaleFromMenu();
  UpdatePlot();
}

void TFFmField::WaveSelClick(int item) {
  // The selection is kept even when there is no graph yet.
  FieldSel = item;
  if (!TheDrawGraph) return;
  TheDrawGraph->FieldSel = FieldSel;
  UpdatePlot();
  if (has_run_) RedrawCursor();
}

// ---- menus ----

void TFFmField::Sc1Click(int tag) {
  ScaleIndex = tag - 1;
  if (!TheDrawGraph) return;
  TheDrawGraph->Scale = ScaleIndex;
  // Only the linear and dB scales have an adjustable range, so the arrows show just for them.
  const bool ranged = ScaleIndex != TDrawGraph::kArrl;
  HMaxUD->setVisible(ranged);
  HMinUD->setVisible(ranged);
  UpdatePlot();
  if (has_run_) RedrawCursor();
}

void TFFmField::Solid1Click(int tag) {
  if (!TheDrawGraph) return;
  TheDrawGraph->GridStyle = tag - 1;
  UpdatePlot();
}

void TFFmField::T1pxClick(int tag) {
  if (!TheDrawGraph) return;
  if (tag >= 1 && tag <= 3) TheDrawGraph->TWidth = tag;
  if (tag >= 4 && tag <= 6) TheDrawGraph->HWidth = tag - 3;
  if (tag >= 7 && tag <= 9) TheDrawGraph->VWidth = tag - 6;
  UpdatePlot();
}

void TFFmField::Col1Click(int tag) {
  if (!TheDrawGraph) return;
  TDrawGraph& g = *TheDrawGraph;
  // The array order matches colour tags 1 to 7.
  WinColour* const colours[] = {&g.BgColor,  &g.GridColor, &g.dB3Color, &g.McrColor,
                                &g.TotColor, &g.HorColor,  &g.VrtColor};
  if (tag < 1 || tag > 7) return;
  WinColour& colour = *colours[tag - 1];
  QColorDialog dialog(ColourFromWin(colour), this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  // The modal dialog runs its own event loop, so the graph is checked again once it returns.
  if (dialog.exec() != QDialog::Accepted || !TheDrawGraph) return;
  const WinColour chosen = WinFromColour(dialog.selectedColor());
  // The -3 dB ring follows the grid while it has the grid's colour.
  if (tag == 2 && g.dB3Color == g.GridColor) g.dB3Color = chosen;
  colour = chosen;
  UpdatePlot();
}

void TFFmField::ToolButton10Click() {
  if (!TheDrawGraph) return;
  QFontDialog dialog(plot_font_, this);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  // The platform's font dialog has no colour of its own: a button beside OK chooses it.
  QColor colour = ColourFromWin(TheDrawGraph->FontColor);
  // If the dialog has no button box, no colour button is added and the font colour stays as it
  // was.
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    QPushButton* button = buttons->addButton("Color...", QDialogButtonBox::ActionRole);
    button->setObjectName("FontColourButton");
    // The lambda holds the dialog and the colour by reference; both outlive it, since exec() below
    // returns before they go out of scope.
    connect(button, &QPushButton::clicked, &dialog, [&dialog, &colour] {
      QColorDialog chooser(colour, &dialog);
      chooser.setOption(QColorDialog::DontUseNativeDialog);
      if (chooser.exec() == QDialog::Accepted) colour = chooser.selectedColor();
    });
  }
  if (dialog.exec() != QDialog::Accepted || !TheDrawGraph) return;
  plot_font_ = dialog.selectedFont();
  TheDrawGraph->FontColor = WinFromColour(colour);
  // A resize pass follows instead of a plain redraw, because the layout margins are measured from
  // text.
  FormResize();
}

void TFFmField::Sowdata1Click() {
  // The information block follows the menu item's tick.
  ShowInfo = Sowdata1->isChecked();
  UpdatePlot();
}

}  // namespace vorlix
