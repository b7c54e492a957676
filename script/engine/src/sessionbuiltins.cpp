/*
 * Carries out the script built-ins that act on the session: connection, settings, screen, fields,
 * keys, window, DDE, named variables and file transfers. Call finds the method for an id in a
 * table; the method pops its arguments from the task's stack, the first one on top, calls the
 * kernel and pushes a result where the built-in has one. Arguments are popped also when the call
 * is then refused, or the stack would be out of step. Output arguments arrive as cell numbers and
 * are written through the task's variables. Once KeepHostRules has been called, several built-ins
 * are refused, and captures and key macros take another path.
 */
#include "basicengine/sessionbuiltins.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <span>

#include "api/cellattr.h"
#include "api/commsmessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "basicengine/enginelog.h"
#include "framework/kernelerrors.h"
#include "platform/guiwindows.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "script/scripterrors.h"
#include "script/scriptstring.h"
#include "script/scriptvariant.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

using script::TScriptTask;

// DispClear and DispSelect: the screen and the history.
constexpr uint32_t kWholeDisplay = 3;
// The most bytes GetStatusMsg and GetTitle read.
constexpr size_t kKeptTextBytes = 200;

std::string PopText(TScriptTask& task) { return task.Stack().PopText(); }

int32_t PopInteger(TScriptTask& task) { return task.Stack().PopInteger(); }

// A variable argument comes as the number of its cell, pushed as an Integer, so that the script's
// variable can be written later.
uint32_t PopCell(TScriptTask& task) { return static_cast<uint32_t>(task.Stack().PopInteger()); }

void StoreInteger(TScriptTask& task, uint32_t cell, int32_t value) {
  script::ScriptValue number;
  number.type = script::kTypeInteger;
  number.whole = value;
  task.Variables().Store(cell, number);
}

// The loaded value must be released by its user; the text is copied out before that.
std::string LoadText(TScriptTask& task, uint32_t cell) {
  script::ScriptValue value = task.Variables().Load(script::kTypeString, cell);
  std::string text(script::TextOf(value.text));
  script::ReleaseValue(value);
  return text;
}

// Whether the variable is a text (or Variant) scalar; the fatal type
// mismatch otherwise.
bool IsTextVariable(TScriptTask& task, uint32_t cell) {
  return task.Variables().Check(cell, script::kTypeString, 0, true) != nullptr;
}

bool IsIntegerVariable(TScriptTask& task, uint32_t cell) {
  return task.Variables().Check(cell, script::kTypeInteger, 0, true) != nullptr;
}

// The elements of an Integer array variable: valid false after the fatal
// type mismatch, no elements for a scalar.
std::span<script::ArrayElement> IntegerElements(TScriptTask& task, uint32_t cell, bool& valid) {
  // Passes -1 where the scalar checks above pass 0, which lets scalars and arrays through. The
  // span points into the script's own array, so writing to an element changes the variable.
  script::ScriptCell* found = task.Variables().Check(cell, script::kTypeInteger, -1, false);
  valid = found != nullptr;
  if (!found || found->dimensions == 0 || !found->elements) return {};
  return {found->elements, found->elementCount};
}

// The text a kernel wrote into a buffer of its own length answer: never
// more than the buffer holds, and without the terminator.
std::string WrittenText(const std::vector<char>& buffer, uint64_t length) {
  // With a buffer of 6 bytes, a reported length of 9 is cut to 6; the text then ends at the first
  // zero within those, or takes them whole.
  const size_t count = static_cast<size_t>(std::min<uint64_t>(length, buffer.size()));
  return std::string(buffer.data(), strnlen(buffer.data(), count));
}


}  // namespace

bool SessionBuiltins::Call(TScriptTask& task, int32_t id) {
  using Owner = SessionBuiltins;
  static constexpr script::BuiltinTable<SessionBuiltins> kTable({QL_SESSION_BUILTINS(QL_BUILTIN_ROW)});
  return kTable.Call(*this, task, id);
}

void SessionBuiltins::Connect(TScriptTask&, int32_t) { kernel_.CommConnect(); }

void SessionBuiltins::Disconnect(TScriptTask&, int32_t) { kernel_.CommDisconnect(); }

void SessionBuiltins::Break(TScriptTask&, int32_t) { kernel_.CommBreak(); }

void SessionBuiltins::UnlockFlow(TScriptTask&, int32_t) { kernel_.CommUnlockFlow(); }

void SessionBuiltins::IsConnected(TScriptTask& task, int32_t) {
  // Starts as 0, so the answer is 0 should the call write no state. States 1 and 2 both count as
  // connected.
  int32_t state = 0;
  kernel_.CommGetConnectState(&state);
  task.Stack().PushInteger(state == 1 || state == 2 ? 1 : 0);
}

void SessionBuiltins::SelectHost(TScriptTask& task, int32_t) {
  const std::string host = PopText(task);
  kernel_.CommSelectHostM(host.c_str());
}

// No modems to choose, and no dialling: the connection is the comms
// module's.
void SessionBuiltins::SelectModem(TScriptTask& task, int32_t) { PopText(task); }

// Nothing is hung up, but the guard against use in an event handler still applies.
void SessionBuiltins::Hangup(TScriptTask& task, int32_t) { task.RefusedInEventHandler(); }

void SessionBuiltins::Dial(TScriptTask& task, int32_t id) {
  PopText(task);
  if (id == script::builtin::kDialManualModem) PopText(task);
  task.RefusedInEventHandler();
  // The result keeps the stack balanced also when the guard refuses.
  task.Stack().PushInteger(0);
}

void SessionBuiltins::ExpressLogon(TScriptTask& task, int32_t id) {
  // One form brings a text; otherwise an empty one is sent. The kernel gets the text's address as
  // a number, valid until this method returns.
  const std::string text = id == script::builtin::kELFLogonText ? PopText(task) : std::string();
  if (RefusedForHostScript("the stored logon")) return;
  kernel_.CustomMessage(kCmMsgExpressLogon, uint64_t{0}, reinterpret_cast<uint64_t>(text.c_str()));
}

void SessionBuiltins::GetSessionCount(TScriptTask& task, int32_t) {
  uint64_t count = 0;
  kernel_.SessionGetCount(&count);
  task.Stack().PushInteger(static_cast<int32_t>(count));
}

void SessionBuiltins::CfgNew(TScriptTask&, int32_t) {
  if (!RefusedForHostScript("CfgNew")) kernel_.ConfigNew();
}

void SessionBuiltins::CfgOpen(TScriptTask& task, int32_t) {
  // The file name is popped before the refusal is looked at, so that a refused call leaves no
  // argument on the stack.
  const std::string file = PopText(task);
  if (!RefusedForHostScript("CfgOpen")) kernel_.ConfigLoadM(file.c_str());
}

void SessionBuiltins::CfgSave(TScriptTask&, int32_t) { kernel_.ConfigSave(); }

void SessionBuiltins::CfgSaveAs(TScriptTask& task, int32_t) {
  const std::string file = PopText(task);
  if (!RefusedForHostScript("CfgSaveAs")) kernel_.ConfigSaveAsM(file.c_str());
}

void SessionBuiltins::Reload(TScriptTask&, int32_t) {
  kernel_.CustomMessage(kKernelMsgConfigReload, uint64_t{0}, uint64_t{0});
}

// GetSessionFile and GetIniFile, as a Variant or as a String.
void SessionBuiltins::SettingsFileName(TScriptTask& task, int32_t id) {
  const bool session = id == script::builtin::kGetSessionFile || id == script::builtin::kGetSessionFileText;
  std::string value;
  // A missing session or property gives the empty text; value is cleared because a failed call may
  // have written to it.
  if (kernel_.Session() == 0 || kernel_.GetTextProperty(session ? "SessionFile" : "IniFile", value) != 0) value.clear();
  PushText(task, value, id == script::builtin::kGetSessionFile || id == script::builtin::kGetIniFile);
}

// SwitchEmulator, SwitchComm and SwitchFTransfer.
void SessionBuiltins::SwitchModule(TScriptTask& task, int32_t id) {
  const std::string module = PopText(task);
  const char* property = id == script::builtin::kSwitchEmulator ? "Emulation"
                         : id == script::builtin::kSwitchComm   ? "Communications"
                                                                : "FileTransfer";
  // The tests run in this order: with no session nothing is refused or logged, and a refusal keeps
  // the property from being set. The script gets the error number in both cases, and the kernel's
  // own answer otherwise.
  const int64_t answer = kernel_.Session() == 0         ? TE_SESSION_NOT_CREATED
                         : RefusedForHostScript(property) ? TE_NO_PERMISSION
                                                          : kernel_.SetTextProperty(property, module.c_str());
  task.Stack().PushInteger(static_cast<int32_t>(answer));
}

// GetQuillonPath: the directory of the kernel module, ending in "/".
void SessionBuiltins::ProgramPath(TScriptTask& task, int32_t id) {
  std::u16string path(4096, u'\0');
  // The returned length cuts the zero-filled buffer to the path. /opt/ql/libkernel.so then becomes
  // /opt/ql/; a path without a slash, and a length of 0, give the empty text.
  const DWORD length = GetModuleFileNameW(kernel_.KernelModule(), reinterpret_cast<LPWSTR>(path.data()),
                                          static_cast<DWORD>(path.size()));
  path.resize(std::min<size_t>(length, path.size()));
  path.resize(path.find_last_of(u'/') == std::u16string::npos ? 0 : path.find_last_of(u'/') + 1);
  PushText(task, Utf16ToLatin1Lossy(path), id == script::builtin::kGetQuillonPath);
}

// Five built-ins a module, the modules in the order kernel, emulation,
// comms, file transfer, the list's rows in that order from
// GetQuillonCfgNames on: names, strings, one string, and two forms of set.
void SessionBuiltins::ConfigurationString(TScriptTask& task, int32_t id) {
  // The kernel numbers comms 1 and emulation 2, hence the swap against the order of the rows. The
  // id 6 rows past GetQuillonCfgNames is group 1, action 1: the strings of module 2, the
  // emulation. The twenty rows must stay together and in order, as group and action are computed
  // from the distance alone.
  static constexpr int32_t kModuleOfGroup[] = {0, 2, 1, 3};
  const int32_t offset = id - script::builtin::kGetQuillonCfgNames;
  const int32_t module = kModuleOfGroup[offset / 5];
  const int32_t action = offset % 5;
  const uint32_t cell = PopCell(task);
  const int32_t size = PopInteger(task);
  script::OperandStack& stack = task.Stack();
  if (!IsTextVariable(task, cell)) return stack.PushInteger(0);
  const std::string current = LoadText(task, cell);
  switch (action) {
    case 0:
    case 1: {
      if (size <= 0) return stack.PushInteger(-1);
      std::vector<char> buffer(static_cast<size_t>(size), '\0');
      // The variable's text goes in first, cut to the size given, so that the kernel finds it in
      // the buffer; the rest stays zero.
      std::copy_n(current.begin(), std::min(current.size(), buffer.size()), buffer.begin());
      uint64_t required = 0;
      if (action == 0)
        kernel_.PropGetNamesM(module, buffer.data(), static_cast<uint64_t>(size), &required);
      else
        kernel_.PropGetStringsM(module, buffer.data(), static_cast<uint64_t>(size), &required);
      // The list's texts are separated by zero bytes: the buffer is taken
      // up to the kernel's length, without the trailing zeros.
      std::string list(buffer.data(), std::min<uint64_t>(required, buffer.size()));
      while (!list.empty() && list.back() == '\0') list.pop_back();
      // The zero bytes between the texts are kept: A, 0, B, 0, 0 with a length of 5 is stored as
      // A, 0, B.
      task.Variables().StoreText(cell, list);
      // For a list longer than the buffer the two forms differ: with a size of 10 and 14 bytes
      // needed, the names form gives 0 and the strings form gives 14.
      if (action == 0) return stack.PushInteger(required <= static_cast<uint64_t>(size) ? static_cast<int32_t>(required) : 0);
      return stack.PushInteger(static_cast<int32_t>(required));
    }
    case 2: {
      std::string value;
      // Here the variable names the property on entry and holds its value on return.
      if (kernel_.Session() == 0 || kernel_.GetTextProperty(current.c_str(), value) != 0) return stack.PushInteger(-1);
      task.Variables().StoreText(cell, value);
      // The count includes a terminating zero: abc gives 4.
      return stack.PushInteger(static_cast<int32_t>(value.size()) + 1);
    }
    default:
      // Both set forms end here. The length passed covers the text's terminating zero.
      return stack.PushInteger(kernel_.PropSetStringsM(module, current.c_str(), static_cast<uint64_t>(current.size()) + 1));
  }
}

void SessionBuiltins::DispClearAll(TScriptTask&, int32_t) { kernel_.DispClear(kWholeDisplay); }

void SessionBuiltins::DispSelectAll(TScriptTask&, int32_t) { kernel_.DispSelect(static_cast<int32_t>(kWholeDisplay)); }

void SessionBuiltins::DispSelectClear(TScriptTask&, int32_t) { kernel_.DispSelect(0); }

void SessionBuiltins::DispClearSelect(TScriptTask&, int32_t) {
  // Clears through the region call: the corners and the mode are 0, where SelectRegion passes mode
  // 1 or 2. The record starts with its own size.
  const DispSelectionRecord record{sizeof(DispSelectionRecord), 0, 0, 0, 0, 0};
  kernel_.DispSelectRegion(&record);
}

// DispSelectCont (mode 1) and DispSelectRect (mode 2).
void SessionBuiltins::SelectRegion(TScriptTask& task, int32_t id) {
  const int32_t mode = id == script::builtin::kDispSelectCont ? 1 : 2;
  int32_t corners[4];
  // Scripts count rows and columns from 1, the kernel from 0: 1, 1, 24, 80 becomes 0, 0, 23, 79.
  // The loop pops in argument order.
  for (int32_t& corner : corners) corner = PopInteger(task) - 1;
  const DispSelectionRecord record{sizeof(DispSelectionRecord), corners[0], corners[1], corners[2], corners[3], mode};
  kernel_.DispSelectRegion(&record);
}

// DispWidth and DispHeight.
void SessionBuiltins::ImageSize(TScriptTask& task, int32_t id) {
  int32_t rows = 0;
  int32_t columns = 0;
  kernel_.GetImageSize(rows, columns);
  task.Stack().PushInteger(id == script::builtin::kDispWidth ? columns : rows);
}

// GetCursorCol and GetCursorRow.
void SessionBuiltins::CursorPosition(TScriptTask& task, int32_t id) {
  uint32_t row = 0;
  uint32_t column = 0;
  kernel_.DispGetCursorPos(&row, &column);
  // The kernel's position counts from 0, the script's from 1, so the top left cell gives 1.
  task.Stack().PushInteger(static_cast<int32_t>(id == script::builtin::kGetCursorRow ? row : column) + 1);
}

void SessionBuiltins::GetCursorStyle(TScriptTask& task, int32_t) {
  int32_t style = 0;
  kernel_.GetCursorStyle(style);
  task.Stack().PushInteger(style);
}

void SessionBuiltins::SetCursorStyle(TScriptTask& task, int32_t) { kernel_.SetCursorStyle(PopInteger(task)); }

void SessionBuiltins::MoveCursor(TScriptTask& task, int32_t) {
  const int32_t row = PopInteger(task);
  const int32_t column = PopInteger(task);
  kernel_.EmSetCursorPos(row + 1, column + 1);
}

// DispReadText (variable, row, column, length): the screen text from the
// position into the variable.
void SessionBuiltins::ReadText(TScriptTask& task, int32_t) {
  const uint32_t cell = PopCell(task);
  const int32_t row = PopInteger(task);
  const int32_t column = PopInteger(task);
  const int32_t length = PopInteger(task);
  if (length <= 0) return;
  // One byte more for a terminating zero the kernel may write.
  std::string text(static_cast<size_t>(length) + 1, ' ');
  // Cells the kernel does not write stay blank from the fill, also when the call fails.
  kernel_.DispReadDataM(row - 1, column - 1, text.data(), static_cast<CellAttr*>(nullptr),
                        static_cast<uint64_t>(length), static_cast<uint64_t*>(nullptr));
  text.resize(static_cast<size_t>(length));
  task.Variables().StoreText(cell, text);
}

// DispReadAttr (Integer array, row, column, count): the low 16 bits of
// each cell's attribute into the elements.
void SessionBuiltins::ReadAttributes(TScriptTask& task, int32_t) {
  const uint32_t cell = PopCell(task);
  const int32_t row = PopInteger(task);
  const int32_t column = PopInteger(task);
  const int32_t count = PopInteger(task);
  if (count <= 0) return;
  bool valid = false;
  std::span<script::ArrayElement> elements = IntegerElements(task, cell, valid);
  if (!valid) return;
  // Checked before the screen is read, so a short array is not partly filled. A scalar has no
  // elements and ends here too, since count is at least 1.
  if (elements.size() < static_cast<size_t>(count)) return task.RaiseError(script::kErrorSubscriptOutOfRange);
  std::vector<CellAttr> attributes(static_cast<size_t>(count), CellAttr{});
  uint64_t read = 0;
  // On a failure the script's array keeps its values; the attributes are copied over only after a
  // good read.
  if (kernel_.DispReadDataW(row - 1, column - 1, static_cast<char16_t*>(nullptr), attributes.data(),
                            static_cast<uint64_t>(count), &read) != 0)
    return;
  // A flags value of 0x00120007 gives 7; ReadFieldAttributes hands over the flags uncut.
  for (size_t index = 0; index < attributes.size(); ++index)
    elements[index].whole = static_cast<int32_t>(attributes[index].flags & 0xFFFF);
}

void SessionBuiltins::WriteFieldText(TScriptTask& task, int32_t) {
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = PopInteger(task);
  const std::string text = PopText(task);
  // The closing 0 says that no attributes come along; WriteFieldAttributes passes its buffer in
  // that place. The length leaves out the terminating zero.
  task.Stack().PushInteger(kernel_.DispWriteFieldDataM(a, b, static_cast<uint32_t>(c), text.c_str(),
                                                       static_cast<uint64_t>(text.size()), uint64_t{0}));
}

// DispGetField (mode, flags, five variables) and DispGetFieldAt (row,
// column, flags, five variables): row and column (from 1), length, field
// attribute and visual attribute of the field found.
void SessionBuiltins::GetField(TScriptTask& task, int32_t id) {
  const bool at = id == script::builtin::kDispGetFieldAt;
  // a and b are mode and flags in one form, row and column in the other, which also brings flags
  // in c. The five variables follow in both.
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = at ? PopInteger(task) : 0;
  uint32_t cells[5];
  for (uint32_t& cell : cells) cell = PopCell(task);
  // All five variables are checked before the kernel is asked, so a mismatch leaves none of them
  // written. The 0 keeps the stack balanced after the fatal error.
  for (uint32_t cell : cells)
    if (!IsIntegerVariable(task, cell)) return task.Stack().PushInteger(0);
  FieldRecord field{};
  // Just the position form subtracts 1; the mode and flags go through unchanged.
  const int32_t answer = at ? kernel_.DispGetFieldAt(a - 1, b - 1, c, &field)
                            : kernel_.DispGetField(a, static_cast<uint32_t>(b), &field, uint64_t{0});
  // On an error the five variables keep their values and the script sees the kernel's number.
  if (answer == 0) {
    StoreInteger(task, cells[0], field.startRow + 1);
    StoreInteger(task, cells[1], field.startColumn + 1);
    StoreInteger(task, cells[2], field.length);
    StoreInteger(task, cells[3], static_cast<int32_t>(field.fieldAttribute));
    StoreInteger(task, cells[4], static_cast<int32_t>(field.visualAttribute));
  }
  task.Stack().PushInteger(answer);
}

// The field's length first, then its text in a buffer of that length.
void SessionBuiltins::ReadFieldText(TScriptTask& task, int32_t) {
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = PopInteger(task);
  const uint32_t cell = PopCell(task);
  if (!IsTextVariable(task, cell)) return task.Stack().PushInteger(0);
  uint64_t length = 0;
  // Asked with no buffer, the kernel reports the length; too small a buffer is the expected answer
  // here and not a failure. A field of length 0 leaves the variable unchanged.
  int32_t answer = kernel_.DispReadFieldDataM(a, b, c, static_cast<char*>(nullptr), static_cast<CellAttr*>(nullptr),
                                              uint64_t{0}, &length);
  if ((answer == 0 || answer == TE_BUFFTOOSMALL) && length > 0) {
    // A field of 8 characters gets 9 bytes, of which the kernel is offered 8. The last byte stays
    // zero, and the text ends at the first zero.
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    uint64_t written = 0;
    answer = kernel_.DispReadFieldDataM(a, b, c, buffer.data(), static_cast<CellAttr*>(nullptr),
                                        static_cast<uint64_t>(buffer.size() - 1), &written);
    if (answer == 0) task.Variables().StoreText(cell, WrittenText(buffer, buffer.size() - 1));
  }
  task.Stack().PushInteger(answer);
}

void SessionBuiltins::ReadFieldAttributes(TScriptTask& task, int32_t) {
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = PopInteger(task);
  const uint32_t cell = PopCell(task);
  bool valid = false;
  std::span<script::ArrayElement> elements = IntegerElements(task, cell, valid);
  if (!valid) return task.Stack().PushInteger(0);
  uint64_t length = 0;
  int32_t answer = kernel_.DispReadFieldDataM(a, b, c, static_cast<char*>(nullptr), static_cast<CellAttr*>(nullptr),
                                              uint64_t{0}, &length);
  if ((answer == 0 || answer == TE_BUFFTOOSMALL) && length > 0) {
    // The answer is pushed beside the error, because the built-in owes a result on this path too.
    // No element has been written yet.
    if (elements.size() < length) {
      task.RaiseError(script::kErrorSubscriptOutOfRange);
      return task.Stack().PushInteger(answer);
    }
    std::vector<CellAttr> attributes(static_cast<size_t>(length), CellAttr{});
    uint64_t read = 0;
    answer = kernel_.DispReadFieldDataM(a, b, c, static_cast<char*>(nullptr), attributes.data(), length, &read);
    // Elements past the field's length keep their values.
    if (answer == 0)
      for (size_t index = 0; index < attributes.size(); ++index)
        elements[index].whole = static_cast<int32_t>(attributes[index].flags);
  }
  task.Stack().PushInteger(answer);
}

// The elements as the attributes of the field's cells, without text: the
// field-data call takes the attribute buffer as its further value.
void SessionBuiltins::WriteFieldAttributes(TScriptTask& task, int32_t) {
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = PopInteger(task);
  const uint32_t cell = PopCell(task);
  bool valid = false;
  std::span<script::ArrayElement> elements = IntegerElements(task, cell, valid);
  if (!valid) return task.Stack().PushInteger(0);
  // One attribute per element, with the element as its flags and the other two members 0. The
  // vector must outlive the kernel call below, which gets its address as a number.
  std::vector<CellAttr> attributes;
  attributes.reserve(elements.size());
  for (const script::ArrayElement& element : elements)
    attributes.push_back(CellAttr{static_cast<uint32_t>(element.whole), 0, 0});
  task.Stack().PushInteger(kernel_.DispWriteFieldDataM(a, b, static_cast<uint32_t>(c), static_cast<const char*>(nullptr),
                                                       uint64_t{0}, reinterpret_cast<uint64_t>(attributes.data())));
}

void SessionBuiltins::SendKeys(TScriptTask& task, int32_t) {
  const std::string keys = PopText(task);
  // The second argument has no effect here but must leave the stack.
  PopInteger(task);
  // The macro ends at the first zero byte.
  const std::string_view macro(keys.c_str(), strnlen(keys.c_str(), keys.size()));
  // With host rules kept, the macro goes through SendHostKeyMacro instead, here and in EmKeys. The
  // view points into keys, which lives until the end of the method.
  if (hostRules_)
    kernel_.SendHostKeyMacro(macro);
  else
    kernel_.KbdMacroM(macro.data(), static_cast<uint64_t>(macro.size()));
}

void SessionBuiltins::EmKeys(TScriptTask& task, int32_t) {
  // Unlike in SendKeys, the text is not cut at a zero byte.
  if (hostRules_)
    kernel_.SendHostKeyMacro(PopText(task));
  else
    kernel_.SendKeyMacro(PopText(task));
}

void SessionBuiltins::VirtualKey(TScriptTask& task, int32_t) { kernel_.VirtualKey(PopInteger(task)); }

// A key-down and a key-up message for the virtual key to the session
// window; without a window there is nothing to press.
void SessionBuiltins::PhysicalKey(TScriptTask& task, int32_t) {
  const int32_t virtualKey = PopInteger(task);
  if (!window_) return;
  // The 1 is the repeat count. The key-up message also carries the bits for a key that was down
  // and is now released, as Windows does.
  const LPARAM down = 1;
  const LPARAM up = 1 | kKeyPreviousBit | kKeyTransitionBit;
  // The low byte is the virtual key: 0x170 posts 0x70, which is F1. Posting puts the messages in
  // the queue, so the script may go on before they are handled.
  PostMessageW(window_, WM_KEYDOWN, static_cast<WPARAM>(virtualKey & 0xFF), down);
  PostMessageW(window_, WM_KEYUP, static_cast<WPARAM>(virtualKey & 0xFF), up);
}

void SessionBuiltins::KeyboardLocked(TScriptTask& task, int32_t) {
  // The emulation writes its keyboard state as a 32-bit number.
  int32_t state = 0;
  const int32_t answer = kernel_.EmGetKeyboardState(reinterpret_cast<char16_t*>(&state));
  task.Stack().PushInteger(answer == 0 && state != 0 ? 1 : 0);
}

void SessionBuiltins::EmReset(TScriptTask&, int32_t) { kernel_.EmReset(); }

void SessionBuiltins::ClipboardCopy(TScriptTask& task, int32_t) {
  if (!task.RefusedInEventHandler()) kernel_.ClipboardCopy();
}

void SessionBuiltins::ClipboardCut(TScriptTask& task, int32_t) {
  if (!task.RefusedInEventHandler()) kernel_.ClipboardCut();
}

// The first window of this program with the title gets the focus; with no
// window system there is none. AppActivate's show mode is not used.
void SessionBuiltins::AppActivate(TScriptTask& task, int32_t id) {
  const std::string title = PopText(task);
  // The show mode is popped before the window test, so that the early return leaves the stack
  // even.
  if (id == script::builtin::kAppActivateShow) PopInteger(task);
  if (!window_) return;
  if (HWND found = FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(Latin1ToUtf16(title).c_str()))) SetFocus(found);
}

// Beep and Bell.
void SessionBuiltins::Bell(TScriptTask&, int32_t) { kernel_.SoundBell(); }

// Ends the script as well, so that no further statement runs while the program closes.
void SessionBuiltins::ExitProgram(TScriptTask& task, int32_t) {
  kernel_.ExitApplication();
  task.EndScript();
}

// StartCapture of a file, and with flags.
void SessionBuiltins::StartCapture(TScriptTask& task, int32_t id) {
  const std::string file = PopText(task);
  CaptureTo(task, file, id == script::builtin::kStartCaptureWith ? PopInteger(task) : 0);
}

void SessionBuiltins::StopCapture(TScriptTask&, int32_t) { kernel_.StopCapture(); }

void SessionBuiltins::SetStatusMsg(TScriptTask& task, int32_t) { kernel_.SetStatusText(PopText(task)); }

void SessionBuiltins::SetTitle(TScriptTask& task, int32_t) { kernel_.SetTitleText(PopText(task)); }

void SessionBuiltins::StatusText(TScriptTask& task, int32_t id) {
  PushKeptText(task, true, id == script::builtin::kGetStatusMsg);
}

void SessionBuiltins::TitleText(TScriptTask& task, int32_t id) {
  PushKeptText(task, false, id == script::builtin::kGetTitle);
}

void SessionBuiltins::SetWindowStyle(TScriptTask& task, int32_t) { kernel_.SetWindowStyle(PopInteger(task)); }

void SessionBuiltins::ShowModuleLabels(TScriptTask& task, int32_t) { kernel_.ShowModuleLabels(PopInteger(task) != 0); }

void SessionBuiltins::ShowStatus(TScriptTask& task, int32_t) { kernel_.ShowStatusBar(PopInteger(task) != 0); }

void SessionBuiltins::ShowButtons(TScriptTask& task, int32_t) { kernel_.ShowButtonBar(PopInteger(task) != 0); }

void SessionBuiltins::ShowMenu(TScriptTask& task, int32_t) { kernel_.ShowMenuBar(PopInteger(task) != 0); }

void SessionBuiltins::SetMenuMode(TScriptTask& task, int32_t) {
  // Popped in a statement of its own: C++ does not fix the order in which two arguments of one
  // call are evaluated. The same holds for the pairs popped below.
  const int32_t a = PopInteger(task);
  kernel_.SetMenuMode(a, PopInteger(task));
}

void SessionBuiltins::BtnHideSet(TScriptTask& task, int32_t) { kernel_.HideToolbarButton(PopText(task)); }

void SessionBuiltins::BtnShowSet(TScriptTask& task, int32_t) {
  const std::string name = PopText(task);
  kernel_.ShowToolbarButton(name, PopInteger(task));
}

void SessionBuiltins::CreateStatusLabel(TScriptTask& task, int32_t) {
  const std::string text = PopText(task);
  task.Stack().PushInteger(static_cast<int32_t>(kernel_.CreateStatusLabel(text, PopInteger(task))));
}

void SessionBuiltins::DestroyStatusLabel(TScriptTask& task, int32_t) {
  task.Stack().PushInteger(static_cast<int32_t>(kernel_.DestroyStatusLabel(PopInteger(task))));
}

void SessionBuiltins::SetStatusLabelText(TScriptTask& task, int32_t) {
  const int32_t label = PopInteger(task);
  task.Stack().PushInteger(static_cast<int32_t>(kernel_.SetStatusLabelText(label, PopText(task))));
}

void SessionBuiltins::SetStatusLabelWidth(TScriptTask& task, int32_t) {
  const int32_t label = PopInteger(task);
  task.Stack().PushInteger(static_cast<int32_t>(kernel_.SetStatusLabelWidth(label, PopInteger(task))));
}

void SessionBuiltins::PlaySoundFile(TScriptTask& task, int32_t) {
  const std::string file = PopText(task);
  kernel_.CustomMessage(kKernelMsgPlaySoundNarrow, uint64_t{0}, reinterpret_cast<uint64_t>(file.c_str()));
}

void SessionBuiltins::SystemAvailable(TScriptTask& task, int32_t) {
  // Starts as 1, which is the answer unless the message's receiver writes another.
  int32_t available = 1;
  kernel_.CustomMessage(kEmMsgSystemAvailable, uint64_t{0}, reinterpret_cast<uint64_t>(&available));
  task.Stack().PushInteger(available);
}

void SessionBuiltins::SetDDEServerName(TScriptTask& task, int32_t) {
  const std::string name = PopText(task);
  if (!RefusedForHostScript("the DDE server")) kernel_.SetDDEServerName(name);
}

void SessionBuiltins::StartDDEServer(TScriptTask&, int32_t) {
  if (!RefusedForHostScript("the DDE server")) kernel_.StartDDEServer();
}

void SessionBuiltins::StopDDEServer(TScriptTask&, int32_t) { kernel_.StopDDEServer(); }

// CreateDDEItem, DestroyDDEItem, GetDDEItem$ and IsDDEItemDefined: the
// items of the session's own DDE server.
void SessionBuiltins::DdeItem(TScriptTask& task, int32_t id) {
  // The four forms share two names, popped first. Creating and destroying push nothing, the test
  // pushes a number and the read a String, which is empty when the kernel gives no value.
  const std::string first = PopText(task);
  const std::string second = PopText(task);
  if (id == script::builtin::kCreateDDEItem) kernel_.CreateDDEItem(first, second);
  if (id == script::builtin::kDestroyDDEItem) kernel_.DestroyDDEItem(first, second);
  if (id == script::builtin::kIsDDEItemDefined) task.Stack().PushInteger(kernel_.IsDDEItemDefined(first, second));
  if (id == script::builtin::kGetDDEItem) {
    std::string value;
    kernel_.GetDDEItem(first, second, value);
    PushText(task, value, false);
  }
}

void SessionBuiltins::SetDDEItem(TScriptTask& task, int32_t) {
  const std::string first = PopText(task);
  const std::string second = PopText(task);
  kernel_.SetDDEItem(first, second, PopText(task));
}

void SessionBuiltins::PushKeptText(TScriptTask& task, bool status, bool variant) {
  char buffer[kKeptTextBytes] = {};
  const int64_t answer = status ? kernel_.GetStatusText(buffer, sizeof buffer) : kernel_.GetTitleText(buffer, sizeof buffer);
  // A failed read leaves keptText_ as it was, and that earlier text is pushed. The member serves
  // both the status and the title. A full buffer has no zero, hence strnlen: at most 200 bytes are
  // kept.
  if (answer == 0) keptText_.assign(buffer, strnlen(buffer, sizeof buffer));
  PushText(task, keptText_, variant);
}

// The caller decides the type: built-ins such as GetTitle exist in a Variant and a String form,
// and the script expects the one its id names.
void SessionBuiltins::PushText(TScriptTask& task, const std::string& text, bool variant) {
  if (variant)
    task.Stack().PushVariant(script::ScriptVariant::CreateText(task, text));
  else
    task.Stack().PushString(script::ScriptString::Create(task, text));
}

void SessionBuiltins::CreateVar(TScriptTask& task, int32_t) {
  const std::string name = PopText(task);
  task.Stack().PushInteger(kernel_.CreateVarByName(name, PopInteger(task)));
}

void SessionBuiltins::DestroyVar(TScriptTask& task, int32_t) {
  task.Stack().PushInteger(kernel_.DestroyVarByName(PopText(task)));
}

// QueryVar and GetIntVar.
void SessionBuiltins::GetIntVar(TScriptTask& task, int32_t id) {
  const std::string name = PopText(task);
  const uint32_t cell = PopCell(task);
  int32_t value = 0;
  const int32_t answer = id == script::builtin::kQueryVar ? kernel_.QueryVarByName(name, value)
                                                          : kernel_.GetIntVarByName(name, value);
  // A failed call leaves the variable as it was.
  if (answer == 0) StoreInteger(task, cell, value);
  task.Stack().PushInteger(answer);
}

void SessionBuiltins::SetIntVar(TScriptTask& task, int32_t) {
  const std::string name = PopText(task);
  task.Stack().PushInteger(kernel_.SetIntVarByName(name, PopInteger(task)));
}

// The value's length first, then the value in a buffer of that length.
void SessionBuiltins::GetStringVar(TScriptTask& task, int32_t) {
  const std::string name = PopText(task);
  const uint32_t cell = PopCell(task);
  int32_t length = 0;
  // Without a buffer the call reports the length. An error, here or in the second call, leaves the
  // variable untouched and is pushed.
  int32_t answer = kernel_.GetStringVarByName(name, nullptr, length);
  if (answer == 0 && length > 0) {
    std::vector<char> buffer;
    // The length comes from the kernel and may be too large to allocate; the exception becomes
    // TE_FAIL, a result the script can test.
    try {
      buffer.assign(static_cast<size_t>(length), '\0');
    } catch (const std::bad_alloc&) {
      return task.Stack().PushInteger(TE_FAIL);
    }
    // size goes in as the room and comes back as the bytes written. After a first length of 10, a
    // second of 7 stores 7 bytes, 12 stores 10 and a negative one none.
    int32_t size = length;
    answer = kernel_.GetStringVarByName(name, buffer.data(), size);
    // The value has no terminator: exactly the bytes the kernel reports,
    // never more than the buffer.
    if (answer == 0)
      task.Variables().StoreText(cell, std::string_view(buffer.data(), std::min<size_t>(std::max(size, 0), buffer.size())));
  } else if (answer == 0) {
    task.Variables().StoreText(cell, {});
  }
  task.Stack().PushInteger(answer);
}

void SessionBuiltins::SetStringVar(TScriptTask& task, int32_t) {
  const std::string name = PopText(task);
  task.Stack().PushInteger(kernel_.SetStringVarByName(name, PopText(task)));
}

// FileGet of the host file, and into a local file.
void SessionBuiltins::FileGet(TScriptTask& task, int32_t id) {
  const std::string first = PopText(task);
  std::string local = id == script::builtin::kFileGetAs ? PopText(task) : std::string();
  // The local name goes first and the host name second, the reverse of the order popped. Without a
  // local name an empty text is passed.
  task.Stack().PushInteger(StartTransfer(false, std::move(local), first));
}

void SessionBuiltins::FileReceive(TScriptTask& task, int32_t id) {
  std::string local = id == script::builtin::kFileReceiveAs ? PopText(task) : std::string();
  task.Stack().PushInteger(StartTransfer(false, std::move(local), std::string()));
}

void SessionBuiltins::FileSend(TScriptTask& task, int32_t id) {
  const std::string first = PopText(task);
  std::string second = id == script::builtin::kFileSendAs ? PopText(task) : std::string();
  task.Stack().PushInteger(StartTransfer(true, first, std::move(second)));
}

// Export and Import, each in three forms.
void SessionBuiltins::TransferRequest(TScriptTask& task, int32_t id) {
  // The arguments as texts, in order: text, number, text, text, text,
  // number for the full forms; text, number, text; text.
  static constexpr const char* kFull = "tntttn";
  static constexpr const char* kShort = "tnt";
  const bool full = id == script::builtin::kExportFull || id == script::builtin::kImportFull;
  const bool brief = id == script::builtin::kExportShort || id == script::builtin::kImportShort;
  const char* kinds = full ? kFull : brief ? kShort : "t";
  // A new request replaces the pending one, and no transfer is started here. For the short form
  // with report, 3 and x the list becomes report, 3, x, the 3 as decimal text.
  pendingTransfer_.clear();
  for (const char* kind = kinds; *kind; ++kind)
    pendingTransfer_.push_back(*kind == 't' ? PopText(task) : std::to_string(PopInteger(task)));
  task.Stack().PushInteger(0);
}

// Sets the rules that RefusedForHostScript, CaptureTo and the key macros consult; while hostRules_
// is empty they do not restrict the script. A second call replaces the folder.
void SessionBuiltins::KeepHostRules(const std::string& folder) { hostRules_.emplace(folder); }

// A true answer also writes a log line, so ask once per call and only where the refusal is acted
// on.
bool SessionBuiltins::RefusedForHostScript(std::string_view what) const {
  if (!hostRules_) return false;
  WriteAlways(u"Refused for a script the host started: " + Latin1ToUtf16(what));
  return true;
}

void SessionBuiltins::CaptureTo(script::TScriptTask& task, const std::string& file, int32_t flags) {
  if (!hostRules_) {
    kernel_.StartCapture(file, flags);
    return;
  }
  // A name without a folder lies in the user's documents.
  const std::filesystem::path given(file);
  // The path is brought to normal form before Permits sees it, so that parent steps are resolved
  // first: with the folder /home/me/Documents, a/../b.txt is checked as /home/me/Documents/b.txt.
  // That same path is later passed to StartCapture.
  const std::string path =
      (given.is_absolute() ? given : std::filesystem::path(hostRules_->Folder()) / given).lexically_normal().string();
  // An empty name is tested by itself, since joining it to the folder would give the folder.
  if (file.empty() || !hostRules_->Permits(path)) {
    WriteAlways(u"Refused for a script the host started: the capture file " + Latin1ToUtf16(file));
    task.RaiseError(script::kErrorCaptureFile);
    return;
  }
  kernel_.StartCapture(path, flags);
}

int32_t SessionBuiltins::StartTransfer(bool send, std::string first, std::string second) {
  if (RefusedForHostScript(send ? "FileSend" : "FileGet")) return TE_NO_PERMISSION;
  // The kernel gets bare pointers, so the texts are moved into a member that outlives this call;
  // the next transfer replaces them. A refused one leaves them alone.
  transferTexts_ = {std::move(first), std::move(second)};
  return send ? kernel_.FtSendM(transferTexts_[0].c_str(), transferTexts_[1].c_str())
              : kernel_.FtReceiveM(transferTexts_[0].c_str(), transferTexts_[1].c_str());
}

}  // namespace ql::basic
