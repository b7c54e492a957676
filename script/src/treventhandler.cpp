// Runs one of the script's On Event handlers to its return, inside the
// kernel's callback that reported the occurrence.
#include <functional>
#include <utility>
#include <vector>

#include "platform/ticks.h"
#include "script/opcodes.h"
#include "script/scripttask.h"
#include "script/scriptvariant.h"

namespace ql::script {

namespace {

// Instruction type codes of the parameter cells.
constexpr uint8_t kIntegerCell = 0;
constexpr uint8_t kStringCell = 4;

}  // namespace

void TScriptTask::RunEventHandler(uint32_t address) {
  const uint32_t start = handlerClock_ ? handlerClock_() : GetTickCount();
  EnterEventHandler();
  // The marker the handler's return pops as its return address.
  stack_.PushInteger(static_cast<int32_t>(kEventReturnAddress));
  const uint32_t saved = pc_;
  pc_ = address;
  while (state_ == kRunning) {
    Step();
    if (pc_ == kEventReturnAddress) break;
    // Checked after every instruction, so a handler stuck inside one
    // blocking kernel call is ended as soon as that call returns.
    const uint32_t now = handlerClock_ ? handlerClock_() : GetTickCount();
    if (now - start > kEventHandlerLimitMs) {
      FatalError("trtask_cpp_585", "stuck in an event handler");
      break;
    }
  }
  pc_ = saved;
  LeaveEventHandler();
}

ScriptValue TScriptTask::CallEventHandler(uint32_t address, std::span<const HandlerArgument> arguments) {
  ScriptValue result;
  result.type = kTypeNone;
  if (state_ != kRunning) return result;
  history_.Push(pc_, variables_.Top(), stack_.Length(), cellBase_, stackBase_);
  std::vector<uint32_t> cells;
  cells.reserve(arguments.size());
  for (const HandlerArgument& argument : arguments) {
    const uint32_t cell = variables_.NewCell(argument.isText ? kStringCell : kIntegerCell, 0);
    if (state_ != kRunning) return result;
    if (argument.isText)
      variables_.StoreText(cell, argument.text);
    else
      variables_.Store(cell, ScriptValue{kTypeInteger, {argument.whole}});
    cells.push_back(cell);
  }
  const uint32_t base = stack_.Count();
  for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) stack_.PushInteger(static_cast<int32_t>(*cell));
  const int32_t outer = std::exchange(eventFrame_, history_.Top());
  RunEventHandler(address);
  eventFrame_ = outer;
  if (state_ != kRunning) return result;
  variables_.FreeCells(static_cast<uint32_t>(cells.size()));
  // A Function's return leaves its result above what the stack held.
  if (stack_.Count() > base) result = stack_.Pop(stack_.TopKind());
  while (stack_.Count() > base) stack_.PopAny();
  return result;
}

}  // namespace ql::script
