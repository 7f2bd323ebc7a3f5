#include "platform/core/command_scope.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vorlix {
namespace {

int command_depth = 0;
std::vector<CommandScope::Ending*>& WaitingEndings() {
  static std::vector<CommandScope::Ending*> waiting;
  return waiting;
}

}  // namespace

CommandScope::CommandScope() { ++command_depth; }

CommandScope::~CommandScope() {
  if (ended_) return;
  try {
    End();
  } catch (...) {
  }
}

void CommandScope::End() {
  if (std::exchange(ended_, true) || --command_depth > 0) return;
  // One at a time: a told Ending may end others (the document that waited goes with it), and
  // an Ending that goes takes itself off the list.
  std::vector<Ending*>& waiting = WaitingEndings();
  while (!waiting.empty()) {
    Ending* next = waiting.front();
    waiting.erase(waiting.begin());
    next->waiting_ = false;
    const std::function<void()> ended = std::move(next->ended_);  // `next` may go while told
    ended();
  }
}

bool CommandScope::UnderWay() { return command_depth > 0; }

CommandScope::Ending::Ending(std::function<void()> ended) : ended_(std::move(ended)) {
  if (!UnderWay()) return;
  WaitingEndings().push_back(this);
  waiting_ = true;
}

CommandScope::Ending::~Ending() {
  if (!waiting_) return;
  std::vector<Ending*>& waiting = WaitingEndings();
  waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
}

}  // namespace vorlix
