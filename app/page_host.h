#pragma once
// What an editing page asks of the window it sits on. A page writes the model's records
// itself; the window keeps the geometry, the view, the command states, the results and the
// modified flag in step with them.
namespace vorlix {

class PageHost {
 public:
  // While an engine call runs, a page's edit is refused (the page shows the model again).
  virtual bool RefuseWhileBusy() const = 0;
  // The user chose an item: the model as it is now is what the modified flag is measured
  // against.
  virtual void TakePageEditStart() = 0;
  // The record of the item shown changed: the modified flag follows and earlier results
  // are stale.
  virtual void RecordEdited() = 0;
  // The flag alone, after a change the window has already dealt with.
  virtual void SettlePageEditFlag() = 0;
  // The element count or the kinds changed: the lists and pages are filled again.
  virtual void ModelChanged() = 0;
  // A source, load or line end moved: the calculation wires are built again.
  virtual void RebuildGeometry() = 0;
  virtual void DrawAntenna() = 0;
  virtual void UpdateCommandStates() = 0;
  // Only NEC-2 calculates lines and networks: a line marked for calculation chooses it.
  virtual void ChooseNecEngine() = 0;
  // Earlier results no longer belong to the model; fields_refilling: the NEC-2 currents and
  // the run stay (a wire's boxes written back), refilling: the fresh views stay.
  virtual void InvalidateResults(bool fields_refilling, bool refilling) = 0;
  // The commands on the selected wire follow the selection.
  virtual void UpdateEditCommandStates() = 0;
  // The chosen wire changed: the view follows it (centred on it when it turns around the
  // selected wire).
  virtual void WireChosen() = 0;
  // A click on the radius box: the radius dialog of the selected wire.
  virtual void RadEdDblClick() = 0;

 protected:
  ~PageHost() = default;
};

}  // namespace vorlix
