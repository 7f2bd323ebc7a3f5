// The near-field window's controls and menus, and the handlers of the bottom panel.
#include <QActionGroup>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "model/results/near_field_data.h"
#include "platform/gui/message_boxes.h"
#include "platform/gui/number_drop_down.h"
#include "platform/gui/numeric_edit.h"
#include "platform/gui/track_bar2.h"
#include "platform/gui/win_colour.h"
#include "views/far_field_2d_window.h"
#include "views/near_field_draw.h"
#include "views/near_field_window.h"

namespace vorlix {
namespace {

// Indexed by tag - 1, with tag = column * 3 + axis + 1. The order is therefore the three starts X,
// Y, Z, then the three stops, then the three step counts.
constexpr const char* kBoxNames[9] = {"StartXEd", "StartYEd", "StartZEd", "StopXEd", "StopYEd",
                                      "StopZEd",  "StepsXEd", "StepsYEd", "StepsZEd"};

}  // namespace

// Builds a grid of nine number boxes, each with its arrows, plus the power box and the OK button.
// The panel is returned hidden and is placed by CreateControls.
QFrame* TNrFieldForm::CreateCoordinatesPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName("SetCoordPan");
  panel->setFrameShape(QFrame::Panel);
  panel->setAutoFillBackground(true);
  auto* grid = new QGridLayout(panel);
  const char* heads[] = {"Start (m)", "Stop (m)", "Steps"};
  for (int column = 0; column < 3; ++column) grid->addWidget(new QLabel(heads[column], panel), 0, 2 * column + 1);
  const char* axes[] = {"X", "Y", "Z"};
  for (int axis = 0; axis < 3; ++axis) {
    grid->addWidget(new QLabel(axes[axis], panel), axis + 1, 0);
    for (int column = 0; column < 3; ++column) {
      // Example: the Y stop box is column 1, axis 1, so tag = 5 and its name is "StopYEd".
      const int tag = column * 3 + axis + 1;
      // Start and stop: a signed decimal; the steps: a whole number. An edit with a key the box
      // refused gives way to the value before it when it ends, never to another number.
      auto* box = new NumericEdit(column < 2 ? NumericEdit::Keys::Signed : NumericEdit::Keys::Digits, panel);
      box->setObjectName(kBoxNames[tag - 1]);
      box->setFixedWidth(70);
      // The form's event filter sees each box's events before the box itself does.
      box->installEventFilter(this);
      box->SetRestoresValueInUse(true);
      grid_boxes_[tag - 1] = box;
      // textChanged also fires on setText, so programmatic updates of a box reach StartXEdChange
      // too.
      connect(box, &QLineEdit::textChanged, this, [this, tag] { StartXEdChange(tag); });
      auto* arrows = new RangeArrows(panel);
      // The arrows' name follows the box's name, with "Ed" replaced by "UD": "StartXEd" becomes
      // "StartXUD".
      arrows->setObjectName(QString(kBoxNames[tag - 1]).replace("Ed", "UD"));
      // Arrows beside start and stop boxes step through StartXUDChangingEx. Arrows beside the step
      // counts step through StepsXUDChangingEx.
      if (column < 2)
        connect(arrows, &RangeArrows::Stepped, this, [this, tag](bool up) { StartXUDChangingEx(tag, up); });
      else
        connect(arrows, &RangeArrows::Stepped, this, [this, tag](bool up) { StepsXUDChangingEx(tag, up); });
      // Tag 9 is the Z steps box. It and its arrows stay disabled, so the Z point count is never
      // edited here.
      if (tag == 9) box->setEnabled(false), arrows->setEnabled(false);
      grid->addWidget(box, axis + 1, 2 * column + 1);
      grid->addWidget(arrows, axis + 1, 2 * column + 2);
    }
  }
  grid->addWidget(new QLabel("P", panel), 4, 0);
  PowerCB = new QComboBox(panel);
  PowerCB->setObjectName("PowerCB");
  // The power box accepts typed values as well as the listed wattages.
  PowerCB->setEditable(true);
  KeepTypedText(PowerCB);
  PowerCB->addItems({"1", "5", "10", "50", "100", "500", "1000"});
  grid->addWidget(PowerCB, 4, 1);
  grid->addWidget(new QLabel("Wtt", panel), 4, 2);
  OkSetBtn = new QPushButton("OK", panel);
  OkSetBtn->setObjectName("OkSetBtn");
  connect(OkSetBtn, &QPushButton::clicked, this, &TNrFieldForm::OkSetBtnClick);
  // The OK button spans the two columns to the right of the stop arrows.
  grid->addWidget(OkSetBtn, 4, 5, 1, 2);
  panel->adjustSize();
  panel->hide();
  return panel;
}

QWidget* TNrFieldForm::CreateBottomPanel(QWidget* parent) {
  auto* bottom = new QWidget(parent);
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(4, 2, 4, 2);
  CalcBtn = new QPushButton("Calculate", bottom);
  CalcBtn->setObjectName("CalcBtn");
  connect(CalcBtn, &QPushButton::clicked, this, &TNrFieldForm::CalcBtnClick);
  row->addWidget(CalcBtn);

  // BedinPan groups the field choice, the zoom bar and the slice controls. It takes the row's
  // spare width.
  BedinPan = new QWidget(bottom);
  BedinPan->setObjectName("BedinPan");
  auto* panel = new QHBoxLayout(BedinPan);
  panel->setContentsMargins(0, 0, 0, 0);
  FielRG = new QGroupBox("Field", BedinPan);
  FielRG->setObjectName("FielRG");
  auto* field = new QVBoxLayout(FielRG);
  electric_button_ = new QRadioButton("Electric.", FielRG);
  magnetic_button_ = new QRadioButton("Magnetic.", FielRG);
  // Electric is the starting field. The button group makes the two choices exclusive.
  electric_button_->setChecked(true);
  auto* field_group = new QButtonGroup(FielRG);
  for (QRadioButton* button : {electric_button_, magnetic_button_}) {
    field_group->addButton(button);
    field->addWidget(button);
  }
  // buttonClicked fires only on user clicks, not on setChecked, so code that sets a button does
  // not run FielRGClick.
  connect(field_group, &QButtonGroup::buttonClicked, this, [this] { FielRGClick(); });
  panel->addWidget(FielRG);

  auto* zoom = new QVBoxLayout;
  zoom->addWidget(new QLabel("Zoom", BedinPan), 0, Qt::AlignHCenter);
  MastTB = new TTrackBar2(BedinPan);
  MastTB->setObjectName("MastTB");
  MastTB->setRange(0, 100);
  MastTB->setTickInterval(10);
  // The middle position 50 gives zoom 1 in MastTBChange.
  MastTB->setValue(50);
  MastTB->setFixedWidth(105);
  connect(MastTB, &QSlider::valueChanged, this, &TNrFieldForm::MastTBChange);
  zoom->addWidget(MastTB, 0, Qt::AlignHCenter);
  panel->addLayout(zoom, 1);

  auto* slices = new QGridLayout;
  SliceCB = new QCheckBox("Slice", BedinPan);
  SliceCB->setObjectName("SliceCB");
  SliceCB->setEnabled(false);
  SliceXRB = new QRadioButton("X", BedinPan);
  SliceXRB->setObjectName("SliceXRB");
  SliceXRB->setChecked(true);
  SliceYRB = new QRadioButton("Y", BedinPan);
  SliceYRB->setObjectName("SliceYRB");
  // All three buttons share one handler, so switching between X and Y also refits the slice boxes
  // and the layout.
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{SliceCB, SliceXRB, SliceYRB})
    connect(button, &QAbstractButton::clicked, this, &TNrFieldForm::SliceCBClick);
  SliceXEd = new QSpinBox(BedinPan);
  SliceXEd->setObjectName("SliceXEd");
  SliceYEd = new QSpinBox(BedinPan);
  SliceYEd->setObjectName("SliceYEd");
  for (QSpinBox* box : {SliceXEd, SliceYEd}) {
    box->setRange(0, 0);  // no rows before an array is shown
    // Either spin box, X or Y, runs the same handler.
    connect(box, &QSpinBox::valueChanged, this, &TNrFieldForm::SliceXEdChange);
  }
  // The Z slice box is shown disabled and is kept in no member, since the grid shows a single Z
  // layer.
  auto* slice_z = new QSpinBox(BedinPan);
  slice_z->setObjectName("SliceZEd");
  slice_z->setEnabled(false);
  slices->addWidget(SliceCB, 0, 0);
  slices->addWidget(SliceXRB, 0, 1);
  slices->addWidget(SliceXEd, 0, 2);
  slices->addWidget(SliceYRB, 1, 1);
  slices->addWidget(SliceYEd, 1, 2);
  slices->addWidget(new QLabel("Slice Z", BedinPan), 2, 1);
  slices->addWidget(slice_z, 2, 2);
  panel->addLayout(slices);
  row->addWidget(BedinPan, 1);

  PB = new QProgressBar(bottom);
  PB->setObjectName("PB");
  PB->setRange(0, 100);
  PB->hide();
  row->addWidget(PB);
  return bottom;
}

// The chart picture and the GL view occupy the same grid cell, with the picture hidden at first.
void TNrFieldForm::CreateControls() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The chart picture and the 3-D view share one place; the coordinates panel floats over both.
  auto* picture_place = new QWidget(central);
  auto* stack = new QGridLayout(picture_place);
  stack->setContentsMargins(0, 0, 0, 0);
  Img = new NearFieldPicture(picture_place);
  Img->setObjectName("Img");
  Img->hide();
  // The GL view pulls its data through this callback each time it builds its lists, rather than
  // being handed a copy.
  NFDraw = new TNFDRAW([this] { return SceneInput(); }, picture_place);
  connect(NFDraw, &GlWidgetBase::ContextFailed, this, &TNrFieldForm::ContextFailed);
  stack->addWidget(Img, 0, 0);
  stack->addWidget(NFDraw, 0, 0);
  column->addWidget(picture_place, 1);
  column->addWidget(CreateBottomPanel(central));
  // The panel is created after the views and outside any layout, so moving and raising it places
  // it above both.
  SetCoordPan = CreateCoordinatesPanel(picture_place);
  SetCoordPan->move(8, 8);
  SetCoordPan->raise();
  setCentralWidget(central);
}

void TNrFieldForm::CreateMenus() {
  QMenu* file = menuBar()->addMenu("File");
  connect(file->addAction("Open"), &QAction::triggered, this, &TNrFieldForm::Open1Click);
  file->addAction("Save")->setEnabled(false);  // the window writes no file: tables come from the main window
  file->addSeparator();
  connect(file->addAction("Close"), &QAction::triggered, this, &QWidget::close);

  QMenu* view = menuBar()->addMenu("View");
  view_items_ = new QActionGroup(this);
  // Items are tagged 1 to 3 and made exclusive by the action group. Vp1Click turns the tag into
  // view mode tag - 1.
  for (const auto& [text, tag] : {std::pair{"3D pattern", 1}, std::pair{"2D pattern", 2}, std::pair{"Grid", 3}}) {
    QAction* item = view->addAction(text);
    item->setCheckable(true);
    item->setChecked(tag == 1);
    item->setData(tag);
    view_items_->addAction(item);
    connect(item, &QAction::triggered, this, [this, tag = tag] { Vp1Click(tag); });
  }
  // "Cordinate" toggles settings_.Grid3D, which applies the coordinate frame in the 3-D view.
  Vg1 = view->addAction("Cordinate");
  Vg1->setCheckable(true);
  Vg1->setChecked(true);
  connect(Vg1, &QAction::triggered, this, &TNrFieldForm::Vg1Click);

  QMenu* set = menuBar()->addMenu("Set");
  Set1 = set->addAction("Set of the coordinates");
  connect(Set1, &QAction::triggered, this, &TNrFieldForm::Set1Click);
  Set2 = set->addAction("Nomalized/Auto");
  Set2->setCheckable(true);
  connect(Set2, &QAction::triggered, this, &TNrFieldForm::Set2Click);

  QMenu* colours = menuBar()->addMenu("Colors");
  // Col1Click tags are: 1 for the background, 2 for the 3-D coordinates, 10 for the X slice and 11
  // for the Y slice.
  connect(colours->addAction("Background"), &QAction::triggered, this, [this] { Col1Click(1); });
  QMenu* slices = colours->addMenu("Slices");
  connect(slices->addAction("X"), &QAction::triggered, this, [this] { Col1Click(10); });
  connect(slices->addAction("Y"), &QAction::triggered, this, [this] { Col1Click(11); });
  connect(colours->addAction("3D-Coordinate"), &QAction::triggered, this, [this] { Col1Click(2); });
  QMenu* help = menuBar()->addMenu("Help");  // no pages of its own: kept for the menu's shape
  help->menuAction()->setObjectName("Help");
  help->menuAction()->setEnabled(false);
}

// Example: choosing Magnetic before it is computed clears the shown field and enables Calculate.
// Choosing it after it is computed shows it and disables Calculate.
void TNrFieldForm::FielRGClick() {
  NearFieldViewData& data = data_;
  const bool magnetic = magnetic_button_->isChecked();
  const bool computed = (magnetic ? data.Magnetic : data.Electric).has_value();
  if (computed)
    data.Shown = magnetic ? NearFieldShown::Magnetic : NearFieldShown::Electric;
  else if (data.Shown != NearFieldShown::Table)
    data.Shown = NearFieldShown::None;
  CalcBtn->setEnabled(!computed);
  ShowDisplayed();
  RedrawField();
}

void TNrFieldForm::SliceCBClick() {
  slice_mode_ = SliceCB->isChecked();
  FitSliceBoxes(SliceStart::Kept);  // a chart opens on a row: the middle one when none is chosen
  if (!slice_mode_) RebuildFieldLists();
  FormResize();
}

void TNrFieldForm::SliceXEdChange() {
  // Outside slice mode, the slice lines are part of the 3-D lists, so a new index rebuilds them.
  // In slice mode only a redraw follows.
  if (!slice_mode_) RebuildFieldLists();
  RedrawField();
}

void TNrFieldForm::MastTBChange() {
  // Each slider step multiplies the zoom by 1.015. Position 100 gives about 2.105 and position 0
  // gives about 0.475.
  zoom_ = std::pow(1.015, MastTB->value() - 50);
  RedrawField();
}

void TNrFieldForm::Vp1Click(int tag) {
  const int mode = tag - 1;
  // Entering the flat map saves the current angles and looks straight down. Leaving it restores
  // the saved angles. Moving between the other modes keeps the angles as they are.
  if (mode == kNearFieldFlatMap) {
    saved_tilt_ = NFDraw->Tilt(), saved_azimuth_ = NFDraw->Azimuth();
    NFDraw->SetAngles(0.0, 0.0);
  } else if (view_mode_ == kNearFieldFlatMap) {
    NFDraw->SetAngles(saved_tilt_, saved_azimuth_);
  }
  view_mode_ = mode;
  // The view mode is set before the rebuild, so the lists are compiled for the new mode.
  NFDraw->ViewMode = mode;
  RebuildFieldLists();
  RedrawField();
}

void TNrFieldForm::Vg1Click() {
  settings_.Grid3D = Vg1->isChecked();
  ApplySettingsToView();
  RedrawField();
}

void TNrFieldForm::Set2Click() {
  normalized_ = Set2->isChecked();
  ShowDisplayed();
  RedrawField();
}

// Any tag other than 1, 2 or 10 edits the Y slice colour.
void TNrFieldForm::Col1Click(int tag) {
  unsigned* colour = tag == 1    ? &settings_.BackGr
                     : tag == 2  ? &settings_.Cord3D
                     : tag == 10 ? &settings_.XColor
                                 : &settings_.YColor;
  const QColor chosen = QColorDialog::getColor(ColourFromWin(*colour), this);
  // A cancelled dialog returns an invalid colour and keeps the old one. The view is still
  // reapplied and rebuilt.
  if (chosen.isValid()) *colour = WinFromColour(chosen);
  ApplySettingsToView();
  RebuildFieldLists();
  RedrawField();
}

}  // namespace vorlix
