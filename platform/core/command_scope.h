#pragma once
// A user's command: the handling of one input (a click, a key, a shortcut, a drop) with all
// it sets off before control goes back to the event loop, the modal dialogs it opens
// included. Work worth doing once per command, on what the command left (Start's check of
// the model), waits for its end. Used on the window's thread only.
#include <functional>

namespace vorlix {

class CommandScope {
 public:
  CommandScope();
  // Ends the command if End() has not: on a way out by an exception, what waits for it is
  // still told, and a failure of that is dropped, as the first one is on its way.
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

  // Ends the scope; when it is the outermost, what waits for the command's end is told now.
  void End();

  // Whether a command is being handled.
  static bool UnderWay();

  // Tells `ended`, once, when the command under way ends, unless the Ending goes first.
  // Made while no command is under way, it waits for nothing.
  class Ending {
   public:
    explicit Ending(std::function<void()> ended);
    ~Ending();
    Ending(const Ending&) = delete;
    Ending& operator=(const Ending&) = delete;

   private:
    friend class CommandScope;
    std::function<void()> ended_;
    bool waiting_ = false;
  };

 private:
  bool ended_ = false;
};

}  // namespace vorlix
