#pragma once
// What an editing page asks of the window it sits on. A page changes the model through the
// document, which keeps the real wires, the results and the modified flag in step and tells
// the window and the view.
#include <cstdint>

namespace vorlix {

class PageHost {
 public:
  // The user chose an item: the model as it is now is what the modified flag is measured
  // against (a pending wire edit keeps the start it has).
  virtual void TakePageEditStart() = 0;
  // The chosen item is drawn marked: the view draws again.
  virtual void DrawAntenna() = 0;
  // Only NEC-2 calculates lines and networks: a line marked for calculation chooses it.
  virtual void ChooseNecEngine() = 0;
  // The commands on the selected wire follow the selection.
  virtual void UpdateEditCommandStates() = 0;
  // The chosen wire changed: the view follows it (centred on it when it turns around the
  // selected wire).
  virtual void WireChosen() = 0;
  // A wire chosen in the list is the view's picked wire.
  virtual void PickTag(std::int32_t tag) = 0;
  // A click on the radius box: the radius dialog of the selected wire.
  virtual void RadEdDblClick() = 0;

 protected:
  ~PageHost() = default;
};

}  // namespace vorlix
