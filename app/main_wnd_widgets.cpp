// The controls of the main window's frame: the editing pages on the left, the antenna view,
// the bottom panel with the zoom bars and the Start button's own panel. The pages' contents
// and the handlers of these controls belong to the parts that use them.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/antenna_view_image.h"
#include "app/main_wnd.h"
#include "model/program/frequency_list.h"
#include "model/text/text_table.h"

namespace vorlix {
namespace {

QComboBox* MakeNumberBox(QWidget* parent, const char* text, const char* hint) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  box->setEditText(text);
  box->setToolTip(hint);
  box->setMinimumContentsLength(7);
  return box;
}

}  // namespace

void TMainWnd::CreateFrameControls() {
  auto* client = new QWidget(this);
  auto* grid = new QGridLayout(client);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);

  // Editing pages; their tabs carry short names, the hints say what they hold.
  ContrPageC = new QTabWidget(client);
  ContrPageC->setObjectName("ContrPageC");
  const char* const page_hints[] = {"Calculate", "Wires", "Sources", "Loads", "Tr. lines and networks"};
  const char* const page_names[] = {"Calc", "Wire", "Src", "Load", "TL"};
  for (int i = 0; i < 5; ++i) {
    QWidget* page = i == 0 ? new QWidget(ContrPageC) : CreateEditingPage(i);
    ContrPageC->addTab(page, page_names[i]);
    ContrPageC->setTabToolTip(i, page_hints[i]);
  }
  ContrPageC->setFixedWidth(300);
  CreateCalculationPage(ContrPageC->widget(0));
  CreateEditingPages();

  AntennaViewImage* view_image = view_->CreateViewImage(client);

  // The Start button sits on a panel of its own so that it stays usable while the rest of
  // the window is locked during a run.
  StCalcPan = new QWidget(client);
  auto* start_layout = new QHBoxLayout(StCalcPan);
  // Its two captions are the halves of the text table's "Start/Stop".
  if (ProgramTextTable() == nullptr) InitTextTable();
  const std::string_view start_caption = StartStopCaption(*ProgramTextTable(), false);
  CalTrgBtn =
      new QPushButton(QString::fromUtf8(start_caption.data(), static_cast<qsizetype>(start_caption.size())), StCalcPan);
  CalTrgBtn->setObjectName("CalTrgBtn");
  CalTrgBtn->setEnabled(false);
  start_layout->addWidget(CalTrgBtn);

  BttmPan = new QWidget(client);
  BttmPan->setObjectName("BttmPan");
  auto* bottom = new QHBoxLayout(BttmPan);
  bottom->setContentsMargins(4, 2, 4, 2);
  DoFreq = MakeNumberBox(BttmPan, "14.15", "Current frequency");
  DoFreq->setObjectName("DoFreq");
  CreateEngineControls(BttmPan);
  bottom->addStretch(1);
  bottom->addWidget(view_->CreateZoomPanel(BttmPan));

  grid->addWidget(ContrPageC, 0, 0);
  grid->addWidget(view_image, 0, 1);
  grid->addWidget(StCalcPan, 1, 0);
  grid->addWidget(BttmPan, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(0, 1);
  setCentralWidget(client);
}

void TMainWnd::FillFrequencyLists() {
  for (const char* frequency : kFrequencyList) {
    Freq->addItem(frequency);
    DoFreq->addItem(frequency);
  }
  Freq->setEditText("14.15");
  DoFreq->setEditText("14.15");
}

}  // namespace vorlix
