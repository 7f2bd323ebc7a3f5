#pragma once
// What the calculation control asks of the window it sits on. The control owns the engines,
// Start/Stop, the run's state and the controls of the calculation settings; the window keeps
// the geometry, the view, the command states, the results store, the other windows and the
// dialogs in step with a run.
namespace vorlix {

struct ANTDEF;
struct CResult;
struct MainCommands;
struct ProgramTexts;
struct SegmentCurrentSet;

class CalculationHost {
 public:
  // The settings handlers act only once the window is shown: start-up fills the boxes first.
  virtual bool FormShownFlag() const = 0;
  // Start takes the values of every control that holds model values (its own and the name).
  virtual bool ReadControlValues() = 0;
  // The end of a run is drawn.
  virtual void DrawAntenna() = 0;
  virtual void UpdateCommandStates() = 0;
  // The plot commands follow the run: the 3-D and near-field views need its solution.
  virtual const MainCommands& Commands() const = 0;
  // The results store of MININEC runs, which Start copies and takes back.
  virtual CResult& Results() = 0;
  // The 3-D window would show the solution the run replaces: Start closes it.
  virtual void CloseFarField3DWindow() = 0;
  // An open wire definition dialog shows its unconfirmed copy in the real wires.
  virtual bool WireDefinitionOpen() const = 0;
  // MININEC's limit of current pulses: the setup's "Maximum pulses".
  virtual int MaxPulsesValue() const = 0;
  // The view draws these NEC-2 segment currents (null: none).
  virtual void ShowRunCurrents(const SegmentCurrentSet* currents) = 0;
  // A run brought currents: their zoom bar works while the view shows them.
  virtual void EnableCurrentZoom() = 0;
  // The small result picture shows the newest run.
  virtual void ShowRunResultPicture() = 0;
  // The prompts of the language in use (the antenna-under-ground warning).
  virtual const ProgramTexts& TextsShown() const = 0;
  // During a run the rest of the window and its dialogs are locked (enable false) and the
  // cursor waits; the antenna view stays live.
  virtual void LockWindowForCalc(bool enable) = 0;
  // The ground media and the user material are set up in their dialogs ("Setup", and a
  // material chosen without values).
  virtual void GndSetBtnClick() = 0;
  virtual void ShowUserMaterDlg() = 0;
  // A double click on the material list runs the edit command of the user material.
  virtual void OpenUserMaterialCommand() = 0;

 protected:
  ~CalculationHost() = default;
};

}  // namespace vorlix
