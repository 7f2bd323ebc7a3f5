// The antenna view's controls and pop-up menu: the rotation centre, the coordinate planes,
// the zoom bars and display boxes, the pen width and the small result picture's choices.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QRadioButton>
#include <QToolBar>
#include <algorithm>
#include <tuple>
#include <utility>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/antenna_view/antenna_view_host.h"
#include "app/antenna_view/antenna_view_image.h"
#include "app/pages/page_choices.h"
#include "model/document/document.h"
#include "model/wires/real_wires.h"
#include "platform/core/flag_scope.h"
#include "platform/gui/track_bar2.h"

namespace vorlix {
namespace {

// The tag TBarSCChange receives from the Currents box. Only a non-zero tag lets it change whether
// the current zoom bar is enabled, so the two bars and the Segments box pass 0.
constexpr int kCurrentsBoxTag = 31;

// The object name is what ViewMenuItem searches for later, and the data holds the item's tag. The
// caption is read as UTF-8.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, int tag) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(name);
  item->setData(tag);
  return item;
}

}  // namespace

// Builds the outline that ModelChanged compares with the one it kept: the wires' tags in order,
// plus their extent. For example, wires tagged 1, 2, 3 give Tags {1, 2, 3}. A negative Count
// reserves nothing and adds no tag.
AntennaViewController::WiresOutline AntennaViewController::OutlineOf(const CRealWires& wires) {
  WiresOutline outline;
  outline.Tags.reserve(static_cast<std::size_t>(std::max(wires.Count, 0)));
  for (int i = 0; i < wires.Count; ++i) outline.Tags.push_back(wires.Wires[static_cast<std::size_t>(i)].Tag);
  outline.Extent = ExtentOf(wires);
  return outline;
}

// The document, host, pages, engine choice and busy state are held by reference and not owned, so
// they must outlive the controller.
AntennaViewController::AntennaViewController(Document& document, AntennaViewHost& host, QMainWindow& window,
                                             PageChoices& pages, const EngineChoice& engine,
                                             const EngineBusyState& busy)
    : QObject(&window), document_(document), host_(host), window_(window), pages_(pages), engine_(engine), busy_(busy) {
  setObjectName("AntennaViewController");
}

AntennaViewController::~AntennaViewController() = default;

void AntennaViewController::FollowDocument() {
  // Told after the controls: it draws what the pages have chosen.
  document_subscription_ = document_.Observe([this](const DocumentChange& change) { ModelChanged(change); },
                                             Document::ObserverStage::Drawing);
}

// The view's side of a change of the model. Real wires built again with other tags or another
// extent are new to the view: it forgets the wire it picked and its pan and turns about the
// middle of the new wires; wires that keep both (a coordinate typed inside the extent) keep the
// view as the user left it. A model opened is fitted and shown whole. The view then draws the model as the change left
// it, straight onto the picture for a dialog's live step.
void AntennaViewController::ModelChanged(const DocumentChange& change) {
  // Only a rebuild can change the tags or the extent. A load resets the pick, the pan and the
  // centre even when the outline compares equal, for example when a file with the same wires is
  // opened.
  if (change.Has(ModelChange::kRebuilds)) {
    WiresOutline outline = OutlineOf(document_.TheRealWires());
    if (outline != outline_ || change.Has(ModelChange::kLoaded)) {
      outline_ = std::move(outline);
      View.PickedTag = kNoPickedTag;
      View.PanX = View.PanY = 0.0;
      View.RotationCentre = ExtentCentre(document_.TheRealWires());
    }
  }
  if (change.Has(ModelChange::kLoaded)) {
    // While the flag is held, each DrawAntenna call returns at once. This covers the fit, the zoom
    // bar's valueChanged and the two RedrawView calls inside AllViewBtnClick, so the single
    // picture comes from the choice of drawing at the end.
    const FlagScope held(DrawingLocked);
    FitViewScale();
    // AllViewBtnClick ends through FullWRbClick, which turns about the middle of the wires.
    // CheckCentre then marks the matching "Center of antenna" button. setChecked runs no click
    // handler.
    AllViewBtnClick();
    CheckCentre(kCentreAntenna);
  }
  if (change.Has(ModelChange::kResults) && document_.ResultsAreCurrent()) {
    // A run was taken over: its currents can be zoomed, its pattern is the small picture.
    EnableCurrentZoom();
    DrawResultPicture();
  }
  // A live step draws onto the shown picture and paints it at once. A change with kElements or
  // kReplaced also repaints the window through RedrawView. Any other change draws the off-screen
  // picture only.
  if (change.Has(ModelChange::kLive))
    DrawAntennaDirect();
  else if (change.Has(ModelChange::kElements | ModelChange::kReplaced))
    RedrawView();
  else
    DrawAntenna();
}

// This is the starting geometry; the Expanding policy lets the layout resize the control.
// SizeViewPictures later matches the pictures to whatever size it gets.
AntennaViewImage* AntennaViewController::CreateViewImage(QWidget* parent) {
  ViewImage = new AntennaViewImage(parent);
  ViewImage->setObjectName("ViewImage");
  ViewImage->setGeometry(0, 24, 765, 376);
  ViewImage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return ViewImage;
}

// PlaceZoomControls places the labels and bars around this panel's middle, which is x=165 at the
// fixed width of 330.
QWidget* AntennaViewController::CreateZoomPanel(QWidget* parent) {
  ZoomPan = new QWidget(parent);
  ZoomPan->setFixedSize(330, 50);
  return ZoomPan;
}

// Must run after CreateZoomPanel, because the labels and bars are children of ZoomPan and are
// placed by its width. It must also run before CreateViewControls, which connects the bars. The
// values set here therefore draw nothing.
void AntennaViewController::CreateZoomBars() {
  ZoomLabel = new QLabel("Zoom", ZoomPan);
  CurrentZoomLabel = new QLabel("Zoom currents", ZoomPan);

  ZoomBar = new TTrackBar2(ZoomPan);
  ZoomBar->setObjectName("ZoomBar");
  ZoomBar->setGeometry(10, 20, 133, 25);
  ZoomBar->setRange(1, 170);
  ZoomBar->setTickInterval(10);
  ZoomBar->setValue(75);

  CurrentZoomBar = new TTrackBar2(ZoomPan);
  CurrentZoomBar->setObjectName("CurrentZoomBar");
  CurrentZoomBar->setGeometry(182, 20, 133, 25);
  CurrentZoomBar->setRange(0, 100);
  CurrentZoomBar->setTickInterval(5);
  CurrentZoomBar->setValue(30);
  CurrentZoomBar->setEnabled(false);
  PlaceZoomControls();
}

// "Zoom" right-aligned 10 pixels left of the zoom panel's middle with its bar below, and
// "Zoom currents" 10 pixels right of the middle with the current bar below.
void AntennaViewController::PlaceZoomControls() {
  // Worked example: at a width of 330 the middle is 165. A 40-pixel label goes to x=115, and the
  // 133-pixel bar goes to x=22. The current label and bar go to x=175. std::max keeps the bar from
  // going left of 0 on a narrow panel.
  const int middle = ZoomPan->width() / 2;
  ZoomLabel->adjustSize();
  CurrentZoomLabel->adjustSize();
  ZoomLabel->move(middle - 10 - ZoomLabel->width(), 2);
  ZoomBar->move(std::max(0, middle - 10 - ZoomBar->width()), 20);
  CurrentZoomLabel->move(middle + 10, 2);
  CurrentZoomBar->move(middle + 10, 20);
}

int AntennaViewController::ZoomMaximum() const { return ZoomBar->maximum(); }

void AntennaViewController::SetZoomMaximum(int maximum) { ZoomBar->setMaximum(maximum); }

// Integer division: a maximum of 170 gives 85.
void AntennaViewController::CentreZoom() { ZoomBar->setValue(ZoomBar->maximum() / 2); }

// These are the colours in force until the settings file is read.
void AntennaViewController::SetStartColours() { WireColours = kDefaultWireColours; }

// Needs ViewImage, ZoomBar and CurrentZoomBar to exist already, because it connects them and sets
// the picture control's callbacks.
void AntennaViewController::CreateViewControls() {
  // The rotation centre and the display boxes on a tool bar row of their own, which never
  // makes the window wider than the user wants it.
  window_.addToolBarBreak();
  auto* bar = window_.addToolBar("View");
  bar->setObjectName("ViewBar");
  bar->setMovable(false);
  CenterRb = new QRadioButton(" X=0, Y=0, Z=H", bar);
  CenterRb->setObjectName("CenterRb");
  FullWRb = new QRadioButton("Center of antenna", bar);
  FullWRb->setObjectName("FullWRb");
  // Because FullWRb starts checked, CentreChoice gives kCentreAntenna until the user chooses
  // another button.
  FullWRb->setChecked(true);
  WireCenterRB = new QRadioButton("Selected wire", bar);
  WireCenterRB->setObjectName("WireCenterRB");
  DspCur = new QCheckBox("Currents", bar);
  DspCur->setObjectName("DspCur");
  DspPlus = new QCheckBox("Segments", bar);
  DspPlus->setObjectName("DspPlus");
  for (QRadioButton* button : {CenterRb, FullWRb, WireCenterRB}) bar->addWidget(button);
  bar->addSeparator();
  bar->addWidget(DspCur);
  bar->addWidget(DspPlus);

  // Each button passes itself as the sender, so its handler records the CentreMode that a click
  // sets.
  connect(CenterRb, &QRadioButton::clicked, this, [this] { CenterRbClick(CenterRb); });
  connect(FullWRb, &QRadioButton::clicked, this, [this] { FullWRbClick(FullWRb); });
  connect(WireCenterRB, &QRadioButton::clicked, this, [this] { WireCenterRBClick(); });
  connect(ZoomBar, &QSlider::valueChanged, this, [this] { TBarSCChange(0); });
  connect(CurrentZoomBar, &QSlider::valueChanged, this, [this] { TBarSCChange(0); });
  connect(DspCur, &QCheckBox::clicked, this, [this] { TBarSCChange(kCurrentsBoxTag); });
  connect(DspPlus, &QCheckBox::clicked, this, [this] { TBarSCChange(0); });

  // The picture control's mouse callbacks lead to the handlers in the mouse part of the
  // controller.
  ViewImage->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    ViewImageMouseDown(b, m, x, y);
  };
  ViewImage->OnMouseMove = [this](int x, int y) { ViewImageMouseMove(x, y); };
  ViewImage->OnMouseUp = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    ViewImageMouseUp(b, m, x, y);
  };
  ViewImage->OnDoubleClick = [this] { ViewImageDblClick(); };
  // The pop-up menu hooks the picture control's context-menu request, so ViewImage must exist
  // before it is made.
  CreateViewPopupMenu();
  InstallViewKeyPreview();
}

void AntennaViewController::CreateViewPopupMenu() {
  PopupAnt = new QMenu(&window_);
  PopupAnt->setObjectName("PopupAnt");
  QAction* k29 = AddItem(PopupAnt, "K29", "Center of coordinates on this position", 0);
  connect(k29, &QAction::triggered, this, [this] { K29Click(); });
  // The plane items' tags, 2 to 4, are the cases that D3RBClick handles.
  for (auto [name, caption, tag] : {std::tuple{"XY1", "XY", 2}, {"XZ1", "XZ", 3}, {"YZ1", "YZ", 4}}) {
    QAction* plane = AddItem(PopupAnt, name, caption, tag);
    connect(plane, &QAction::triggered, this, [this, tag] { D3RBClick(tag); });
  }
  PopupAnt->addSeparator();
  // The pen action belongs to the host. Its checked state is what ViewInputs reads to pick a pen
  // width of 2 or 1.
  QAction* pen = host_.PenWidthCommand();
  pen->setObjectName("Penwidthx2");
  pen->setEnabled(true);
  PopupAnt->addAction(pen);
  connect(pen, &QAction::triggered, this, [this] { Penwidthx2Click(); });

  // "Show FF" is checkable and starts checked. FM1Click(0) copies its checked state into
  // View.InsetShown.
  QAction* showFf = AddItem(PopupAnt, "FM0", "Show FF", 0);
  showFf->setCheckable(true);
  showFf->setChecked(true);
  connect(showFf, &QAction::triggered, this, [this] { FM1Click(0); });
  QMenu* plot = PopupAnt->addMenu("Far field plot");
  plot->setObjectName("Plot1");
  // Items with tags 1 and 2 go into one exclusive group, which sets PlotKind; tags 3 to 6 go into
  // the other, which sets CurveChoice. For example, FM5 (tag 5) gives CurveChoice 2.
  auto* planeGroup = new QActionGroup(this);
  auto* curveGroup = new QActionGroup(this);
  const struct {
    const char* name;
    const char* caption;
    int tag;
  } kPlotItems[] = {{"FM1", "Azimuth", 1}, {"FM2", "Elevation", 2}, {"FM3", "V", 3},
                    {"FM4", "H", 4},       {"FM5", "Total", 5},     {"FM6", "V + H", 6}};
  for (const auto& entry : kPlotItems) {
    QAction* item = AddItem(plot, entry.name, entry.caption, entry.tag);
    item->setCheckable(true);
    (entry.tag <= 2 ? planeGroup : curveGroup)->addAction(item);
    const int tag = entry.tag;
    connect(item, &QAction::triggered, this, [this, tag] { FM1Click(tag); });
  }
  // The items start with Azimuth and Total marked. ViewMenuItem finds them on the submenu through
  // findChild.
  ViewMenuItem("FM1")->setChecked(true);
  ViewMenuItem("FM5")->setChecked(true);

  PopupAnt->addSeparator();
  QAction* save = AddItem(PopupAnt, "SavIm", "Save image", 0);
  connect(save, &QAction::triggered, this, [this] { SavImBtnClick(); });

  // The source items stay hidden: no behaviour is attached to them.
  QAction* moveSource = AddItem(PopupAnt, "K40", "Move/Add source to", 0);
  QAction* deleteSource = AddItem(PopupAnt, "K41", "Delete source", 0);
  for (QAction* item : {moveSource, deleteSource}) item->setVisible(false);
  for (auto [name, caption] : {std::pair{"K42", "center of wire"}, {"K43", "begin of wire"}, {"K44", "end of wire"}}) {
    QAction* item = AddItem(PopupAnt, name, caption, 0);
    item->setCheckable(true);
    item->setVisible(false);
  }

  // With a custom policy, a right-click emits customContextMenuRequested. PopupAntPopup then sets
  // the source items' state before the menu opens at the global point.
  ViewImage->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ViewImage, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    PopupAntPopup();
    PopupAnt->popup(ViewImage->mapToGlobal(at));
  });
}

// Searches the top-level items first, then every child recursively. Returns null when no item has
// the name.
QAction* AntennaViewController::ViewMenuItem(const char* name) const {
  for (QAction* item : PopupAnt->actions()) {
    if (item->objectName() == QLatin1String(name)) return item;
  }
  return PopupAnt->findChild<QAction*>(name);  // the items of the "Far field plot" submenu
}

void AntennaViewController::PopupAntPopup() {
  QAction* k40 = ViewMenuItem("K40");
  QAction* k41 = ViewMenuItem("K41");
  const ANTDEF& model = document_.TheAntDef();
  // With no elements, both source items are disabled, and the K42 to K44 checks are left as they
  // were.
  if (model.ElementCount <= 0) {
    k40->setEnabled(false);
    k41->setEnabled(false);
    return;
  }
  for (const char* name : {"K42", "K43", "K44"}) ViewMenuItem(name)->setChecked(false);
  // The page's wire number is 1-based: wire 3 is element index 2. Zero, meaning nothing chosen,
  // gives -1 and so no wire.
  const int e = pages_.ChosenItems().wire - 1;
  const bool wireLike = e >= 0 && e < model.ElementCount && model.IsWireLike(e);
  k40->setEnabled(wireLike && model.SourceCount < kSourceCapacity &&
                  model.Elements[static_cast<std::size_t>(wireLike ? e : 0)].F7 != 0.0);
  k41->setEnabled(wireLike && model.FindSourceOnWire(model.Elements[static_cast<std::size_t>(e)].I1) >= 0);
}

// With a null sender, CentreMode is left as it was. The rotation centre is kept in either case;
// only the pan is cleared.
void AntennaViewController::CenterRbClick(QObject* sender) {
  if (sender != nullptr) View.CentreMode = 0;
  View.PanX = View.PanY = 0.0;
  RedrawView();
}

// The view turns about the middle of the real wires' extent, and the zoom bar goes to its middle.
// If the bar's value changes, its signal draws once before RedrawView draws again, unless drawing
// is held.
void AntennaViewController::FullWRbClick(QObject* sender) {
  if (sender != nullptr) View.CentreMode = 1;
  View.RotationCentre = ExtentCentre(document_.TheRealWires());
  View.PanX = View.PanY = 0.0;
  ZoomBar->setValue(ZoomBar->maximum() / 2);
  RedrawView();
}

// The element's I1 tag picks the real wire to centre on. A choice outside 1 to UsedElementCount
// falls back to the extent's middle and leaves CentreMode unchanged.
void AntennaViewController::WireCenterRBClick() {
  const ANTDEF& model = document_.TheAntDef();
  const int selected = pages_.ChosenItems().wire;
  if (selected > 0 && selected <= model.UsedElementCount()) {
    CentreOnTag(document_.TheRealWires(), View, model.Elements[static_cast<std::size_t>(selected - 1)].I1);
    View.CentreMode = 1;
  } else {
    View.RotationCentre = ExtentCentre(document_.TheRealWires());
  }
  DrawResultPicture();
  RedrawView();
}

// Turns about the newly chosen wire only while the selected-wire button is chosen; otherwise the
// view is only drawn again.
void AntennaViewController::FollowChosenWire() {
  if (CentreChoice() == kCentreSelectedWire)
    WireCenterRBClick();
  else
    DrawAntenna();
}

// The CentreMode of 0 set here is overwritten with 1 by FullWRbClick, because a sender is passed.
// The pan and zoom are reset twice, and RedrawView runs twice.
void AntennaViewController::AllViewBtnClick() {
  View.CentreMode = 0;
  View.PanX = View.PanY = 0.0;
  ZoomBar->setValue(ZoomBar->maximum() / 2);
  FullWRbClick(FullWRb);
  RedrawView();
}

// Unlike FullWRbClick, this keeps the rotation centre and the zoom.
void AntennaViewController::OrgBtnClick() {
  View.CentreMode = 0;
  View.PanX = View.PanY = 0.0;
  RedrawView();
}

// The pan is the last press's offset from the picture's middle. A press at (500, 100) in a 765x376
// picture gives PanX 500-382=118 and PanY 100-188=-88.
void AntennaViewController::K29Click() {
  if (ViewCommandRefused()) return;
  View.PanX = LastPressPoint.x() - ViewImage->width() / 2;
  View.PanY = LastPressPoint.y() - ViewImage->height() / 2;
  LastPressPoint = {0, 0};
  RedrawView();
}

void AntennaViewController::D3RBClick(int tag) {
  if (ViewCommandRefused()) return;
  // Tags 2, 3 and 4 set fixed angles of azimuth 90 with elevation 90, azimuth 90 with elevation 0,
  // and azimuth 0 with elevation 0. Any other tag returns without drawing.
  switch (tag) {
    case 2:
      ViewAzimuth = 90.0;
      ViewElevation = 90.0;
      break;
    case 3:
      ViewAzimuth = 90.0;
      ViewElevation = 0.0;
      break;
    case 4:
      ViewAzimuth = 0.0;
      ViewElevation = 0.0;
      break;
    default:
      return;
  }
  RedrawView();
}

// Only the Currents box, and only while the results are current, switches the current bar to
// follow the box. For example, unchecking the box disables the bar. Every sender draws.
void AntennaViewController::TBarSCChange(int senderTag) {
  if (document_.ResultsAreCurrent() && senderTag != 0) CurrentZoomBar->setEnabled(DspCur->isChecked());
  DrawAntenna();
}

void AntennaViewController::Penwidthx2Click() {
  // The action has toggled its check already; while an engine runs the toggle is undone.
  if (ViewCommandRefused()) {
    QAction* pen = host_.PenWidthCommand();
    // The blocker keeps the put-back check from emitting signals again. It lets them through once
    // more when `keep` goes out of scope.
    QSignalBlocker keep(pen);
    pen->setChecked(!pen->isChecked());
    return;
  }
  RedrawView();
}

void AntennaViewController::FM1Click(int tag) {
  // Tag 4 looks up "FM4". The temporary Latin-1 bytes last until the end of the full expression,
  // so constData stays valid during the lookup.
  QAction* item = ViewMenuItem(tag == 0 ? "FM0" : QString("FM%1").arg(tag).toLatin1().constData());
  if (ViewCommandRefused()) {
    // Undo the check the menu has set: the choice stays as it was.
    if (tag == 0) item->setChecked(View.InsetShown);
    // The exclusive group unchecks the item just checked. For example, a CurveChoice of 2 puts the
    // mark back on FM5. setChecked does not emit triggered, so FM1Click is not entered again.
    if (tag == 1 || tag == 2) ViewMenuItem(View.PlotKind == 0 ? "FM1" : "FM2")->setChecked(true);
    if (tag >= 3) ViewMenuItem(QString("FM%1").arg(View.CurveChoice + 3).toLatin1().constData())->setChecked(true);
    return;
  }
  // Tag 1 gives PlotKind 0, and tag 6 gives CurveChoice 3. A tag above 6 changes nothing but still
  // draws.
  if (tag == 0) {
    View.InsetShown = item->isChecked();
  } else if (tag <= 2) {
    View.PlotKind = tag - 1;
  } else if (tag <= 6) {
    View.CurveChoice = tag - 3;
  }
  DrawResultPicture();
  DrawAntenna();
}

void AntennaViewController::EnableCurrentZoom() {
  // This only enables the bar. Unchecking Currents in TBarSCChange is what disables it.
  if (DspCur->isChecked()) CurrentZoomBar->setEnabled(true);
}

// The selected-wire button is checked first. With no button checked, the result is kCentreOrigin.
int AntennaViewController::CentreChoice() const {
  if (WireCenterRB->isChecked()) return kCentreSelectedWire;
  return FullWRb->isChecked() ? kCentreAntenna : kCentreOrigin;
}

void AntennaViewController::CheckCentre(int centre) {
  (centre == kCentreSelectedWire ? WireCenterRB : centre == kCentreAntenna ? FullWRb : CenterRb)->setChecked(true);
}

// Runs the button's handler with its button as sender, so CentreMode is set as a click would set
// it. An unknown value is treated as the origin.
void AntennaViewController::RestoreCentre(int centre) {
  CheckCentre(centre);
  switch (centre) {
    case kCentreSelectedWire:
      WireCenterRBClick();
      break;
    case kCentreAntenna:
      FullWRbClick(FullWRb);
      break;
    default:
      CenterRbClick(CenterRb);
      break;
  }
}

}  // namespace vorlix

// The controller's header has no source of its own name, so its meta-object code is built here.
#include "moc_antenna_view_controller.cpp"
