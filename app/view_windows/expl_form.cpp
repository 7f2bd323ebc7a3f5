#include "app/view_windows/expl_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/calculation/engine_busy.h"
#include "app/calculation/start_command.h"
#include "app/view_windows/explorer_host.h"
#include "platform/core/ini_file.h"
#include "platform/gui/dialog_base.h"
#include "platform/gui/mount_points.h"

namespace vorlix {
namespace {

constexpr const char* kSection = "Explore";
// The first size in characters of the font: folder names, file names, lines of the lists.
constexpr int kFirstFolderCharacters = 18;
constexpr int kFirstNameCharacters = 30;
constexpr int kFirstLines = 32;
constexpr int kFirstFrameWidth = 40;  // the splitter's handle, the lists' frames and scroll bar

struct FilterItem {
  const char* label;
  const char* patterns;   // separated by ";"
  const char* extension;  // the one kind the item lists; empty for "All ant "
};

constexpr FilterItem kFilterItems[] = {{"Vorlix(vxq)", "*.vxq", "vxq"},
                                       {"Pellido(pzl)", "*.pzl", "pzl"},
                                       {"NEC2 (nec)", "*.nec", "nec"},
                                       {"All ant ", "*.pzl;*.nec;*.vxq;*.ez", ""}};
constexpr int kFilterCount = static_cast<int>(std::size(kFilterItems));

QStringList Patterns(int filter) {
  return QString::fromLatin1(kFilterItems[std::clamp(filter, 0, kFilterCount - 1)].patterns).split(';');
}

// Extensions are compared without case; the names themselves keep theirs.
QString ExtensionOf(const QString& file_name) { return QFileInfo(file_name).suffix().toLower(); }

// The narrow folder panel keeps its boxes small; their lists open as wide as needed.
QComboBox* NarrowBox() {
  auto* box = new QComboBox;
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(8);
  return box;
}

QWidget* CentringPanel(QWidget* control) {
  auto* panel = new QWidget;
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addStretch();
  layout->addWidget(control);
  layout->addStretch();
  return panel;
}

}  // namespace

TExplForm::TExplForm(QWidget& owner, ExplorerHost& main, StartCommand& start, const EngineBusyState& busy,
                     QString settings_file)
    : QWidget(&owner, Qt::Tool | Qt::WindowStaysOnTopHint),
      main_(main),
      start_(start),
      busy_(busy),
      settings_file_(std::move(settings_file)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName("TExplForm");
  setWindowTitle("Open - Explore");
  FormCreate();
}

void TExplForm::FormCreate() {
  DriveCB = NarrowBox();
  DriveCB->addItems(MountPoints());
  Panel3 = CentringPanel(DriveCB);

  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  DirectoryLB = new QTreeView;
  DirectoryLB->setModel(folders_);
  for (int column = 1; column < folders_->columnCount(); ++column) DirectoryLB->hideColumn(column);
  DirectoryLB->setHeaderHidden(true);
  // Deep folders scroll sideways rather than shrinking to "...".
  DirectoryLB->setTextElideMode(Qt::ElideNone);
  DirectoryLB->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  DirectoryLB->header()->setStretchLastSection(false);

  FilterCB = NarrowBox();
  for (const FilterItem& item : kFilterItems) FilterCB->addItem(QString::fromLatin1(item.label));
  Panel2 = CentringPanel(FilterCB);

  Panel1 = new QWidget;
  Panel1->setMinimumWidth(kMinimumPanelWidth);
  auto* folder_layout = new QVBoxLayout(Panel1);
  folder_layout->setContentsMargins(0, 0, 0, 0);
  folder_layout->setSpacing(0);
  folder_layout->addWidget(Panel3);
  folder_layout->addWidget(DirectoryLB, 1);
  folder_layout->addWidget(Panel2);

  FileLB = new QListWidget;
  FileLB->setSelectionMode(QAbstractItemView::SingleSelection);
  FileLB->installEventFilter(this);

  Splitter1 = new QSplitter(Qt::Horizontal);
  Splitter1->setChildrenCollapsible(false);
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(FileLB);
  // Both panes share a widening of the window, so long folder names get room too.
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 1);

  SpeedButton1 = new QToolButton;
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
  SpeedButton1->setToolTip("Folders");
  ExCalc = new QPushButton("Calculate");
  Panel6 = new QWidget;
  auto* button_layout = new QHBoxLayout(Panel6);
  button_layout->setContentsMargins(2, 2, 2, 2);
  button_layout->addWidget(SpeedButton1);
  button_layout->addWidget(ExCalc, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Splitter1, 1);
  layout->addWidget(Panel6);

  setMinimumWidth(kMinimumWidth);
  resize(kClientWidth, kClientHeight);
  Splitter1->setSizes({kMinimumPanelWidth, kClientWidth - kMinimumPanelWidth});
  ReadIni();

  // The folder model loads in the background: the current folder is shown once its path is
  // there.
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
    if (!folder_.startsWith(loaded)) return;  // a folder the user opened elsewhere
    DirectoryLB->setCurrentIndex(folders_->index(folder_));
    DirectoryLB->scrollTo(DirectoryLB->currentIndex());
  });
  connect(DriveCB, &QComboBox::currentIndexChanged, this, [this] { DriveCBChange(); });
  // The user's choice only: the folder model moves its current row by itself while it
  // loads and sorts in the background.
  connect(DirectoryLB, &QTreeView::clicked, this, [this] { DirectoryLBChange(); });
  connect(DirectoryLB, &QTreeView::activated, this, [this] { DirectoryLBChange(); });
  connect(FilterCB, &QComboBox::currentIndexChanged, this, [this] { FilterCBChange(); });
  connect(FileLB, &QListWidget::currentRowChanged, this, [this] { FileLBChange(); });
  connect(FileLB, &QListWidget::itemDoubleClicked, this, [this] { FileLBDblClick(); });
  connect(ExCalc, &QPushButton::clicked, this, [this] { ExCalcClick(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TExplForm::SetStartFolder(const QString& folder) { SetFolder(folder); }

void TExplForm::CloseWithoutChoice() {
  hand_back_choice_ = false;
  close();
}

void TExplForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TExplForm::FormShow() {
  double_clicked_ = false;
  if (chosen_file_.isEmpty()) {
    RefreshFileList();
    return;
  }
  // The whole path: an "&" in a folder or file name is part of it.
  const QFileInfo file(chosen_file_);
  SetFolder(file.absolutePath());
  const int filter = FilterCB->currentIndex();
  if (filter != kAllModelsFilter && ExtensionOf(chosen_file_) != QString::fromLatin1(kFilterItems[filter].extension)) {
    const QSignalBlocker quiet(FilterCB);
    FilterCB->setCurrentIndex(kAllModelsFilter);
  }
  RefreshFileList();
  SelectFileQuietly(file.fileName());
}

void TExplForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TExplForm::FormActivate() { FileLB->setFocus(); }

void TExplForm::SetFolder(const QString& folder) {
  folder_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
  const QString mount = MountPointOf(folder_);
  {
    const QSignalBlocker quiet(DriveCB);
    if (DriveCB->findText(mount) < 0) DriveCB->addItem(mount);
    DriveCB->setCurrentIndex(DriveCB->findText(mount));
  }
  folders_->setRootPath(mount);
  DirectoryLB->setRootIndex(folders_->index(mount));
  const QModelIndex current = folders_->index(folder_);
  DirectoryLB->setCurrentIndex(current);
  DirectoryLB->scrollTo(current);
  RefreshFileList();
}

void TExplForm::DriveCBChange() { SetFolder(DriveCB->currentText()); }

void TExplForm::DirectoryLBChange() {
  const QString folder = folders_->filePath(DirectoryLB->currentIndex());
  if (!folder.isEmpty()) SetFolder(folder);
}

void TExplForm::FilterCBChange() { RefreshFileList(); }

void TExplForm::RefreshFileList() {
  const QString selected = FileLB->currentItem() ? FileLB->currentItem()->text() : QString();
  const QSignalBlocker quiet(FileLB);
  FileLB->clear();
  // Name patterns match without case (".VXQ" is a model file too); names keep their case.
  FileLB->addItems(QDir(folder_).entryList(Patterns(FilterCB->currentIndex()), QDir::Files, QDir::Name));
  if (!selected.isEmpty()) SelectFileQuietly(selected);
  selected_row_ = FileLB->currentRow();
}

void TExplForm::SelectFileQuietly(const QString& name) {
  const QSignalBlocker quiet(FileLB);
  const QList<QListWidgetItem*> found = FileLB->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
  FileLB->setCurrentItem(found.isEmpty() ? nullptr : found.first());
  selected_row_ = FileLB->currentRow();
}

QString TExplForm::FullName(const QListWidgetItem* item) const {
  return item ? QDir(folder_).filePath(item->text()) : QString();
}

void TExplForm::FileLBChange() {
  // While an engine call runs the model must not be replaced under it.
  if (busy_.IsBusy()) {
    const QSignalBlocker quiet(FileLB);
    FileLB->setCurrentRow(selected_row_);
    return;
  }
  selected_row_ = FileLB->currentRow();
  last_selected_file_ = FullName(FileLB->currentItem());
  if (last_selected_file_.isEmpty()) return;
  const QString extension = ExtensionOf(last_selected_file_);
  if (extension == "pzl") {
    main_.OpenFromExplorer(last_selected_file_);
  } else if (extension == "vxq") {
    main_.PreviewOwnModel(last_selected_file_);
  } else if (extension == "nec") {
    main_.PreviewNecDeck(last_selected_file_);
  }
  ExCalc->setEnabled(start_.StartEnabled());
}

void TExplForm::ExCalcClick() {
  // During a run Start acts as Stop.
  if (start_.StartEnabled()) start_.CalTrgBtnClick();
}

bool TExplForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FileLB && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ExCalcClick();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TExplForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ExCalcClick();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TExplForm::FileLBDblClick() {
  if (busy_.IsBusy()) return;
  double_clicked_ = true;
  close();
}

void TExplForm::SpeedButton1Click() { Panel1->setVisible(Panel1->isHidden()); }

void TExplForm::closeEvent(QCloseEvent* event) {
  WriteIni();
  if (!double_clicked_ || last_selected_file_.isEmpty()) {
    double_clicked_ = false;
  } else {
    chosen_file_ = last_selected_file_;
  }
  event->accept();
  if (hand_back_choice_) main_.ExplorerClosed(chosen_file_);
}

QSize TExplForm::FirstSize() const {
  const QFontMetrics metrics = fontMetrics();
  const int width = metrics.horizontalAdvance(QString(kFirstNameCharacters, 'n')) +
                    metrics.horizontalAdvance(QString(kFirstFolderCharacters, 'n')) + kFirstFrameWidth;
  const int height = metrics.lineSpacing() * kFirstLines;
  return QSize(std::max(width, kClientWidth), std::max(height, kClientHeight));
}

// The stored place and size are kept on the screen, the panel within the window and the
// filter among its items: a hand-edited or stale file cannot lose the window. A first opening
// takes a size that shows its contents and stands beside the main window, where it fits.
void TExplForm::ReadIni() {
  const IniFile ini(settings_file_.toStdString());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const bool stored = ini.ValueExists(kSection, "Width");
  const QSize first = FirstSize();
  const int width = std::clamp(ini.ReadInteger(kSection, "Width", first.width()), kMinimumWidth,
                               std::max(area.width(), kMinimumWidth));
  const int height = std::clamp(ini.ReadInteger(kSection, "Height", first.height()), minimumSizeHint().height(),
                                std::max(area.height(), minimumSizeHint().height()));
  const QPoint beside = parentWidget() != nullptr ? PlaceBeside(*parentWidget(), QSize(width, height)) : area.topLeft();
  const int left = std::clamp(ini.ReadInteger(kSection, "Left", stored ? 0 : beside.x()), area.left(),
                              std::max(area.right() - width, area.left()));
  const int top = std::clamp(ini.ReadInteger(kSection, "Top", stored ? 0 : beside.y()), area.top(),
                             std::max(area.bottom() - height, area.top()));
  const int first_panel = width * kFirstFolderCharacters / (kFirstFolderCharacters + kFirstNameCharacters);
  const int panel = std::clamp(ini.ReadInteger(kSection, "Pan1", stored ? kMinimumPanelWidth : first_panel),
                               kMinimumPanelWidth, std::max(width - kMinimumPanelWidth / 2, kMinimumPanelWidth));
  resize(width, height);
  move(left, top);
  // The panes fill the window beside the handle exactly, so the layout shares no difference
  // between them and the stored panel width stays as it was.
  Splitter1->setSizes({panel, std::max(width - panel - Splitter1->handleWidth(), 1)});
  FilterCB->setCurrentIndex(std::clamp(ini.ReadInteger(kSection, "Filter", 0), 0, kFilterCount - 1));
}

void TExplForm::WriteIni() const {
  IniFile ini(settings_file_.toStdString());
  ini.WriteInteger(kSection, "Top", pos().y());
  ini.WriteInteger(kSection, "Left", pos().x());
  ini.WriteInteger(kSection, "Width", width());
  ini.WriteInteger(kSection, "Height", height());
  ini.WriteInteger(kSection, "Pan1", Splitter1->sizes().value(0, Panel1->width()));
  ini.WriteInteger(kSection, "Filter", FilterCB->currentIndex());
  // A settings file that cannot be written only loses the explorer's place; the main
  // window reports unwritable settings when it closes.
  static_cast<void>(ini.UpdateFile());
}

}  // namespace vorlix
