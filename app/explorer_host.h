#pragma once
// What the explorer window asks of the main window it browses for: previews of the files
// the user selects, Start on the model shown, and the choice handed back at its close.
#include <QString>

namespace vorlix {

class ExplorerHost {
 public:
  // While an engine call runs, nothing the explorer asks for may replace the model.
  virtual bool RefuseWhileBusy() const = 0;
  // A ".pzl" opens fully; true when it was loaded.
  virtual bool OpenFromExplorer(const QString& file_name) = 0;
  // A ".vxq" or ".nec" is previewed: no model check, no recent list.
  virtual bool PreviewOwnModel(const QString& file_name) = 0;
  virtual bool PreviewNecDeck(const QString& file_name) = 0;
  // "Calculate" follows Start, and presses it (during a run Start acts as Stop).
  virtual bool StartEnabled() const = 0;
  virtual void CalTrgBtnClick() = 0;
  // The explorer closes; an empty name: no choice.
  virtual void ExplorerClosed(const QString& chosen_file) = 0;

 protected:
  ~ExplorerHost() = default;
};

}  // namespace vorlix
