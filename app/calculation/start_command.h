#pragma once
// Start as another window presses it: the explorer's "Calculate" follows Start's state and
// presses it (during a run Start acts as Stop). The calculation control owns Start.
namespace vorlix {

class StartCommand {
 public:
  // Whether Start can be pressed now: also while a typed value waits for its check, which a
  // press runs first. A check owed to the command under way is made before the answer.
  virtual bool StartEnabled() = 0;
  virtual void CalTrgBtnClick() = 0;

 protected:
  ~StartCommand() = default;
};

}  // namespace vorlix
