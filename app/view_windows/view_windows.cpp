// The view windows as the main window opens and closes them: the three view buttons of the
// tool bar, Start and the main window's close. The 3-D grid and the near field are engine
// calls of the main window's engine-busy state, each on the engine it borrows for its run.
#include "app/view_windows/view_windows.h"

#include <functional>
#include <memory>
#include <utility>

#include "app/calculation/engine_busy.h"
#include "app/calculation/engine_choice.h"
#include "app/calculation/engine_shelf.h"
#include "model/document/document.h"
#include "model/wires/real_wires.h"
#include "views/engine_call_gate.h"
#include "views/far_field_2d_window.h"
#include "views/near_field_window.h"
#include "views/opengl_form.h"
#include "views/pattern3d_source.h"

namespace vorlix {
namespace {

// The windows' engine calls as calls of the engine-busy state, each on the engine it borrows
// from the shelf, computing from the solution of the document's last run.
class EngineBusyGate : public EngineCallGate {
 public:
  EngineBusyGate(EngineBusyState& state, EngineShelf& shelf, const Document& document)
      : state_(state), shelf_(shelf), document_(document) {}
  bool Busy() const override { return state_.IsBusy(); }
  bool SolutionCurrent() const override { return document_.ResultsAreCurrent(); }
  EngineCall Enter(EngineKind kind, std::function<void()> requestStop) override {
    EngineShelf::Loan loan = shelf_.Lend(kind);
    if (!loan) return {};  // lent to another call
    CalculationEngine* engine = loan.get();
    return {std::make_shared<Held>(state_.BeginEngineCall(std::move(requestStop)), std::move(loan)), engine};
  }

 private:
  // Members end in reverse order: the engine is back before the busy state may end.
  struct Held {
    Held(EngineBusyState::Scope scope, EngineShelf::Loan engine) : busy(std::move(scope)), loan(std::move(engine)) {}
    EngineBusyState::Scope busy;
    EngineShelf::Loan loan;
  };
  EngineBusyState& state_;
  EngineShelf& shelf_;
  const Document& document_;
};

std::vector<AntennaWireEnds> RealWireEnds(const CRealWires& wires) {
  std::vector<AntennaWireEnds> ends;
  for (int i = 0; i < wires.Count; ++i) {
    const REALWIRE& w = wires.Wires[static_cast<std::size_t>(i)];
    ends.push_back({w.X1, w.Y1, w.Z1, w.X2, w.Y2, w.Z2});
  }
  return ends;
}

}  // namespace

ViewWindows::ViewWindows(QWidget& owner, Document& document, QString settings_folder, EngineBusyState& busy,
                         EngineShelf& engines, const EngineChoice& engine)
    : QObject(&owner),
      owner_(owner),
      document_(document),
      settings_folder_(std::move(settings_folder)),
      busy_(busy),
      engines_(engines),
      engine_(engine) {
  setObjectName("ViewWindows");
}

ViewWindows::~ViewWindows() {
  delete OpenGLForm.data();
  delete NrFieldForm.data();
  // The 2-D window reads the document's history.
  delete FFmField.data();
}

void ViewWindows::FollowDocument() {
  document_subscription_ = document_.Observe([this](const DocumentChange& change) { FollowResults(change); },
                                             Document::ObserverStage::Drawing);
}

// During an engine call of a view window nothing changes; a Start has ended before its run is
// taken over, so no window computes here.
void ViewWindows::FollowResults(const DocumentChange& change) {
  const bool current = document_.NewestRunIsCurrent();
  if (TFFmField* plot = FarField2DWindow();
      plot && (change.Has(ModelChange::kResults) || plot->ShowsCurrentRun() != current))
    plot->ShowNewestRun(current);
  if (!current) {
    // The 3-D and near-field windows show the field of the model the newest run calculated:
    // another model closes them.
    CloseFarField3D();
    CloseNearFieldWindow();
    return;
  }
  // A new run of the same model (Start pressed again, perhaps with the other engine): the
  // open 3-D window computes its grid from the new solution.
  if (OpenGLForm && document_.ResultsAreCurrent() && OpenGLForm->RunNumber() != document_.Solution()->Run)
    OpenGLForm->FollowRun(RunOpening());
}

int ViewWindows::CurrentRun() const { return document_.ResultsAreCurrent() ? document_.Solution()->Run : 0; }

void ViewWindows::OpenPlotWindow(int kind) {
  switch (kind) {
    case 1:
      // The 2-D window shows the newest run of the history, which holds its own copies.
      OpenFarField2DWindow(FFmField, &owner_, settings_folder_, document_.ResultHistory(),
                           document_.NewestRunIsCurrent());
      break;
    case 2:
      OpenFarField3D();  // the 3-D button toggles its window
      break;
    case 3: {
      // The near-field window: the arrays computed from another run's solution go first.
      NearFieldViewData& data = document_.TheNearFieldData();
      const bool opening = NearFieldWindow() == nullptr;
      const bool fresh = opening && data.RunNumber != CurrentRun();
      if (opening) data.RunNumber = CurrentRun();
      OpenNearFieldWindow(NrFieldForm, &owner_, settings_folder_, fresh, data, *ViewEngineGate(),
                          engine_.ChosenEngine());
      break;
    }
    default:
      break;
  }
}

TFFmField* ViewWindows::FarField2DWindow() const { return vorlix::FarField2DWindow(FFmField); }

TOpenGL_Form* ViewWindows::FarField3DWindow() const { return OpenGLForm.data(); }

TNrFieldForm* ViewWindows::NearFieldWindow() const { return vorlix::NearFieldWindow(NrFieldForm); }

void ViewWindows::CloseFarField2DWindow() { vorlix::CloseFarField2DWindow(FFmField); }

void ViewWindows::CloseNearFieldWindow() { vorlix::CloseNearFieldWindow(NrFieldForm); }

EngineCallGate* ViewWindows::ViewEngineGate() {
  if (!view_engine_gate_) view_engine_gate_ = std::make_unique<EngineBusyGate>(busy_, engines_, document_);
  return view_engine_gate_.get();
}

void ViewWindows::OpenFarField3D() {
  if (OpenGLForm) {
    // Open already: the button closes it (during its computation the close stops it and
    // waits for it).
    OpenGLForm->close();
    return;
  }
  if (!document_.ResultsAreCurrent()) return;  // no solution belongs to the model
  OpenGLForm = new TOpenGL_Form(RunOpening(), document_.ThePattern3DData(), &owner_);
  OpenGLForm->show();
}

Pattern3DOpening ViewWindows::RunOpening() {
  Pattern3DOpening opening;
  opening.Source = MakeLentEngineGridSource(engine_.ChosenEngine(), document_.Solution()->FreeSpace);
  // The antenna as the real wires show it: move, arc and patch records are no wire ends.
  opening.Antenna = RealWireEnds(document_.TheRealWires());
  // The grid kept from an earlier opening is shown again when it was computed from this run.
  opening.RunNumber = document_.Solution()->Run;
  opening.SettingsFolder = settings_folder_;
  opening.Gate = ViewEngineGate();
  return opening;
}

void ViewWindows::CloseFarField3D() {
  if (OpenGLForm) OpenGLForm->close();
}

}  // namespace vorlix
