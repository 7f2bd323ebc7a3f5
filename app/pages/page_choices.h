#pragma once
// The editing pages as the antenna view asks them: what is chosen there is drawn marked, and
// what the user picks in the view is chosen there as a click in a list would choose it.
namespace vorlix {

// The items chosen on the editing pages (1-based wire, 0-based others; -1: none).
struct ViewChoices {
  int wire = 0;
  int source = -1;
  int load = -1;
  int two_port = -1;
};

class PageChoices {
 public:
  // The chosen wire is also a rotation centre and the view pop-up's subject.
  virtual ViewChoices ChosenItems() const = 0;
  // A wire picked in the view; with toggle_check its check mark turns over as well.
  virtual void ChooseWire(int index, bool toggle_check) = 0;
  // A line or network picked in the view.
  virtual void ChooseTwoPort(int index) = 0;
  // Without the pages on the screen the view shows its info panel.
  virtual bool EditingPagesOnScreen() const = 0;

 protected:
  ~PageChoices() = default;
};

}  // namespace vorlix
