#pragma once
// The antenna view as the edit commands drive it: its pop-up menu takes their items, it draws
// the model after an edit (straight onto the picture during a dialog's live step, or with a
// dialog's unconfirmed wires in place of the model's), fits the model after a dialog that
// changed it as a whole and keeps or restores its rotation centre around one.
#include <cstdint>
#include <functional>

class QMenu;
class QObject;

namespace vorlix {

struct CRealWires;

class AntennaView {
 public:
  // The rotation centre the row of radio buttons chooses.
  static constexpr int kCentreOrigin = 0;        // " X=0, Y=0, Z=H"
  static constexpr int kCentreSelectedWire = 1;  // "Selected wire"
  static constexpr int kCentreAntenna = 2;       // "Center of antenna"

  virtual QMenu* ViewPopupMenu() const = 0;
  virtual void DrawAntenna() = 0;        // the whole view, drawn off-screen and shown once
  virtual void DrawAntennaDirect() = 0;  // the reduced view straight onto the shown picture
  virtual void RedrawView() = 0;         // repaint the window, then DrawAntenna
  // A dialog's unconfirmed copy of the real wires, drawn in place of the model's until it is
  // taken back (null). The copy must outlive its showing.
  virtual void ShowWireOverlay(const CRealWires* wires) = 0;
  virtual void FitViewScale() = 0;  // the model's fit: zoom base 0.7 x the fit scale
  // Runs steps that would each draw the view (a change of the model, a fit, a new centre) with
  // its drawing held, then draws it once: one command, one picture.
  virtual void DrawOnceAfter(const std::function<void()>& steps) = 0;
  virtual void AllViewBtnClick() = 0;
  // kCentre...: the rotation centre chosen now; RestoreCentre marks one and turns the view
  // about it as its button does.
  virtual int CentreChoice() const = 0;
  virtual void RestoreCentre(int centre) = 0;
  virtual void FullWRbClick(QObject* sender) = 0;
  // An edit command makes the view forget its last press (the pop-up's centre point).
  virtual void ForgetLastPress() = 0;
  // The tag of the wire last picked in the view (or chosen in the wire list).
  virtual std::int32_t PickedTag() const = 0;

 protected:
  ~AntennaView() = default;
};

}  // namespace vorlix
