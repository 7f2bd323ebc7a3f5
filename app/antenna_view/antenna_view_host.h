#pragma once
// What the antenna view asks of the window it sits in: two of the window's commands and the
// folder its pictures go to. The view reads the model through the document; what it needs of
// the editing pages, the engine switch and the busy state it is given by those parts.
class QAction;
class QString;

namespace vorlix {

class AntennaViewHost {
 public:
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
