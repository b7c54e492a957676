/*
 * Runs the built-ins that make a script wait: for a pause, an event handler's value, host data,
 * watched text, the keyboard, a print or a paste. A built-in starts the wait, and Call then ends
 * the script's slice. Kernel events come in through Sink and OnEvent and park a result in the wait
 * record. The next BeginSlice that finds the wait over, or past its deadline, pushes that result
 * and lets the script go on. There is one wait record, so one event is awaited at a time; sleeping
 * and the handler value are tracked beside it.
 */
#include "basicengine/scriptwaits.h"

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "basicengine/enginelog.h"
#include "basicengine/waitticks.h"
#include "framework/kernelerrors.h"
#include "platform/ticks.h"
#include "script/printitems.h"
#include "script/scripterrors.h"
#include "script/scriptstring.h"
#include "script/scriptvariant.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

constexpr int32_t kMaxWaitArguments = 50;
constexpr uint32_t kPrintScreenWhole = 0;
// Display text the kernel took only once its input drained.
constexpr int32_t kResentStatus = 2;
constexpr int32_t kResentTag = 10;
constexpr uint32_t kPrintSelection = 1;

// The kernel hands back the userData given at registration, which is the object's address. The
// object must therefore stay where it is while an event is registered; the destructor takes the
// registrations back.
int32_t Sink(uint64_t, uint32_t eventId, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  reinterpret_cast<ScriptWaits*>(userData)->OnEvent(eventId, wParam, lParam);
  return 0;
}

}  // namespace

ScriptWaits::ScriptWaits(TKernelFunctions& kernel, TickClock clock) : kernel_(kernel), clock_(std::move(clock)) {}

ScriptWaits::~ScriptWaits() {
  CancelStringWatches();
  for (int32_t event = 0; event < kEventIdLimit; ++event)
    if (registered_[event]) kernel_.UnregisterEvent(event, static_cast<int32_t>(registrations_[event]));
}

uint32_t ScriptWaits::Now() const { return clock_ ? clock_() : GetTickCount(); }

// Must come before the kernel call it waits on: an event that arrives during that call is dropped
// by Deliver unless the wait is active. A registration made here outlasts the wait, and a failed
// one is tried again next time. A result not yet pushed is discarded.
void ScriptWaits::BeginWait(int32_t event, ResultKind kind, uint32_t timeout) {
  if (!registered_[event] &&
      kernel_.RegisterEvent(event, reinterpret_cast<uint64_t>(this), &Sink, &registrations_[event]) == TE_OK)
    registered_[event] = true;
  wait_.active = true;
  wait_.done = false;
  wait_.event = event;
  wait_.kind = kind;
  wait_.whole = 0;
  wait_.text.clear();
  wait_.start = Now();
  // The sum may pass 32 bits and wrap: a start of 4294967290 plus 10 gives 4. The start is kept so
  // that WaitExpired gets both ends.
  wait_.deadline = wait_.start + timeout;
}

// Parks the result, since the task is not at hand when an event arrives. BeginSlice later pushes
// whole or text according to the wait's kind.
void ScriptWaits::EndWait(int32_t whole, std::string text) {
  wait_.active = false;
  wait_.done = true;
  wait_.whole = whole;
  wait_.text = std::move(text);
}

bool ScriptWaits::Deliver(int32_t event) { return wait_.active && wait_.event == event; }

void ScriptWaits::Sleep(uint32_t milliseconds) {
  sleeping_ = true;
  sleepStart_ = Now();
  sleepDeadline_ = sleepStart_ + milliseconds;
}

// Expiry is settled first, so that a wait that has just run out pushes its result in the same
// call. Results must be on the stack before the script goes on, because the code after the
// built-in expects them there. False means the task still waits and must not run.
bool ScriptWaits::BeginSlice(script::TScriptTask& task) {
  const uint32_t now = Now();
  if (sleeping_ && SleepEnded(sleepStart_, sleepDeadline_, now)) sleeping_ = false;
  // For a line read the stream is told of the time-out, and what it hands back becomes the result.
  if (wait_.active && WaitExpired(wait_.start, wait_.deadline, now)) {
    // A watch-string wait has no time-out of its own; the kernel's watches
    // end it. Every other wait gives -1 or the empty text.
    if (wait_.event == NEV_COMMSINPUT)
      EndWait(-1, stream_.TimeOut());
    else
      EndWait(-1);
  }
  // A kNone wait pushes nothing, also after a time-out: its built-in has no result.
  if (wait_.done) {
    wait_.done = false;
    if (wait_.kind == kString)
      task.Stack().PushString(script::ScriptString::Create(task, wait_.text));
    else if (wait_.kind == kInteger)
      task.Stack().PushInteger(wait_.whole);
  }
  if (eventWait_ && handlerValueReady_) {
    eventWait_ = false;
    handlerValueReady_ = false;
    task.Stack().PushInteger(handlerValue_);
  }
  return !Waiting();
}

// A handler's value counts while Wait is pending; if several come before the next slice, the last
// one is pushed.
void ScriptWaits::DeliverHandlerValue(int32_t value) {
  if (!eventWait_) return;
  handlerValue_ = value;
  handlerValueReady_ = true;
}

// Gives false for an id its table lacks. The handlers number is stored first because Wait reads it
// during the call.
bool ScriptWaits::Call(script::TScriptTask& task, int32_t id, int32_t handlers) {
  using Owner = ScriptWaits;
  static constexpr script::BuiltinTable<ScriptWaits> kTable({QL_WAIT_BUILTINS(QL_BUILTIN_ROW)});
  handlers_ = handlers;
  if (!kTable.Call(*this, task, id)) return false;
  if (Waiting()) task.EndSlice();
  return true;
}

// Pause (seconds) and MilliPause.
void ScriptWaits::Pause(script::TScriptTask& task, int32_t id) {
  // Popped before the guard, which keeps the stack balanced when the call is refused.
  const int32_t amount = task.Stack().PopInteger();
  if (task.RefusedInEventHandler()) return;
  // Pause counts seconds: 3 becomes 3000 ms, while MilliPause with 3 sleeps 3 ms.
  Sleep(static_cast<uint32_t>(id == script::builtin::kPause ? amount * 1000 : amount));
}

void ScriptWaits::Wait(script::TScriptTask& task, int32_t) {
  // With no handler the script would wait for a value that nothing delivers, so it gets -1 at
  // once.
  if (handlers_ == 0) {
    task.RaiseError(script::kErrorNoEventHandler);
    return task.Stack().PushInteger(-1);
  }
  eventWait_ = true;
  handlerValueReady_ = false;
}

void ScriptWaits::SendData(script::TScriptTask& task, int32_t) {
  const std::string text = task.Stack().PopText();
  if (!task.RefusedInEventHandler()) SendText(text);
}

void ScriptWaits::Display(script::TScriptTask& task, int32_t) { ShowText(task.Stack().PopText()); }

// Print without a channel: the items shown on the terminal.
void ScriptWaits::PrintToDisplay(script::TScriptTask& task, int32_t) {
  const std::vector<script::PrintEntry> entries = script::PopPrintEntries(task, task.Stack().PopInteger());
  ShowText(script::PrintText(entries, displayColumn_));
}

// PrintScreen and PrintSelected, each also with a printer number, which is
// not used: the session has one printer.
void ScriptWaits::PrintScreen(script::TScriptTask& task, int32_t id) {
  if (id == script::builtin::kPrintScreenOf || id == script::builtin::kPrintSelectedOf) task.Stack().PopInteger();
  if (task.RefusedInEventHandler()) return;
  Print(id == script::builtin::kPrintScreen || id == script::builtin::kPrintScreenOf ? kPrintScreenWhole
                                                                                     : kPrintSelection);
}

void ScriptWaits::ClearWatchScreenStrings(script::TScriptTask&, int32_t) {
  kernel_.ClearAllWatchScreenStrings();
  stringWatches_.clear();
}

// Nothing answers a file-transfer query here: the text is kept as the
// pending query and the script goes on at once.
void ScriptWaits::Query(script::TScriptTask& task, int32_t) {
  pendingQuery_ = task.Stack().PopText();
  task.Stack().PushInteger(0);
}

// Just TE_QUEUED leaves the script waiting until the output has emptied. Any other answer,
// failures included, lets it go on at once, and the text is not offered again.
void ScriptWaits::SendText(const std::string& text) {
  if (text.empty()) return;
  BeginWait(NEV_COMMSOUTPUTEMPTIED, kNone, 0);
  const int32_t answer = kernel_.InsertCommsOutput(reinterpret_cast<const uint8_t*>(text.data()),
                                                   static_cast<uint32_t>(text.size()), 0);
  if (answer != TE_QUEUED) EndWaitWithoutResult();
}

// Waits in the opposite case to SendText: text the kernel takes, at once or queued, ends the wait,
// while refused text stays in pendingDisplay_. The input-emptied event then ends the wait and
// sends that text.
void ScriptWaits::ShowText(const std::string& text) {
  if (text.empty()) return;
  BeginWait(NEV_COMMSINPUTEMPTIED, kNone, 0);
  pendingDisplay_ = text;
  if (OfferDisplayText()) EndWaitWithoutResult();
}

bool ScriptWaits::OfferDisplayText() {
  const int32_t answer = kernel_.InsertCommsInput(reinterpret_cast<const uint8_t*>(pendingDisplay_.data()),
                                                  static_cast<int32_t>(pendingDisplay_.size()), 0, 0);
  if (answer != TE_OK && answer != TE_QUEUED) return false;
  pendingDisplay_.clear();
  return true;
}

void ScriptWaits::ClipboardPaste(script::TScriptTask&, int32_t) {
  BeginWait(NEV_PASTE, kNone, 0);
  if (kernel_.ClipboardPaste() != TE_OK) EndWaitWithoutResult();
}

void ScriptWaits::Print(int32_t what) {
  BeginWait(NEV_PRINTCTRL, kNone, 0);
  if (kernel_.PrintScreen(what) != TE_OK) EndWaitWithoutResult();
}

void ScriptWaits::PrintClose(script::TScriptTask&, int32_t) {
  BeginWait(NEV_PRINTCTRL, kNone, 0);
  if (kernel_.CustomMessage(kKernelMsgClosePrint, uint64_t{0}, uint64_t{0}) != TE_OK) EndWaitWithoutResult();
}

// WaitForKbdReady (state 0) and WaitForKbdLock (1).
void ScriptWaits::WaitForKeyboard(script::TScriptTask& task, int32_t id) {
  const int32_t milliseconds = task.Stack().PopInteger();
  if (task.RefusedInEventHandler()) return task.Stack().PushInteger(-1);
  // The script gets 0 when the wanted state is reported and -1 when the milliseconds run out. The
  // state is kept in the wait for OnEvent to compare with.
  BeginWait(NEV_KBDSTATECHANGE, kInteger, static_cast<uint32_t>(milliseconds));
  wait_.keyboardState = id == script::builtin::kWaitForKbdReady ? 0 : 1;
}

void ScriptWaits::CancelStringWatches() {
  for (const StringWatch& watch : stringWatches_) kernel_.CancelWatchString(watch.id);
  stringWatches_.clear();
}

// The result is the number of the text that appeared, counted from 1, or 0 when a watch ends
// without a find; -1 stands for a refused call or a watch that could not be set. A malformed
// argument list ends in a fatal error with nothing pushed.
void ScriptWaits::WaitForString(script::TScriptTask& task, int32_t) {
  const script::BuiltinArgList arguments = task.PopArgList();
  if (task.RefusedInEventHandler()) return task.Stack().PushInteger(-1);
  // Watches left from an earlier wait would stay at the front of the list and shift the numbering
  // of the new texts.
  CancelStringWatches();
  // The time-out first, then the texts; an argument passed by reference
  // counts with the current value of its variable.
  auto kindOf = [&](int32_t index) { return arguments.KindWord(index) & ~script::BuiltinArgList::kByReference; };
  // 2 is the kind of an Integer and 1 that of a text; the by-reference bit is masked off. Fifty
  // arguments allow the time-out and 49 texts.
  bool wellFormed = arguments.Count() >= 2 && arguments.Count() <= kMaxWaitArguments && kindOf(0) == 2;
  for (int32_t index = 1; wellFormed && index < arguments.Count(); ++index) wellFormed = kindOf(index) == 1;
  if (!wellFormed) return task.FatalError("trwait_cpp_354", "Incorrect parameters to 'WaitForString'");

  // For an argument passed by reference, Whole gives the number of the variable's cell, from which
  // the value is loaded.
  auto wholeOf = [&](int32_t index) {
    if (!(arguments.KindWord(index) & script::BuiltinArgList::kByReference)) return arguments.Whole(index);
    script::ScriptValue value = task.Variables().Load(script::kTypeInteger, static_cast<uint32_t>(arguments.Whole(index)));
    return value.whole;
  };
  auto textOf = [&](int32_t index) {
    if (!(arguments.KindWord(index) & script::BuiltinArgList::kByReference)) return std::string(arguments.Text(index));
    script::ScriptValue value = task.Variables().Load(script::kTypeString, static_cast<uint32_t>(arguments.Whole(index)));
    std::string text(script::TextOf(value.text));
    script::ReleaseValue(value);
    return text;
  };
  const int32_t timeout = wholeOf(0) * 1000;
  // The time-out goes to the kernel with each watch, so the wait itself is given 0. It starts
  // before the first watch is set, in case a watch reports at once.
  BeginWait(NEV_WATCHSTRING, kInteger, 0);
  for (int32_t index = 1; index < arguments.Count(); ++index) {
    StringWatch watch{textOf(index), 0};
    // One watch that fails undoes the whole call: the earlier ones are cancelled and the result is
    // -1.
    if (kernel_.AddWatchString(watch.text.c_str(), timeout, &watch.id) != TE_OK) {
      EndWaitWithoutResult();
      CancelStringWatches();
      return task.Stack().PushInteger(-1);
    }
    stringWatches_.push_back(std::move(watch));
  }
}

// Watches the texts gathered by AddWatchScreenString, which stay in the list for the next wait.
// The result is the text that appeared; an empty text stands for a refused call, an empty list, a
// failed watch or a time-out.
void ScriptWaits::WaitForScreenString(script::TScriptTask& task, int32_t) {
  const int32_t seconds = task.Stack().PopInteger();
  if (task.RefusedInEventHandler()) return task.Stack().PushString(script::ScriptString::Create(task, ""));
  kernel_.ClearAllWatchScreenStrings();
  screenHandles_.clear();
  if (screenWatches_.empty()) return task.Stack().PushString(script::ScriptString::Create(task, ""));
  BeginWait(NEV_WATCHSCREENSTRING, kString, static_cast<uint32_t>(seconds * 1000));
  kernel_.SetIntProperty("WatchScreenStringEnabled", 1);
  // screenHandles_ is filled in the order of screenWatches_, one handle a watch;
  // OnWatchScreenString finds the text by the shared index.
  for (const ScreenWatch& watch : screenWatches_) {
    const std::u16string text = Latin1ToUtf16(watch.text);
    int32_t handle = 0;
    const auto& n = watch.numbers;
    if (kernel_.AddWatchScreenStringEx(text.c_str(), n[0], n[1], n[2], n[3], n[4], 0, &handle) != TE_OK) {
      EndWaitWithoutResult();
      kernel_.ClearAllWatchScreenStrings();
      screenHandles_.clear();
      return task.Stack().PushString(script::ScriptString::Create(task, ""));
    }
    screenHandles_.push_back(handle);
  }
}

// The text and one, three or five numbers.
void ScriptWaits::AddWatchScreenString(script::TScriptTask& task, int32_t id) {
  const int32_t numbers = id == script::builtin::kAddWatchScreenString    ? 1
                          : id == script::builtin::kAddWatchScreenString3 ? 3
                                                                          : 5;
  ScreenWatch watch;
  // The first argument is on top of the stack.
  watch.text = task.Stack().PopText();
  for (int32_t index = 0; index < numbers; ++index) watch.numbers[index] = task.Stack().PopInteger();
  screenWatches_.push_back(std::move(watch));
  task.Stack().PushInteger(0);
}

// Registers the data event at opening, not at the first read, so that data arriving between reads
// is gathered in the stream.
void ScriptWaits::OpenHostStream(script::TScriptTask&, int32_t) {
  stream_.Open();
  if (!registered_[NEV_COMMSINPUT] && kernel_.RegisterEvent(NEV_COMMSINPUT, reinterpret_cast<uint64_t>(this), &Sink,
                                                            &registrations_[NEV_COMMSINPUT]) == TE_OK)
    registered_[NEV_COMMSINPUT] = true;
}

// Unregisters before the stream closes, so that no more data is appended to it; the cleared flag
// lets a later OpenHostStream register again.
void ScriptWaits::CloseHostStream(script::TScriptTask&, int32_t) {
  if (registered_[NEV_COMMSINPUT]) {
    kernel_.UnregisterEvent(NEV_COMMSINPUT, static_cast<int32_t>(registrations_[NEV_COMMSINPUT]));
    registered_[NEV_COMMSINPUT] = false;
  }
  stream_.Close();
  // A line read still waiting (a handler closed the stream) gets the
  // empty text, so that its call finds its result.
  if (Deliver(NEV_COMMSINPUT)) EndWait(0);
}

// ReadHost (a Variant) and ReadHost$. While a line read waits the error
// 3002 is raised, and the buffer is still taken.
void ScriptWaits::ReadHost(script::TScriptTask& task, int32_t id) {
  const bool variant = id == script::builtin::kReadHost;
  if (stream_.State() == HostStream::kLinePending) task.RaiseError(script::kErrorInEventHandler);
  const std::string all = stream_.TakeAll();
  if (variant)
    task.Stack().PushVariant(script::ScriptVariant::CreateText(task, all));
  else
    task.Stack().PushString(script::ScriptString::Create(task, all));
}

// A line already in the stream is returned at once; otherwise the wait begins and OnCommsInput
// supplies it. The time-out is in milliseconds, not seconds as in WaitForString. A refused call,
// or one made while another line read waits, gets the empty text.
void ScriptWaits::ReadHostLine(script::TScriptTask& task, int32_t id) {
  // The first argument is on top: the time-out, then the terminator.
  int32_t timeout = 0;
  std::string terminator;
  if (id == script::builtin::kReadHostLineTimed || id == script::builtin::kReadHostLineTimedEnding)
    timeout = task.Stack().PopInteger();
  if (id == script::builtin::kReadHostLineEnding || id == script::builtin::kReadHostLineTimedEnding)
    terminator = task.Stack().PopText();
  auto pushText = [&](const std::string& text) { task.Stack().PushString(script::ScriptString::Create(task, text)); };
  if (task.RefusedInEventHandler()) return pushText("");
  if (stream_.State() == HostStream::kLinePending) {
    task.RaiseError(script::kErrorHostRead);
    return pushText("");
  }
  if (std::optional<std::string> line = stream_.BeginLine(std::move(terminator))) return pushText(*line);
  BeginWait(NEV_COMMSINPUT, kString, static_cast<uint32_t>(timeout));
}

// Data goes into the stream whether or not a read waits. When Append hands back a line, that line
// ends the waiting read.
void ScriptWaits::OnCommsInput(const void* record) {
  if (!record) return;
  const auto& info = *static_cast<const DataEventInfo*>(record);
  if (!info.data) return;
  size_t dropped = 0;
  std::optional<std::string> line =
      stream_.Append(std::string_view(static_cast<const char*>(info.data), info.length), dropped);
  if (dropped > 0)
    EngineLog().Print(1, kTraceGroupErrors, u"host stream full: %ld oldest bytes dropped",
                      static_cast<long>(dropped));
  if (line && Deliver(NEV_COMMSINPUT)) EndWait(0, std::move(*line));
}

void ScriptWaits::OnEvent(uint32_t eventId, uint64_t wParam, uint64_t lParam) {
  switch (eventId) {
    case NEV_COMMSINPUTEMPTIED:
      if (Deliver(NEV_COMMSINPUTEMPTIED)) EndWait(0);
      // The text the kernel refused before goes now, as host data.
      if (!pendingDisplay_.empty()) {
        // The refused text is offered once more and then dropped whatever the answer. The wait was
        // ended above, so the script does not depend on it.
        kernel_.InsertCommsInput(reinterpret_cast<const uint8_t*>(pendingDisplay_.data()),
                                 static_cast<int32_t>(pendingDisplay_.size()), kResentStatus, kResentTag);
        pendingDisplay_.clear();
      }
      break;
    case NEV_COMMSOUTPUTEMPTIED:
      if (Deliver(NEV_COMMSOUTPUTEMPTIED)) EndWait(0);
      break;
    case NEV_KBDSTATECHANGE:
      // The kernel raises the new state as the first value, the old one
      // as the second.
      if (Deliver(NEV_KBDSTATECHANGE) && static_cast<int32_t>(wParam & 0xFFFF) == wait_.keyboardState) EndWait(0);
      break;
    case NEV_PRINTCTRL:
      if (Deliver(NEV_PRINTCTRL) && wParam == 1) EndWait(0);
      break;
    case NEV_PASTE:
      // A paste event without its flag: the paste has ended.
      if (Deliver(NEV_PASTE) && (wParam & 0xFF) == 0) EndWait(0);
      break;
    case NEV_COMMSINPUT: OnCommsInput(reinterpret_cast<const void*>(lParam)); break;
    case NEV_WATCHSTRING: OnWatchString(reinterpret_cast<const void*>(lParam)); break;
    case NEV_WATCHSCREENSTRING: OnWatchScreenString(reinterpret_cast<const void*>(lParam)); break;
    default: break;
  }
}

// The list position tells which argument was found. With watches 7, 8 and 9, a find on 8 gives 2
// and cancels 7 and 9. A watch that ends without a find gives 0 and ends its siblings too.
void ScriptWaits::OnWatchString(const void* record) {
  if (!record || !Deliver(NEV_WATCHSTRING)) return;
  const auto& info = *static_cast<const WatchStringEventInfo*>(record);
  for (size_t index = 0; index < stringWatches_.size(); ++index) {
    if (stringWatches_[index].id != info.watchHandle) continue;
    // The kernel has taken this watch out already; its siblings go now.
    stringWatches_.erase(stringWatches_.begin() + static_cast<std::ptrdiff_t>(index));
    CancelStringWatches();
    EndWait(info.found ? static_cast<int32_t>(index) + 1 : 0);
    return;
  }
}

// The text is copied, not moved, out of screenWatches_, because the list serves later waits. A
// handle that is not in the list is ignored and the wait goes on.
void ScriptWaits::OnWatchScreenString(const void* record) {
  if (!record || !Deliver(NEV_WATCHSCREENSTRING)) return;
  const auto& info = *static_cast<const WatchScreenEventInfo*>(record);
  for (size_t index = 0; index < screenHandles_.size() && index < screenWatches_.size(); ++index) {
    if (screenHandles_[index] != info.watchHandle) continue;
    std::string text = screenWatches_[index].text;
    kernel_.ClearAllWatchScreenStrings();
    screenHandles_.clear();
    // The kernel's screen watches are gone with the clear; the string
    // watches are forgotten, not cancelled.
    stringWatches_.clear();
    EndWait(0, std::move(text));
    return;
  }
}

}  // namespace ql::basic
