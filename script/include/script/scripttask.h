// A running script: its compiled image and the machine that runs the
// image's code, with the operand stack, the registers, the variable table,
// the call history and the error state. Step runs one instruction; Run runs
// a slice of at most 8000 while the task is running. A run-time error is
// trapped by an On Error setting of the running procedure or one of its
// callers, else reported once through the reporter; a fatal error ends
// the task (state 6) with its text kept for the caller to show.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/builtinargs.h"
#include "script/callhistory.h"
#include "script/compiledimage.h"
#include "script/linetable.h"
#include "script/operandstack.h"
#include "script/scripterrors.h"
#include "script/scriptfaults.h"
#include "script/variabletable.h"

namespace ql::script {

class TScriptTask;

// Where the task shows a run-time error that nothing traps.
class ScriptReporter {
 public:
  virtual void ShowRunTimeError(const std::u16string& caption, const std::u16string& text) = 0;

 protected:
  ~ScriptReporter() = default;
};

// The run-time library beyond the machine: built-ins other than the array
// intrinsics, Declare'd DLL calls and On Event handlers.
class ScriptServices {
 public:
  virtual void CallBuiltin(TScriptTask& task, int32_t id) = 0;
  virtual void CallDll(TScriptTask& task) = 0;
  // address 0 removes the handler of the event kind.
  virtual void SetEventHandler(TScriptTask& task, uint8_t eventKind, uint32_t address) = 0;

 protected:
  ~ScriptServices() = default;
};

class TScriptTask : public ScriptFaults {
 public:
  static constexpr uint32_t kSliceBudget = 8000;
  enum TaskState : int32_t { kStarting = 0, kCompiling = 1, kRunning = 2, kEnded = 3, kCompileFailed = 5, kAborting = 6 };
  static constexpr int kRegisters = 4;

  // Without services every other built-in is the fatal "unknown function"
  // and DLL calls and On Event are unknown instructions.
  TScriptTask(CompiledScriptImage image, ScriptReporter& reporter, ScriptServices* services = nullptr);
  ~TScriptTask();
  TScriptTask(const TScriptTask&) = delete;
  TScriptTask& operator=(const TScriptTask&) = delete;

  // One instruction: 1 after CALL, 2 after a return, else 0.
  int Step();
  // Instructions while the task runs, at most budget; answers how many ran.
  uint32_t Run(uint32_t budget = kSliceBudget);

  TaskState State() const { return state_; }
  // A built-in that stops the script: the machine stops after the
  // current instruction.
  void EndScript() { state_ = kEnded; }
  // A built-in that starts a wait: the slice ends after the current
  // instruction, the task still running.
  void EndSlice() { sliceEnded_ = true; }
  uint32_t Pc() const { return pc_; }

  // ScriptFaults: a run-time error recorded with the line and file of the
  // current instruction and trapped after it; a fatal error.
  void RaiseError(int32_t number) override;
  void FatalError(std::string_view key, std::string_view english) override;
  // The first fatal error's text, empty when none.
  const std::u16string& FatalText() const { return fatalText_; }
  int32_t ErrorNumber() const { return errorNumber_; }
  // Err = n: the number alone, nothing raised.
  void SetErrorNumber(int32_t number) { errorNumber_ = number; }
  uint32_t ErrorLine() const { return errorLine_; }
  // Errors of either kind reported so far; only the first is shown.
  int32_t ReportCount() const { return reportCount_; }
  bool AlternateMouseEvents() const { return alternateMouseEvents_; }
  // Above zero while one of the script's event handlers runs; the guarded
  // built-ins refuse to run then.
  int32_t EventHandlerDepth() const { return eventHandlerDepth_; }
  // The guard of the built-ins an event handler may not call: while one
  // runs, error 3002 is raised and the answer is true.
  bool RefusedInEventHandler() {
    if (eventHandlerDepth_ == 0) return false;
    RaiseError(kErrorInEventHandler);
    return true;
  }
  // One parameter of an event handler: a number or a text.
  struct HandlerArgument {
    bool isText = false;
    int32_t whole = 0;
    std::string_view text;
  };
  // The longest an event handler may run before it is abandoned with the
  // fatal "stuck in an event handler".
  static constexpr uint32_t kEventHandlerLimitMs = 5000;
  // Runs the handler at the address to its return, its parameters passed
  // by reference in new cells; a Function's result, kTypeNone for a Sub
  // or when the task is not running (then nothing runs).
  ScriptValue CallEventHandler(uint32_t address, std::span<const HandlerArgument> arguments);
  void RunEventHandler(uint32_t address);
  // The millisecond tick of the handler limit (the system's when empty).
  void SetHandlerClock(std::function<uint32_t()> clock) { handlerClock_ = std::move(clock); }
  void EnterEventHandler() { ++eventHandlerDepth_; }
  void LeaveEventHandler() {
    if (eventHandlerDepth_ > 0) --eventHandlerDepth_;
  }

  OperandStack& Stack() { return stack_; }
  VariableTable& Variables() { return variables_; }
  CallHistory& History() { return history_; }
  const CompiledScriptImage& Image() const { return image_; }
  const ScriptValue& Result(int index) const { return results_[index]; }

  // For built-ins. The argument list: the count, then the kind words and
  // the values, the first argument's first; a count the stack cannot hold
  // is the fatal "stack underflow" and an empty list.
  BuiltinArgList PopArgList();
  // The top entry of any type as a 32-bit integer: a String by the Double
  // conversion plus 0.5, truncated; a Single, Double or Variant by its
  // Long conversion (error 6 outside the range).
  int32_t PopAsInteger();
  // Converts the top entry, whatever its type, to the instruction type code.
  void ConvertTop(uint8_t typeCode);
  uint32_t CellBase() const { return cellBase_; }
  uint32_t StackBase() const { return stackBase_; }

 private:
  // Code readers: at the end of the code the fatal "Code segment
  // breached", 0, and pc unchanged.
  // The readers run for every instruction: inlined, the fault out of line.
  bool HasCode(uint32_t size) {
    if (uint64_t{pc_} + size <= code_.size()) return true;
    CodeBreached();
    return false;
  }
  void CodeBreached();
  uint8_t ReadByte() { return HasCode(1) ? code_[pc_++] : 0; }
  int32_t ReadInt() {
    if (!HasCode(4)) return 0;
    const uint32_t word = ReadWord(code_, pc_);
    pc_ += 4;
    return static_cast<int32_t>(word);
  }
  float ReadFloat();
  double ReadDouble();
  // pc := address, which must lie in the code (or be the event return).
  void JumpTo(uint32_t address);
  void Execute(uint8_t opcode);

  // The instructions by family.
  void PushImmediate();
  void PushCell(uint8_t typeCode, uint32_t cell);
  void StoreCell(uint8_t typeCode, uint32_t cell);
  // The cell number in the parameter slot at a frame-relative byte offset.
  std::optional<uint32_t> ParamCell(int32_t offset);
  void Arithmetic(Opcode op, uint8_t typeCode);
  void WholeArithmetic(Opcode op, ValueType type);
  void RealArithmetic(Opcode op, ValueType type);
  void VariantArithmetic(Opcode op);
  void Compare(Opcode op, uint8_t typeCode);
  void Convert(uint8_t from, uint8_t to);
  // Between the number types: Integer, Long, Single, Double.
  void ConvertNumber(ValueType from, ValueType to);
  static void SetFromValue(ScriptVariant& target, const ScriptValue& value);
  // Pushes the source converted to a number or String type.
  void PushConverted(ScriptVariant& source, ValueType to);
  void Return(bool withResult);
  void CallBuiltin(int32_t id);
  void OnEvent(bool alternate);

  // Arrays, the built-ins the machine runs itself (QL_TASK_BUILTINS): the
  // element of the subscripts on the stack; ReDim.
  std::optional<uint32_t> IntrinsicCell(int32_t id);
  std::optional<uint32_t> ElementIndex(uint32_t cell);
  void LoadElement(int32_t id);
  void StoreElement(int32_t id);
  void ReDim(int32_t id);

  // The error trap and its instructions.
  void HandlePendingError();
  void ReportRunTimeError();
  void OnError(uint32_t setting);
  void Resume(uint32_t target);
  std::u16string FileNameAt(uint32_t address) const;

  // Declared in the order of construction: the error state is ready
  // before the variable table, whose setup may already fail.
  CompiledScriptImage image_;
  ScriptReporter& reporter_;
  ScriptServices* services_;
  std::span<const uint8_t> code_;
  LineTable lines_;
  TaskState state_ = kRunning;

  uint32_t pc_ = 0;
  uint32_t instructionStart_ = 0;
  uint32_t cellBase_ = 0;
  uint32_t stackBase_ = 0;
  bool alternateMouseEvents_ = false;
  bool sliceEnded_ = false;
  std::function<uint32_t()> handlerClock_;
  int32_t eventHandlerDepth_ = 0;

  int32_t errorNumber_ = 0;
  uint32_t errorLine_ = 0;
  uint32_t errorFile_ = 0;
  bool pending_ = false;
  bool inHandler_ = false;
  int32_t handlerFrame_ = -1;
  // The frame of the innermost running event handler, 0 when none runs:
  // the trap does not reach below it into the code the event interrupted.
  int32_t eventFrame_ = 0;
  uint32_t resumeAddress_ = 0;
  uint32_t resumeNextAddress_ = 0;
  int32_t reportCount_ = 0;
  std::u16string fatalText_;

  OperandStack stack_;
  VariableTable variables_;
  CallHistory history_;
  std::array<ScriptValue, kRegisters> results_{};
};

// The captions of the two error boxes.
std::u16string RunTimeErrorCaption();
inline constexpr char16_t kInternalErrorCaption[] = u"Internal Script Error";

}  // namespace ql::script
