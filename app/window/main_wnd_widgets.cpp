// The controls of the main window's frame: the editing pages on the left, the antenna view,
// the bottom panel with the zoom bars and the Start button's own panel. The pages' contents
// and the handlers of these controls belong to the parts that use them.
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>

#include "app/antenna_view/antenna_view_controller.h"
#include "app/antenna_view/antenna_view_image.h"
#include "app/calculation/calculation_control.h"
#include "app/pages/editing_pages.h"
#include "app/window/main_wnd.h"

namespace vorlix {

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
  CreateParts();
  for (int i = 0; i < 5; ++i) {
    QWidget* page = i == 0 ? new QWidget(ContrPageC) : editing_pages_->Page(i);
    ContrPageC->addTab(page, page_names[i]);
    ContrPageC->setTabToolTip(i, page_hints[i]);
  }
  ContrPageC->setFixedWidth(300);
  calculation_->CreateCalculationPage(ContrPageC->widget(0));
  // Hidden on the calculation page: the model's name, and the display unit of lengths that
  // the wire definition dialog chooses.
  AntName = new QLineEdit(ContrPageC->widget(0));
  AntName->setObjectName("AntName");
  AntName->hide();
  UnitCB = new QComboBox(ContrPageC->widget(0));
  UnitCB->setObjectName("UnitCB");
  for (const char* unit : {"Meter", "Lambda", "Feet", "Inch"}) UnitCB->addItem(unit);
  UnitCB->hide();

  AntennaViewImage* view_image = view_->CreateViewImage(client);

  // The Start button sits on a panel of its own so that it stays usable while the rest of
  // the window is locked during a run.
  QWidget* start_panel = calculation_->CreateStartPanel(client);

  BttmPan = new QWidget(client);
  BttmPan->setObjectName("BttmPan");
  auto* bottom = new QHBoxLayout(BttmPan);
  bottom->setContentsMargins(4, 2, 4, 2);
  calculation_->CreateEngineControls(BttmPan);
  bottom->addStretch(1);
  bottom->addWidget(view_->CreateZoomPanel(BttmPan));

  grid->addWidget(ContrPageC, 0, 0);
  grid->addWidget(view_image, 0, 1);
  grid->addWidget(start_panel, 1, 0);
  grid->addWidget(BttmPan, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(0, 1);
  setCentralWidget(client);
}

}  // namespace vorlix
