#include "platform/core/command_scope.h"

#include <algorithm>
#include <cassert>
#include <thread>
#include <utility>
#include <vector>

namespace vorlix {
namespace {

// The scopes open and what waits for the command's end: one thread's, the first scope's.
struct Commands {
  std::thread::id thread;
  std::vector<const CommandScope*> open;  // the innermost last
  std::vector<CommandScope::Ending*> waiting;
};

Commands& TheCommands() {
  static Commands commands;
  assert(commands.thread == std::thread::id() || commands.thread == std::this_thread::get_id());
  return commands;
}

}  // namespace

CommandScope::CommandScope(Kind kind) : kind_(kind) {
  Commands& commands = TheCommands();
  if (commands.thread == std::thread::id()) commands.thread = std::this_thread::get_id();
  commands.open.push_back(this);
}

CommandScope::~CommandScope() {
  if (ended_) return;
  try {
    End();
  } catch (...) {
  }
}

void CommandScope::End() {
  if (std::exchange(ended_, true)) return;
  Commands& commands = TheCommands();
  std::vector<const CommandScope*>& open = commands.open;
  open.erase(std::find(open.rbegin(), open.rend(), this).base() - 1);
  if (!open.empty()) return;
  // One at a time: a told Ending may end others (the document that waited goes with it), and
  // an Ending that goes takes itself off the list.
  std::vector<Ending*>& waiting = commands.waiting;
  while (!waiting.empty()) {
    Ending* next = waiting.front();
    waiting.erase(waiting.begin());
    next->waiting_ = false;
    const std::function<void()> ended = std::move(next->ended_);  // `next` may go while told
    ended();
  }
}

bool CommandScope::UnderWay() { return !TheCommands().open.empty(); }

bool CommandScope::TypedKeyUnderWay() {
  const std::vector<const CommandScope*>& open = TheCommands().open;
  return std::any_of(open.begin(), open.end(),
                     [](const CommandScope* scope) { return scope->kind_ == Kind::kTypedKey; });
}

CommandScope::Ending::Ending(std::function<void()> ended) : ended_(std::move(ended)) {
  if (!UnderWay()) return;
  TheCommands().waiting.push_back(this);
  waiting_ = true;
}

CommandScope::Ending::~Ending() {
  if (!waiting_) return;
  std::vector<Ending*>& waiting = TheCommands().waiting;
  waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
}

}  // namespace vorlix
