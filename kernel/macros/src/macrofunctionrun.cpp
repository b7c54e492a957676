// The functions a macro step runs: the session's operations behind each
// function id, the waits they start, and r.
#include <algorithm>
#include <cstdlib>

#include "api/events.h"
#include "api/filetransfermessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/stringconv.h"
#include "macros/macrorunner.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Flags of the MsgBox question (OK and Cancel).
constexpr uint32_t kMsgBoxFlags = 3;

// The longest pause that can be measured on the 32-bit tick counter.
constexpr int64_t kLongestPauseMs = 0x7FFFFFFF;

struct AppCommand {
  MacroFunctionId id;
  uint64_t code;
};

// Functions the host application runs for the macro: NEV_APPMSG with the
// command code.
constexpr AppCommand kAppCommands[] = {
    {MacroFunctionId::Close, 1},           {MacroFunctionId::CloseAll, 13},
    {MacroFunctionId::CaptureStart, 14},   {MacroFunctionId::CaptureStop, 15},
    {MacroFunctionId::FileSend, 16},       {MacroFunctionId::FileReceive, 17},
    {MacroFunctionId::ConfigColours, 18},  {MacroFunctionId::ConfigKeyboard, 19},
    {MacroFunctionId::ConfigMouse, 20},    {MacroFunctionId::ConfigHotspots, 21},
    {MacroFunctionId::ConfigMenus, 22},    {MacroFunctionId::ConfigGeneral, 23},
    {MacroFunctionId::ConfigEm, 24},       {MacroFunctionId::ConfigComms, 25},
    {MacroFunctionId::ConfigFt, 26},       {MacroFunctionId::CopyToFile, 27},
    {MacroFunctionId::EditFind, 28},       {MacroFunctionId::EditFindNext, 29},
    {MacroFunctionId::Print, 30},          {MacroFunctionId::FileNew, 31},
    {MacroFunctionId::FileNewDefault, 32}, {MacroFunctionId::FileOpen, 33},
    {MacroFunctionId::FileSave, 34},       {MacroFunctionId::FileSaveAs, 35},
    {MacroFunctionId::PrinterSetup, 36},   {MacroFunctionId::ViewFullScreen, 37},
    {MacroFunctionId::ViewToolbar, 38},    {MacroFunctionId::ViewStatusBar, 39},
    {MacroFunctionId::ViewSessionPanel, 40}, {MacroFunctionId::ViewPageTabs, 41},
    {MacroFunctionId::HelpIndex, 42},      {MacroFunctionId::HelpComms, 43},
    {MacroFunctionId::HelpFt, 44},         {MacroFunctionId::HelpEm, 45},
    {MacroFunctionId::HelpAbout, 46},      {MacroFunctionId::PrevSession, 50},
    {MacroFunctionId::NextSession, 51},
};

struct ScrollKind {
  MacroFunctionId id;
  int32_t kind;
};

constexpr ScrollKind kScrollKinds[] = {
    {MacroFunctionId::ScrollUpLine, 0},   {MacroFunctionId::ScrollUpPage, 1}, {MacroFunctionId::ScrollDownLine, 2},
    {MacroFunctionId::ScrollDownPage, 3}, {MacroFunctionId::ScrollBottom, 4}, {MacroFunctionId::ScrollTop, 5},
};

int32_t NumberOperand(const MacroItem& item, size_t index, int32_t missing) {
  return index < item.operands.size() ? item.operands[index].value : missing;
}

std::u16string TextOperand(const MacroItem& item, size_t index) {
  return index < item.operands.size() ? item.operands[index].text : std::u16string();
}

void ReplaceFirst(std::u16string& text, std::u16string_view what, int32_t value) {
  const size_t at = text.find(what);
  if (at != std::u16string::npos) text.replace(at, what.size(), ql::ToString(value));
}

// A script argument: a file name, in double quotes when it holds blanks,
// then its arguments from the first blank after it on.
struct ScriptCall {
  std::string file;
  std::string arguments;
};

ScriptCall SplitScriptArgument(const std::string& text) {
  size_t fileEnd = 0;
  ScriptCall call;
  if (!text.empty() && text.front() == '"') {
    const size_t close = text.find('"', 1);
    fileEnd = close == std::string::npos ? text.size() : close + 1;
    call.file = text.substr(1, (close == std::string::npos ? text.size() : close) - 1);
  } else {
    fileEnd = std::min(text.find(' '), text.size());
    call.file = text.substr(0, fileEnd);
  }
  const size_t blank = text.find(' ', fileEnd);
  if (blank != std::string::npos) call.arguments = text.substr(blank);
  return call;
}

}  // namespace

void MacroRunner::RunFunction(size_t index) {
  // The mouse position goes into the queued operands themselves: a loop that
  // runs the function again uses the cell substituted the first time.
  MacroItem& queued = Items()[index];
  for (MacroOperand& operand : queued.operands)
    if (operand.kind == MacroValueKind::String) operand.text = SubstituteMouse(std::move(operand.text));
  // A copy: a session call may load more text into the queue or reset it.
  const MacroItem item = queued;
  currentLabel_ = LabelAfter(index);
  r_ = 0;
  const uint32_t resets = resets_;
  CallFunction(item);
  // A reset during the call leaves r as the reset set it.
  if (WasReset(resets)) r_ = 0;
  Trace(u"Macro : %ls (Tag=%u)", item.source, item.tag);
}

void MacroRunner::CallFunction(const MacroItem& item) {
  if (RunSessionFunction(item) || RunOutsideFunction(item) || RunDisplayFunction(item)) return;
  const auto* command = std::find_if(std::begin(kAppCommands), std::end(kAppCommands),
                                     [&item](const AppCommand& c) { return c.id == item.functionId; });
  if (command != std::end(kAppCommands)) session_.QueueEvent(NEV_APPMSG, command->code, 0);
}

// Functions that act on the session, its connection and its emulation.
bool MacroRunner::RunSessionFunction(const MacroItem& item) {
  switch (item.functionId) {
    case MacroFunctionId::Connect:
      StartWait(kWaitConnect);
      return true;
    case MacroFunctionId::Disconnect:
      StartWait(kWaitDisconnect);
      return true;
    case MacroFunctionId::Paste:
      StartWait(kWaitPaste);
      return true;
    case MacroFunctionId::Pause:
      Pause(NumberOperand(item, 0, 0));
      return true;
    case MacroFunctionId::MsgBox:
      AskUser(TextOperand(item, 0));
      return true;
    case MacroFunctionId::UserVar:
      TypeVariable(session_.UserVariableText(TextOperand(item, 0)), item.tag);
      return true;
    case MacroFunctionId::SetProp:
      r_ = session_.SetPropertyText(TextOperand(item, 0), TextOperand(item, 1));
      return true;
    case MacroFunctionId::Reload:
      session_.ReloadConfiguration();
      return true;
    case MacroFunctionId::EmBreak:
      session_.CommBreak();
      return true;
    case MacroFunctionId::EmReset:
      session_.EmReset(0);
      return true;
    case MacroFunctionId::EmUnlockFlow:
      session_.CommUnlockFlow();
      return true;
    case MacroFunctionId::FileTransfer: {
      FtCommandRecord record;
      session_.ProcessMessage(kFtMsgFileTransfer, 0, reinterpret_cast<LPARAM>(&record));
      return true;
    }
    case MacroFunctionId::ClosePrint:
      session_.ProcessMessage(kKernelMsgClosePrint, 0, 0);
      return true;
    case MacroFunctionId::Copy:
      session_.ClipboardCopy();
      return true;
    case MacroFunctionId::Cut:
      session_.ClipboardCut();
      return true;
    case MacroFunctionId::Undo:
      session_.EmPasteUndo();
      return true;
    case MacroFunctionId::PlaySound:
      return true;
    default:
      return false;
  }
}

// Functions that reach outside the session: programs, scripts, URLs and the
// environment.
bool MacroRunner::RunOutsideFunction(const MacroItem& item) {
  switch (item.functionId) {
    case MacroFunctionId::EnvVar: {
      const std::string name = ql::Utf16ToUtf8(TextOperand(item, 0));
      const char* value = std::getenv(name.c_str());
      TypeVariable(value ? std::optional(ql::Utf8ToUtf16(value)) : std::nullopt, item.tag);
      return true;
    }
    case MacroFunctionId::URL:
      session_.OpenDocument(TextOperand(item, 0));
      return true;
    case MacroFunctionId::HotspotURL: {
      const std::u16string url = session_.HotspotURL();
      if (!url.empty()) session_.OpenDocument(url);
      return true;
    }
    case MacroFunctionId::ShellCmd:
      r_ = session_.StartProgram(TextOperand(item, 0), TextOperand(item, 1));
      return true;
    case MacroFunctionId::ExternalCommand:
      r_ = session_.RunCommandLine(TextOperand(item, 0));
      return true;
    case MacroFunctionId::Script:
      LaunchScript(TextOperand(item, 0), item.tag);
      return true;
    default:
      return false;
  }
}

// Functions on the display and its view.
bool MacroRunner::RunDisplayFunction(const MacroItem& item) {
  switch (item.functionId) {
    case MacroFunctionId::Find:
      r_ = session_.FindText(TextOperand(item, 0));
      return true;
    case MacroFunctionId::ClearScreen:
      r_ = session_.ClearDisplay(1);
      return true;
    case MacroFunctionId::EditClearAll:
      session_.ClearDisplay(3);
      return true;
    case MacroFunctionId::EditClearDisplay:
      session_.ClearDisplay(1);
      return true;
    case MacroFunctionId::EditClearHistory:
      session_.ClearDisplay(2);
      return true;
    case MacroFunctionId::EditSelectAll:
      session_.SelectDisplay(3);
      return true;
    case MacroFunctionId::EditSelectDisplay:
      session_.SelectDisplay(1);
      return true;
    case MacroFunctionId::CursorToMouse:
      session_.CursorToMouse(NumberOperand(item, 0, 1));
      return true;
    default:
      break;
  }
  const auto* scroll = std::find_if(std::begin(kScrollKinds), std::end(kScrollKinds),
                                    [&item](const ScrollKind& s) { return s.id == item.functionId; });
  if (scroll == std::end(kScrollKinds)) return false;
  session_.ScrollDisplay(scroll->kind);
  return true;
}

// Connect, Disconnect and Paste: the wait starts before the session call,
// whose outcome may already arrive during the call; a failure to start
// ends the wait with the failure in r.
void MacroRunner::StartWait(int32_t awaited) {
  wait_ = awaited;
  waitStart_ = GetTickCount();
  const uint32_t resets = resets_;
  const int32_t result = awaited == kWaitConnect      ? session_.CommConnect()
                         : awaited == kWaitDisconnect ? session_.CommDisconnect()
                                                      : session_.ClipboardPaste();
  if (WasReset(resets) || result == 0) return;
  r_ = result;
  wait_ = kNoWait;
}

void MacroRunner::TypeVariable(const std::optional<std::u16string>& value, uint32_t tag) {
  if (value) session_.SendKeyString(*value, tag);
}

void MacroRunner::Pause(int32_t tenths) {
  const int64_t length = std::min<int64_t>(int64_t{100} * tenths, kLongestPauseMs);
  if (length <= 0) return;
  pausing_ = true;
  pauseStart_ = GetTickCount();
  pauseLength_ = static_cast<DWORD>(length);
}

void MacroRunner::AskUser(const std::u16string& message) {
  QueryUserRecord record{};
  record.Size = sizeof record;
  record.flags = kMsgBoxFlags;
  record.text = message.c_str();
  record.caption = u"Quillon";
  if (session_.QueryUser(&record) == 0 && record.response == kAnswerCancel) abort_ = true;
}

void MacroRunner::LaunchScript(const std::u16string& argument, uint32_t tag) {
  TStringConv narrow(argument.c_str(), argument.size());
  const ScriptCall call = SplitScriptArgument(std::string(narrow.Narrow(), narrow.NarrowLength()));
  const int32_t kind = tag == kMacroTagDisconnect ? kScriptKindDisconnect
                       : tag == kMacroTagShutdown ? kScriptKindShutdown
                                                  : kScriptKindPlain;
  session_.RunScriptFile(call.file, call.arguments, kind);
}

std::u16string MacroRunner::SubstituteMouse(std::u16string text) {
  if (text.find(u'$') == std::u16string::npos) return text;
  const MacroCell cell = session_.LastMouseCell();
  ReplaceFirst(text, u"$mrow$", cell.row);
  ReplaceFirst(text, u"$mcol$", cell.col);
  return text;
}

}  // namespace ql
