// Raising and reporting errors, and the On Error trap: the search for a
// handler over the call history, the unwinding of the frames above it,
// On Error, Resume and Resume Next.
#include "script/errortable.h"
#include "script/scripterrors.h"
#include "script/scriptlanguage.h"
#include "script/scripttask.h"
#include "text/utf16.h"

namespace ql::script {

std::u16string RunTimeErrorCaption() { return ScriptTranslate("trutil_cpp_78", "Script Run Time Error"); }

std::u16string TScriptTask::FileNameAt(uint32_t address) const {
  return Latin1ToUtf16(image_.ConstantString(lines_.SourceFileName(address)).value_or(std::string_view()));
}

void TScriptTask::RaiseError(int32_t number) {
  errorNumber_ = number;
  errorLine_ = lines_.LineNumber(instructionStart_);
  errorFile_ = lines_.SourceFileName(instructionStart_);
  pending_ = true;
}

void TScriptTask::FatalError(std::string_view key, std::string_view english) {
  state_ = kAborting;
  if (reportCount_++ != 0) return;
  std::u16string text = u"fatal error : ";
  const std::u16string file = FileNameAt(instructionStart_);
  if (!file.empty()) text += u"in file " + file + u" ";
  text += u"line " + ToString(lines_.LineNumber(instructionStart_)) + u" : ";
  text += key.empty() ? Latin1ToUtf16(english) : ScriptTranslate(key, english);
  fatalText_ = std::move(text);
}

void TScriptTask::ReportRunTimeError() {
  if (reportCount_++ != 0) return;
  std::u16string text = u"Error #" + ToString(errorNumber_) + u" on line " + ToString(errorLine_) + u"\n";
  const std::u16string file =
      Latin1ToUtf16(image_.ConstantString(errorFile_).value_or(std::string_view()));
  if (!file.empty()) text += u"in file " + file + u"\n";
  text += ErrorText(errorNumber_);
  reporter_.ShowRunTimeError(RunTimeErrorCaption(), text);
}

void TScriptTask::HandlePendingError() {
  // An error inside a handler is caught only below the frame whose handler
  // runs; one inside an event handler only by the handler's own frames, for
  // the code it interrupted does not go on before the handler has returned.
  const int32_t frames = history_.FramesToHandler(inHandler_ ? handlerFrame_ : -1, eventFrame_);
  if (frames < 0) {
    ReportRunTimeError();
    return;
  }
  for (int32_t i = 0; i < frames && state_ == kRunning; ++i) {
    const CallFrame frame = history_.TopFrame();
    JumpTo(frame.returnAddress);
    while (stack_.Length() > frame.stackLength && stack_.Count() > 0) stack_.PopAny();
    if (frame.cellTop < variables_.Top()) variables_.FreeCells(variables_.Top() - frame.cellTop);
    cellBase_ = frame.cellBase;
    stackBase_ = frame.stackBase;
    history_.Pop();
  }
  if (state_ != kRunning) return;
  // The script goes on at the start of a statement, a handler's or the
  // failed one's: what the failed statement had pushed goes, so that the
  // procedure's epilogue pops the bases and the return address its
  // prologue and its caller pushed.
  while (stack_.Length() > stackBase_ && stack_.Count() > 0) stack_.PopAny();
  resumeAddress_ = lines_.LineStart(pc_ - 1);
  resumeNextAddress_ = lines_.NextLineStart(pc_ - 1);
  handlerFrame_ = history_.Top();
  const uint32_t handler = history_.TopFrame().handler;
  if (handler == kResumeRetry) {
    JumpTo(resumeAddress_);
  } else if (handler == kResumeNext) {
    JumpTo(resumeNextAddress_);
  } else {
    JumpTo(handler);
    inHandler_ = true;
  }
}

void TScriptTask::OnError(uint32_t setting) {
  if (state_ != kRunning) return;
  errorNumber_ = 0;
  history_.SetErrorHandler(setting);
}

void TScriptTask::Resume(uint32_t target) {
  if (state_ != kRunning) return;
  errorNumber_ = 0;
  if (!inHandler_ || (!history_.Empty() && history_.Top() != handlerFrame_)) {
    RaiseError(kErrorResumeWithoutError);
    return;
  }
  inHandler_ = false;
  if (target == kResumeRetry)
    JumpTo(resumeAddress_);
  else if (target == kResumeNext)
    JumpTo(resumeNextAddress_);
  else
    JumpTo(target);
}

}  // namespace ql::script
