#pragma once
// A user's command: the handling of one input (a click, a key, a shortcut, a drop, an input
// method's text) with all it sets off before control goes back to the event loop, the modal
// dialogs it opens included. Work worth doing once per command, on what the command left
// (Start's check of the model), waits for its end.
//
// A value typed key by key is reported inside a scope of its own kind: the next key may follow
// at once, so work worth doing once per value waits for the edit's end or a pause in the keys.
//
// The scopes are the window thread's: the thread that makes the first scope owns them, and
// every use on another thread is a fault (asserted).
#include <functional>

namespace vorlix {

class CommandScope {
 public:
  enum class Kind {
    kInput,     // the handling of an input, a command of its own or a step of the one under way
    kTypedKey,  // the report of a value typed key by key
  };
  explicit CommandScope(Kind kind = Kind::kInput);
  // Ends the command if End() has not: on a way out by an exception, what waits for it is
  // still told, and a failure of that is dropped, as the first one is on its way.
  ~CommandScope();
  CommandScope(const CommandScope&) = delete;
  CommandScope& operator=(const CommandScope&) = delete;

  // Ends the scope; when it is the outermost, what waits for the command's end is told now.
  void End();

  // Whether a command is being handled.
  static bool UnderWay();
  // Whether a value typed key by key is being reported.
  static bool TypedKeyUnderWay();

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
  Kind kind_;
  bool ended_ = false;
};

}  // namespace vorlix
