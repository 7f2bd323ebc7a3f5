#pragma once
// The view windows of one main window: the 2-D far-field window (Tag 1 of the tool bar's
// view buttons), the 3-D far-field window (Tag 2, the button toggles it) and the near-field
// window (Tag 3), at most one of each. Each reads the main window's document; their engine
// calls take part in the calculation control's engine-busy state and borrow the engine the
// user chose from its shelf for as long as they run.
// They are a child of the main window on its object tree, where they can be found by their
// name; their owner ends them before the window's base class deletes its children.
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "model/document/document.h"

class QWidget;

namespace vorlix {

class EngineBusyState;
class EngineCallGate;
class EngineChoice;
class EngineShelf;
class TFFmField;
class TNrFieldForm;
class TOpenGL_Form;
struct Pattern3DOpening;

class ViewWindows : public QObject {
  Q_OBJECT
 public:
  ViewWindows(QWidget& owner, Document& document, QString settings_folder, EngineBusyState& busy, EngineShelf& engines,
              const EngineChoice& engine);
  // Deletes the windows still open: they read the document and mark the busy state, so they
  // go before the main window's members.
  ~ViewWindows() override;

  // From now on the windows follow the document's newest run: an open 2-D window shows it,
  // marked when it did not calculate the model as it is now; the 3-D and near-field windows
  // close then, and a new run of the same model is the 3-D window's next grid.
  void FollowDocument();
  // The view buttons' command: 1 the 2-D window, 2 the 3-D window (toggled), 3 the near field.
  Q_INVOKABLE void OpenPlotWindow(int kind);
  // The open windows, or null; closing goes through their own close paths (their settings
  // are written).
  TFFmField* FarField2DWindow() const;
  TNrFieldForm* NearFieldWindow() const;
  TOpenGL_Form* FarField3DWindow() const;
  void CloseFarField2DWindow();
  void CloseNearFieldWindow();
  // Opens the 3-D window, or closes it when it is open.
  void OpenFarField3D();
  void CloseFarField3D();
  // The engine-busy state as the view windows take part in it, lending each call its engine.
  EngineCallGate* ViewEngineGate();

 private:
  // The run whose solution the views compute from, 0 when none belongs to the model.
  int CurrentRun() const;
  void FollowResults(const DocumentChange& change);
  // What the 3-D window computes the last run's grid with; the document holds a current solution.
  Pattern3DOpening RunOpening();

  QWidget& owner_;
  Document& document_;
  QString settings_folder_;
  EngineBusyState& busy_;
  EngineShelf& engines_;
  const EngineChoice& engine_;
  QPointer<TOpenGL_Form> OpenGLForm;
  QPointer<TFFmField> FFmField;
  QPointer<TNrFieldForm> NrFieldForm;
  std::unique_ptr<EngineCallGate> view_engine_gate_;
  Document::Subscription document_subscription_;
};

}  // namespace vorlix
