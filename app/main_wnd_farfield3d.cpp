// The 3-D far-field window as the main window opens and closes it: the 3-D button toggles it,
// Start and the main window's close close it, and its grid computation is an engine call of
// the main window's engine-busy state.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>

#include "app/main_wnd.h"
#include "model/wires/real_wires.h"
#include "views/opengl_form.h"

namespace vorlix {
namespace {

// The window's engine calls as calls of the engine-busy state.
class EngineBusyGate : public EngineCallGate {
 public:
  explicit EngineBusyGate(EngineBusyState& state) : state_(state) {}
  bool Busy() const override { return state_.IsBusy(); }
  std::shared_ptr<void> Enter(std::function<void()> requestStop) override {
    return std::make_shared<EngineBusyState::Scope>(state_.BeginEngineCall(std::move(requestStop)));
  }

 private:
  EngineBusyState& state_;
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

TOpenGL_Form* TMainWnd::FarField3DWindow() const { return OpenGLForm.data(); }

EngineCallGate* TMainWnd::ViewEngineGate() {
  if (!view_engine_gate_) view_engine_gate_ = std::make_unique<EngineBusyGate>(engine_busy_);
  return view_engine_gate_.get();
}

void TMainWnd::OpenFarField3D() {
  if (OpenGLForm) {
    // Open already: the button closes it (during its computation the close stops it and
    // waits for it).
    OpenGLForm->close();
    return;
  }
  if (RefuseWhileBusy()) return;
  Pattern3DOpening opening;
  opening.Source = MakeEngineGridSource(Engine(), LastRunFreeSpace);
  // The antenna as the real wires show it: move, arc and patch records are no wire ends.
  opening.Antenna = RealWireEnds(document_.TheRealWires);
  opening.RunNumber = RunCount;
  opening.NeedsCompute = Pattern3DFresh;
  Pattern3DFresh = false;
  opening.SettingsFolder = options_.settings_folder;
  opening.Gate = ViewEngineGate();
  OpenGLForm = new TOpenGL_Form(std::move(opening), document_.ThePattern3DData, this);
  OpenGLForm->setWindowFlag(Qt::Window);
  OpenGLForm->show();
}

QWidget* TMainWnd::OpenViewWindowForPicture(const QString& name) {
  if (name != "3d" || !commands_[Command::PlotFarField3D]->isEnabled()) return nullptr;
  commands_[Command::PlotFarField3D]->trigger();
  QElapsedTimer clock;
  clock.start();
  constexpr int kGridWaitMs = 30000;
  while (clock.elapsed() < kGridWaitMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!OpenGLForm) return nullptr;  // closed: the grid could not be computed
    if (OpenGLForm->GridShown()) {
      // One more round for the drawing the grid asked for.
      QElapsedTimer settle;
      settle.start();
      while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      return OpenGLForm;
    }
  }
  return nullptr;
}

void TMainWnd::CloseFarField3D() {
  if (OpenGLForm) OpenGLForm->close();
}

}  // namespace vorlix
