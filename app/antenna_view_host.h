#pragma once
// What the antenna view asks of the window it sits in. The view reads the model through the
// document; the editing pages, the run state and the window's commands stay with the window.
class QAction;
class QString;

namespace vorlix {

// The items chosen on the editing pages (1-based wire, 0-based others; -1: none).
struct ViewChoices {
  int wire = 0;
  int source = -1;
  int load = -1;
  int two_port = -1;
};

// What the runs so far left for the view to draw.
struct ViewRunFacts {
  bool nec_engine = false;      // the NEC-2 engine is chosen
  bool last_run_ok = false;     // the last run succeeded and its results belong to the model
  bool currents_fresh = false;  // the currents belong to the model shown
  int run_count = 0;            // successful runs so far
};

class AntennaViewHost {
 public:
  // While an engine call runs, the view's commands change nothing (it still turns and pans).
  virtual bool RefuseWhileBusy() const = 0;
  // The chosen items are drawn marked; the chosen wire is a rotation centre and the pop-up's subject.
  virtual ViewChoices ChosenItems() const = 0;
  // A wire picked in the view is chosen as a click in the wire list would choose it; with
  // toggle_check its check mark turns over as well.
  virtual void ChooseWire(int index, bool toggle_check) = 0;
  // A line or network picked in the view is chosen as a click in the line list would choose it.
  virtual void ChooseTwoPort(int index) = 0;
  // Without the editing pages on the screen the view shows its info panel.
  virtual bool EditingPagesOnScreen() const = 0;
  // Whether currents are drawn and the current zoom bar is usable.
  virtual ViewRunFacts RunFacts() const = 0;
  // The pen-width command is the window's (its check is a setting); the view's pop-up shows it.
  virtual QAction* PenWidthCommand() const = 0;
  // A double click on the result picture acts as the 2-D far-field tool button.
  virtual QAction* FarField2DCommand() const = 0;
  // The folder the picture's save dialog opens in.
  virtual QString PictureFolder() const = 0;

 protected:
  ~AntennaViewHost() = default;
};

}  // namespace vorlix
