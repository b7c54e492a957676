#include "macros/macrorunner.h"

#include "api/events.h"
#include "framework/debuglog.h"
#include "framework/kernelerrors.h"
#include "framework/tracetext.h"
#include "platform/ticks.h"
#include "text/format.h"

namespace ql {

namespace {

// The level of the runner's trace lines.
constexpr WORD kTraceLevel = 3;
// The level of the errors the runner reports.
constexpr int32_t kErrorLevel = 3;

bool IsTextItem(const MacroItem& item) {
  return item.kind == MacroItemKind::Text || item.kind == MacroItemKind::Character;
}

}  // namespace

MacroRunner::MacroRunner(TMacroSessionLink& session) : session_(session) {}

// ---- loading ------------------------------------------------------------------

int32_t MacroRunner::Load(std::u16string_view text, uint32_t tag, uint32_t options) {
  const bool wasEmpty = Items().empty();
  const size_t first = Items().size();
  Parse(text, tag, options);
  if (!HasError() && tag == kMacroTagHostEmbedded) CheckSource(first);
  if (!HasError()) {
    const size_t stop = CompileBlock(first);
    if (!HasError() && Items()[stop].kind != MacroItemKind::End) {
      const MacroItem& stray = Items()[stop];
      RecordError(TE_MACRO_SYNTAX, stray.start, u"unexpected statement: \"" + stray.source + u"\"");
    }
  }
  if (HasError()) {
    const int32_t code = ErrorCode();
    const std::u16string message =
        ql::Format(u"Error at position %d\n%ls", ErrorPosition() + 1, ErrorDetail().c_str());
    Reset();
    session_.PostError(kErrorLevel, code, message.c_str(), 0);
    return code;
  }
  running_ = !Items().empty();
  loadedUnits_.push_back(text.size());
  queuedUnits_ += text.size();
  if (wasEmpty) session_.QueueEvent(NEV_MACRO, 1, 0);
  if (tag == kMacroTagDisconnect) session_.SetDisconnectMacroRunning(true);
  if (tag == kMacroTagShutdown) session_.SetShutdownMacroRunning(true);
  if (currentLabel_.empty()) currentLabel_ = Items().front().label;
  return 0;
}

// Text the host embedded in its data may only act on the session's own
// screen and keyboard: the first function that would do more is refused
// with its name.
void MacroRunner::CheckSource(size_t first) {
  for (size_t i = first; i < Items().size(); ++i) {
    const MacroItem& item = Items()[i];
    const bool isCall = item.kind == MacroItemKind::Function || item.kind == MacroItemKind::EscapeFunction;
    if (!isCall || FunctionAllowedInHostText(item.functionId)) continue;
    const std::u16string name = item.kind == MacroItemKind::Function ? item.name : item.source;
    RecordError(TE_NO_PERMISSION, item.start, name + u" is not allowed in macro text from the host");
    return;
  }
}

size_t MacroRunner::CompileBlock(size_t index) {
  while (!HasError()) {
    switch (Items()[index].kind) {
      case MacroItemKind::End:
      case MacroItemKind::EndIf:
      case MacroItemKind::Wend:
        return index;
      case MacroItemKind::If:
        index = CompileIf(index);
        break;
      case MacroItemKind::While:
        index = CompileWhile(index);
        break;
      default:
        ++index;
        break;
    }
  }
  return index;
}

size_t MacroRunner::CompileIf(size_t index) {
  const size_t closer = CompileBlock(index + 1);
  if (HasError()) return closer;
  if (Items()[closer].kind != MacroItemKind::EndIf) {
    RecordError(TE_MACRO_SYNTAX, Items()[closer].start, u"expected %endif");
    return closer;
  }
  MacroItem& opener = Items()[index];
  opener.name = LabelAfter(closer);
  opener.Serialise();
  return closer + 1;
}

size_t MacroRunner::CompileWhile(size_t index) {
  const size_t closer = CompileBlock(index + 1);
  if (HasError()) return closer;
  if (Items()[closer].kind != MacroItemKind::Wend) {
    RecordError(TE_MACRO_SYNTAX, Items()[closer].start, u"expected %wend");
    return closer;
  }
  MacroItem& opener = Items()[index];
  MacroItem& wend = Items()[closer];
  wend.name = opener.label;
  opener.name = LabelAfter(closer);
  wend.Serialise();
  opener.Serialise();
  return closer + 1;
}

std::u16string MacroRunner::LabelAfter(size_t index) const {
  return index + 1 < Items().size() ? Items()[index + 1].label : std::u16string();
}

// ---- running ------------------------------------------------------------------

void MacroRunner::Run() {
  // A nested call while a step runs (a function that pumps messages) does
  // nothing.
  if (inStep_) return;
  if (wait_ != kNoWait) {
    if (WaitedTooLong(waitStart_)) {
      const char16_t* awaited = wait_ == kWaitConnect      ? u"Connect"
                                : wait_ == kWaitDisconnect ? u"Disconnect"
                                                           : u"Paste";
      GiveUp(awaited);
    }
    return;
  }
  if (pausing_) {
    if (static_cast<DWORD>(GetTickCount() - pauseStart_) <= pauseLength_) return;
    pausing_ = false;
  }
  inStep_ = true;
  abort_ = false;
  Step();
  if (abort_) Reset();
  inStep_ = false;
}

void MacroRunner::Step() {
  auto& items = Items();
  size_t index = 0;
  while (index < items.size() && items[index].label != currentLabel_) ++index;
  if (index == items.size()) {
    Reset();
    return;
  }
  MacroItem& item = items[index];
  switch (item.kind) {
    case MacroItemKind::Text:
    case MacroItemKind::Character:
      SendTextRun(index);
      break;
    case MacroItemKind::EmulationKey: {
      const std::u16string name = item.name;
      const uint32_t tag = item.tag;
      currentLabel_ = LabelAfter(index);
      Trace(u"Macro : key {%ls} (Tag=%u)", name, tag);
      session_.SendKeyByName(name, tag);
      break;
    }
    case MacroItemKind::Function:
    case MacroItemKind::EscapeFunction:
      RunFunction(index);
      break;
    case MacroItemKind::If:
    case MacroItemKind::While:
      currentLabel_ = item.condition.Holds(r_) ? LabelAfter(index) : item.name;
      break;
    case MacroItemKind::Wend:
    case MacroItemKind::Goto:
    case MacroItemKind::Break:
      currentLabel_ = item.name;
      break;
    case MacroItemKind::Exit:
      abort_ = true;
      break;
    case MacroItemKind::End:
      items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(index) + 1);
      // Each loaded text ends with its own End.
      if (!loadedUnits_.empty()) {
        queuedUnits_ -= loadedUnits_.front();
        loadedUnits_.pop_front();
      }
      if (!items.empty()) {
        currentLabel_ = items.front().label;
        break;
      }
      currentLabel_.clear();
      running_ = false;
      session_.QueueEvent(NEV_MACRO, 0, 0);
      session_.SetShutdownMacroRunning(false);
      session_.SetDisconnectMacroRunning(false);
      break;
    case MacroItemKind::Placeholder:
    case MacroItemKind::Label:
    case MacroItemKind::EndIf:
      currentLabel_ = LabelAfter(index);
      break;
  }
}

// Text and characters that follow each other go to the emulation in one
// call. While the emulation refuses key text the run stays at the head of
// the queue and is offered again at the next step, for a bounded time.
void MacroRunner::SendTextRun(size_t index) {
  std::u16string text;
  size_t after = index;
  while (after < Items().size() && IsTextItem(Items()[after])) text += Items()[after++].text;
  const uint32_t tag = Items()[index].tag;
  const std::u16string next = after < Items().size() ? Items()[after].label : std::u16string();
  text = SubstituteMouse(std::move(text));

  const uint32_t resets = resets_;
  session_.CancelSelection();
  const bool accepted = session_.SendKeyString(text, tag);
  if (WasReset(resets)) return;
  if (accepted) {
    TraceText(text.size(), tag);
    refused_ = false;
    currentLabel_ = next;
    return;
  }
  if (!refused_) {
    refused_ = true;
    refusedSince_ = GetTickCount();
  } else if (WaitedTooLong(refusedSince_)) {
    GiveUp(u"the emulation to accept key text");
  }
}

void MacroRunner::GiveUp(std::u16string_view what) {
  Reset();
  const std::u16string message =
      ql::Format(u"Macro stopped: no answer from %ls within %u seconds", std::u16string(what).c_str(),
                 static_cast<uint32_t>(kMacroWaitLimitMs / 1000));
  session_.PostError(kErrorLevel, TE_TIMEOUT, message.c_str(), 0);
}

bool MacroRunner::WaitedTooLong(DWORD since) const {
  return static_cast<DWORD>(GetTickCount() - since) > kMacroWaitLimitMs;
}

void MacroRunner::Trace(const char16_t* format, std::u16string_view text, uint32_t tag) {
  TDebugLog* log = session_.TraceLog();
  if (!log || !log->IsEnabled(kTraceLevel, kMacroTraceGroup)) return;
  char16_t escaped[kEscapeTraceUnits];
  const std::u16string copy(text);
  log->Print(kTraceLevel, kMacroTraceGroup, format, EscapeTraceText(escaped, copy.c_str(), copy.size()), tag);
}

void MacroRunner::TraceText(size_t length, uint32_t tag) {
  TDebugLog* log = session_.TraceLog();
  if (log)
    log->Print(kTraceLevel, kMacroTraceGroup, u"Macro : text of %u characters (Tag=%u)", static_cast<uint32_t>(length),
               tag);
}

// ---- events and reset -----------------------------------------------------

void MacroRunner::OnEvent(int32_t eventId, uint64_t wParam, uint64_t /*lParam*/) {
  if (eventId == NEV_CONNECT) {
    if (wait_ == kWaitConnect && wParam == 1) {
      r_ = 0;
      wait_ = kNoWait;
    } else if (wait_ == kWaitConnect && wParam == 0) {
      r_ = TE_FAIL;
      wait_ = kNoWait;
    } else if (wait_ == kWaitDisconnect && wParam == 0) {
      r_ = 0;
      wait_ = kNoWait;
    }
  } else if (eventId == NEV_PASTE) {
    r_ = 0;
    wait_ = kNoWait;
  }
}

void MacroRunner::Reset() {
  const bool wasRunning = running_;
  ++resets_;
  running_ = false;
  currentLabel_.clear();
  wait_ = kNoWait;
  r_ = 0;
  pausing_ = false;
  refused_ = false;
  Items().clear();
  loadedUnits_.clear();
  queuedUnits_ = 0;
  if (wasRunning) session_.QueueEvent(NEV_MACRO, 0, 0);
  session_.SetDisconnectMacroRunning(false);
  session_.SetShutdownMacroRunning(false);
}

}  // namespace ql
