#pragma once
// What the explorer window asks of the main window it browses for: previews of the files the
// user selects and the choice handed back at its close. Start and the busy state it follows
// are the calculation control's.
#include <QString>

namespace vorlix {

class ExplorerHost {
 public:
  // A ".pzl" opens fully; true when it was loaded.
  virtual bool OpenFromExplorer(const QString& file_name) = 0;
  // A ".vxq" or ".nec" is previewed: no model check, no recent list.
  virtual bool PreviewOwnModel(const QString& file_name) = 0;
  virtual bool PreviewNecDeck(const QString& file_name) = 0;
  // The explorer closes; an empty name: no choice.
  virtual void ExplorerClosed(const QString& chosen_file) = 0;

 protected:
  ~ExplorerHost() = default;
};

}  // namespace vorlix
