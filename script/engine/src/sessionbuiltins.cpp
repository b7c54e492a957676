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
#include "script/scriptstring.h"
#include "script/scriptvariant.h"
#include "text/utf16.h"

namespace ql::basic {

namespace {

using script::TScriptTask;

enum SessionBuiltin : int32_t {
  kBeep = 1072,
  kBell = 2001,
  kBreak = 2002,
  kBtnHideSet = 2003,
  kBtnShowSet = 2004,
  kCfgNew = 2005,
  kCfgOpen = 2006,
  kCfgSave = 2007,
  kCfgSaveAs = 2008,
  kClipboardCopy = 2009,
  kConnect = 2011,
  kDialEntry = 2012,
  kDialManual = 2013,
  kDialManualModem = 2014,
  kDisconnect = 2015,
  kDispClearAll = 2016,
  kDispClearSelect = 2017,
  kDispReadAttr = 2018,
  kDispReadText = 2019,
  kDispSelectAll = 2020,
  kDispSelectCont = 2021,
  kDispSelectRect = 2022,
  kEmReset = 2023,
  kFileGet = 2024,
  kFileGetAs = 2025,
  kFileReceive = 2026,
  kFileReceiveAs = 2027,
  kFileSend = 2028,
  kFileSendAs = 2029,
  kGetCursorCol = 2030,
  kGetCursorRow = 2031,
  kGetCursorStyle = 2032,
  kGetStatusMsg = 2033,
  kGetStatusMsgText = 2034,
  kGetTitle = 2035,
  kGetTitleText = 2036,
  kHangup = 2037,
  kIsConnected = 2039,
  kSendKeys = 2040,
  kPhysicalKey = 2042,
  kSelectHost = 2048,
  kSelectModem = 2049,
  kSetCursorStyle = 2051,
  kSetMenuMode = 2052,
  kSetStatusMsg = 2053,
  kSetTitle = 2054,
  kSetWindowStyle = 2055,
  kShowButtons = 2056,
  kShowMenu = 2057,
  kShowModuleLabels = 2058,
  kShowStatus = 2059,
  kStartCapture = 2060,
  kStartCaptureWith = 2061,
  kStopCapture = 2062,
  kUnlockFlow = 2063,
  kVirtualKey = 2064,
  kQuillonExit = 2092,
  kAppActivate = 2093,
  kAppActivateShow = 2094,
  kDispWidth = 2097,
  kDispHeight = 2098,
  kEmKeys = 2100,
  kSetDDEServerName = 2101,
  kStartDDEServer = 2102,
  kStopDDEServer = 2103,
  kCreateDDEItem = 2104,
  kDestroyDDEItem = 2105,
  kSetDDEItem = 2106,
  kGetDDEItem = 2107,
  kIsDDEItemDefined = 2108,
  kGetSessionFile = 2109,
  kGetSessionFileText = 2110,
  kGetIniFile = 2111,
  kGetIniFileText = 2112,
  kGetQuillonPath = 2113,
  kGetQuillonPathText = 2114,
  kGetSessionCount = 2120,
  kKeyboardLocked = 2123,
  kFirstConfigString = 2124,
  kLastConfigString = 2143,
  kPlaySoundFile = 2145,
  kCreateStatusLabel = 2146,
  kDestroyStatusLabel = 2147,
  kSetStatusLabelText = 2148,
  kSetStatusLabelWidth = 2149,
  kCreateVar = 2152,
  kDestroyVar = 2153,
  kQueryVar = 2154,
  kGetIntVar = 2155,
  kSetIntVar = 2166,
  kGetStringVar = 2167,
  kSetStringVar = 2168,
  kExportFull = 2173,
  kExportShort = 2174,
  kImportFull = 2175,
  kImportShort = 2176,
  kExport = 2177,
  kImport = 2178,
  kSwitchEmulator = 2184,
  kSwitchComm = 2185,
  kSwitchFTransfer = 2186,
  kMoveCursor = 2187,
  kDispGetField = 2190,
  kDispGetFieldAt = 2191,
  kDispReadFieldAttr = 2192,
  kDispReadFieldText = 2193,
  kDispWriteFieldAttr = 2194,
  kDispWriteFieldText = 2195,
  kReload = 2200,
  kELFLogon = 2201,
  kELFLogonText = 2202,
  kSystemAvailable = 2204,
  kDispSelectClear = 2209,
  kClipboardCut = 2210,
};

constexpr int32_t kSubscriptOutOfRange = 9;
// "Could not open capture file".
constexpr int32_t kCaptureFileRefused = 3003;
// DispClear and DispSelect: the screen and the history.
constexpr uint32_t kWholeDisplay = 3;
// The most bytes GetStatusMsg and GetTitle read.
constexpr size_t kKeptTextBytes = 200;

std::string PopText(TScriptTask& task) {
  script::ScriptString* string = task.Stack().PopString();
  std::string text(script::TextOf(string));
  script::ScriptString::Release(string);
  return text;
}

int32_t PopInteger(TScriptTask& task) { return task.Stack().PopInteger(); }

uint32_t PopCell(TScriptTask& task) { return static_cast<uint32_t>(task.Stack().PopInteger()); }

void StoreInteger(TScriptTask& task, uint32_t cell, int32_t value) {
  script::ScriptValue number;
  number.type = script::kTypeInteger;
  number.whole = value;
  task.Variables().Store(cell, number);
}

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
  script::ScriptCell* found = task.Variables().Check(cell, script::kTypeInteger, -1, false);
  valid = found != nullptr;
  if (!found || found->dimensions == 0 || !found->elements) return {};
  return {found->elements, found->elementCount};
}

// The text a kernel wrote into a buffer of its own length answer: never
// more than the buffer holds, and without the terminator.
std::string WrittenText(const std::vector<char>& buffer, uint64_t length) {
  const size_t count = static_cast<size_t>(std::min<uint64_t>(length, buffer.size()));
  return std::string(buffer.data(), strnlen(buffer.data(), count));
}


}  // namespace

bool SessionBuiltins::Call(TScriptTask& task, int32_t id) {
  return Connection(task, id) || Configuration(task, id) || Display(task, id) || Fields(task, id) ||
         Keyboard(task, id) || Window(task, id) || Variables(task, id) || Transfer(task, id);
}

bool SessionBuiltins::Connection(TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kConnect: kernel_.CommConnect(); break;
    case kDisconnect: kernel_.CommDisconnect(); break;
    case kBreak: kernel_.CommBreak(); break;
    case kUnlockFlow: kernel_.CommUnlockFlow(); break;
    case kIsConnected: {
      int32_t state = 0;
      kernel_.CommGetConnectState(&state);
      stack.PushInteger(state == 1 || state == 2 ? 1 : 0);
      break;
    }
    case kSelectHost: {
      const std::string host = PopText(task);
      kernel_.CommSelectHostM(host.c_str());
      break;
    }
    // No modems to choose, and no dialling: the connection is the comms
    // module's.
    case kSelectModem: PopText(task); break;
    case kHangup: task.RefusedInEventHandler(); break;
    case kDialEntry:
    case kDialManual:
    case kDialManualModem:
      PopText(task);
      if (id == kDialManualModem) PopText(task);
      task.RefusedInEventHandler();
      // The result keeps the stack balanced also when the guard refuses.
      stack.PushInteger(0);
      break;
    case kELFLogon:
    case kELFLogonText: {
      const std::string text = id == kELFLogonText ? PopText(task) : std::string();
      if (RefusedForHostScript("the stored logon")) break;
      kernel_.CustomMessage(kCmMsgExpressLogon, uint64_t{0}, reinterpret_cast<uint64_t>(text.c_str()));
      break;
    }
    case kGetSessionCount: {
      uint64_t count = 0;
      kernel_.SessionGetCount(&count);
      stack.PushInteger(static_cast<int32_t>(count));
      break;
    }
    default: return false;
  }
  return true;
}

bool SessionBuiltins::Configuration(TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kCfgNew:
      if (!RefusedForHostScript("CfgNew")) kernel_.ConfigNew();
      break;
    case kCfgOpen: {
      const std::string file = PopText(task);
      if (!RefusedForHostScript("CfgOpen")) kernel_.ConfigLoadM(file.c_str());
      break;
    }
    case kCfgSave: kernel_.ConfigSave(); break;
    case kCfgSaveAs: {
      const std::string file = PopText(task);
      if (!RefusedForHostScript("CfgSaveAs")) kernel_.ConfigSaveAsM(file.c_str());
      break;
    }
    case kReload: kernel_.CustomMessage(kKernelMsgConfigReload, uint64_t{0}, uint64_t{0}); break;
    case kGetSessionFile:
    case kGetSessionFileText:
    case kGetIniFile:
    case kGetIniFileText: {
      const bool session = id == kGetSessionFile || id == kGetSessionFileText;
      std::string value;
      if (kernel_.Session() == 0 || kernel_.GetTextProperty(session ? "SessionFile" : "IniFile", value) != 0)
        value.clear();
      PushText(task, value, id == kGetSessionFile || id == kGetIniFile);
      break;
    }
    case kSwitchEmulator:
    case kSwitchComm:
    case kSwitchFTransfer: {
      const std::string module = PopText(task);
      const char* property = id == kSwitchEmulator ? "Emulation" : id == kSwitchComm ? "Communications" : "FileTransfer";
      const int64_t answer = kernel_.Session() == 0         ? TE_SESSION_NOT_CREATED
                             : RefusedForHostScript(property) ? TE_NO_PERMISSION
                                                              : kernel_.SetTextProperty(property, module.c_str());
      stack.PushInteger(static_cast<int32_t>(answer));
      break;
    }
    case kGetQuillonPath:
    case kGetQuillonPathText: {
      // The directory of the kernel module, ending in "/".
      std::u16string path(4096, u'\0');
      const DWORD length = GetModuleFileNameW(kernel_.KernelModule(), reinterpret_cast<LPWSTR>(path.data()),
                                              static_cast<DWORD>(path.size()));
      path.resize(std::min<size_t>(length, path.size()));
      path.resize(path.find_last_of(u'/') == std::u16string::npos ? 0 : path.find_last_of(u'/') + 1);
      PushText(task, Utf16ToLatin1Lossy(path), id == kGetQuillonPath);
      break;
    }
    default:
      if (id < kFirstConfigString || id > kLastConfigString) return false;
      ConfigurationString(task, id);
      break;
  }
  return true;
}

// Five built-ins a module, the modules in the order kernel, emulation,
// comms, file transfer: names, strings, one string, and two forms of set.
void SessionBuiltins::ConfigurationString(TScriptTask& task, int32_t id) {
  static constexpr int32_t kModuleOfGroup[] = {0, 2, 1, 3};
  const int32_t offset = id - kFirstConfigString;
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
      task.Variables().StoreText(cell, list);
      if (action == 0) return stack.PushInteger(required <= static_cast<uint64_t>(size) ? static_cast<int32_t>(required) : 0);
      return stack.PushInteger(static_cast<int32_t>(required));
    }
    case 2: {
      std::string value;
      if (kernel_.Session() == 0 || kernel_.GetTextProperty(current.c_str(), value) != 0) return stack.PushInteger(-1);
      task.Variables().StoreText(cell, value);
      return stack.PushInteger(static_cast<int32_t>(value.size()) + 1);
    }
    default:
      return stack.PushInteger(kernel_.PropSetStringsM(module, current.c_str(), static_cast<uint64_t>(current.size()) + 1));
  }
}

bool SessionBuiltins::Display(TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kDispClearAll: kernel_.DispClear(kWholeDisplay); break;
    case kDispSelectAll: kernel_.DispSelect(static_cast<int32_t>(kWholeDisplay)); break;
    case kDispSelectClear: kernel_.DispSelect(0); break;
    case kDispClearSelect: {
      const DispSelectionRecord record{sizeof(DispSelectionRecord), 0, 0, 0, 0, 0};
      kernel_.DispSelectRegion(&record);
      break;
    }
    case kDispSelectCont: SelectRegion(task, 1); break;
    case kDispSelectRect: SelectRegion(task, 2); break;
    case kDispReadText: ReadText(task); break;
    case kDispReadAttr: ReadAttributes(task); break;
    case kDispWidth:
    case kDispHeight: {
      int32_t rows = 0;
      int32_t columns = 0;
      kernel_.GetImageSize(rows, columns);
      stack.PushInteger(id == kDispWidth ? columns : rows);
      break;
    }
    case kGetCursorCol:
    case kGetCursorRow: {
      uint32_t row = 0;
      uint32_t column = 0;
      kernel_.DispGetCursorPos(&row, &column);
      stack.PushInteger(static_cast<int32_t>(id == kGetCursorRow ? row : column) + 1);
      break;
    }
    case kGetCursorStyle: {
      int32_t style = 0;
      kernel_.GetCursorStyle(style);
      stack.PushInteger(style);
      break;
    }
    case kSetCursorStyle: kernel_.SetCursorStyle(PopInteger(task)); break;
    case kMoveCursor: {
      const int32_t row = PopInteger(task);
      const int32_t column = PopInteger(task);
      kernel_.EmSetCursorPos(row + 1, column + 1);
      break;
    }
    default: return false;
  }
  return true;
}

void SessionBuiltins::SelectRegion(TScriptTask& task, int32_t mode) {
  int32_t corners[4];
  for (int32_t& corner : corners) corner = PopInteger(task) - 1;
  const DispSelectionRecord record{sizeof(DispSelectionRecord), corners[0], corners[1], corners[2], corners[3], mode};
  kernel_.DispSelectRegion(&record);
}

// DispReadText (variable, row, column, length): the screen text from the
// position into the variable.
void SessionBuiltins::ReadText(TScriptTask& task) {
  const uint32_t cell = PopCell(task);
  const int32_t row = PopInteger(task);
  const int32_t column = PopInteger(task);
  const int32_t length = PopInteger(task);
  if (length <= 0) return;
  // One byte more for a terminating zero the kernel may write.
  std::string text(static_cast<size_t>(length) + 1, ' ');
  kernel_.DispReadDataM(row - 1, column - 1, text.data(), static_cast<CellAttr*>(nullptr),
                        static_cast<uint64_t>(length), static_cast<uint64_t*>(nullptr));
  text.resize(static_cast<size_t>(length));
  task.Variables().StoreText(cell, text);
}

// DispReadAttr (Integer array, row, column, count): the low 16 bits of
// each cell's attribute into the elements.
void SessionBuiltins::ReadAttributes(TScriptTask& task) {
  const uint32_t cell = PopCell(task);
  const int32_t row = PopInteger(task);
  const int32_t column = PopInteger(task);
  const int32_t count = PopInteger(task);
  if (count <= 0) return;
  bool valid = false;
  std::span<script::ArrayElement> elements = IntegerElements(task, cell, valid);
  if (!valid) return;
  if (elements.size() < static_cast<size_t>(count)) return task.RaiseError(kSubscriptOutOfRange);
  std::vector<CellAttr> attributes(static_cast<size_t>(count), CellAttr{});
  uint64_t read = 0;
  if (kernel_.DispReadDataW(row - 1, column - 1, static_cast<char16_t*>(nullptr), attributes.data(),
                            static_cast<uint64_t>(count), &read) != 0)
    return;
  for (size_t index = 0; index < attributes.size(); ++index)
    elements[index].whole = static_cast<int32_t>(attributes[index].flags & 0xFFFF);
}

bool SessionBuiltins::Fields(TScriptTask& task, int32_t id) {
  switch (id) {
    case kDispGetField: GetField(task, false); break;
    case kDispGetFieldAt: GetField(task, true); break;
    case kDispReadFieldText: ReadFieldText(task); break;
    case kDispReadFieldAttr: ReadFieldAttributes(task); break;
    case kDispWriteFieldAttr: WriteFieldAttributes(task); break;
    case kDispWriteFieldText: {
      const int32_t a = PopInteger(task);
      const int32_t b = PopInteger(task);
      const int32_t c = PopInteger(task);
      const std::string text = PopText(task);
      task.Stack().PushInteger(kernel_.DispWriteFieldDataM(a, b, static_cast<uint32_t>(c), text.c_str(),
                                                           static_cast<uint64_t>(text.size()), uint64_t{0}));
      break;
    }
    default: return false;
  }
  return true;
}

// DispGetField (mode, flags, five variables) and DispGetFieldAt (row,
// column, flags, five variables): row and column (from 1), length, field
// attribute and visual attribute of the field found.
void SessionBuiltins::GetField(TScriptTask& task, bool at) {
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = at ? PopInteger(task) : 0;
  uint32_t cells[5];
  for (uint32_t& cell : cells) cell = PopCell(task);
  for (uint32_t cell : cells)
    if (!IsIntegerVariable(task, cell)) return task.Stack().PushInteger(0);
  FieldRecord field{};
  const int32_t answer = at ? kernel_.DispGetFieldAt(a - 1, b - 1, c, &field)
                            : kernel_.DispGetField(a, static_cast<uint32_t>(b), &field, uint64_t{0});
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
void SessionBuiltins::ReadFieldText(TScriptTask& task) {
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = PopInteger(task);
  const uint32_t cell = PopCell(task);
  if (!IsTextVariable(task, cell)) return task.Stack().PushInteger(0);
  uint64_t length = 0;
  int32_t answer = kernel_.DispReadFieldDataM(a, b, c, static_cast<char*>(nullptr), static_cast<CellAttr*>(nullptr),
                                              uint64_t{0}, &length);
  if ((answer == 0 || answer == TE_BUFFTOOSMALL) && length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    uint64_t written = 0;
    answer = kernel_.DispReadFieldDataM(a, b, c, buffer.data(), static_cast<CellAttr*>(nullptr),
                                        static_cast<uint64_t>(buffer.size() - 1), &written);
    if (answer == 0) task.Variables().StoreText(cell, WrittenText(buffer, buffer.size() - 1));
  }
  task.Stack().PushInteger(answer);
}

void SessionBuiltins::ReadFieldAttributes(TScriptTask& task) {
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
    if (elements.size() < length) {
      task.RaiseError(kSubscriptOutOfRange);
      return task.Stack().PushInteger(answer);
    }
    std::vector<CellAttr> attributes(static_cast<size_t>(length), CellAttr{});
    uint64_t read = 0;
    answer = kernel_.DispReadFieldDataM(a, b, c, static_cast<char*>(nullptr), attributes.data(), length, &read);
    if (answer == 0)
      for (size_t index = 0; index < attributes.size(); ++index)
        elements[index].whole = static_cast<int32_t>(attributes[index].flags);
  }
  task.Stack().PushInteger(answer);
}

// The elements as the attributes of the field's cells, without text: the
// field-data call takes the attribute buffer as its further value.
void SessionBuiltins::WriteFieldAttributes(TScriptTask& task) {
  const int32_t a = PopInteger(task);
  const int32_t b = PopInteger(task);
  const int32_t c = PopInteger(task);
  const uint32_t cell = PopCell(task);
  bool valid = false;
  std::span<script::ArrayElement> elements = IntegerElements(task, cell, valid);
  if (!valid) return task.Stack().PushInteger(0);
  std::vector<CellAttr> attributes;
  attributes.reserve(elements.size());
  for (const script::ArrayElement& element : elements)
    attributes.push_back(CellAttr{static_cast<uint32_t>(element.whole), 0, 0});
  task.Stack().PushInteger(kernel_.DispWriteFieldDataM(a, b, static_cast<uint32_t>(c), static_cast<const char*>(nullptr),
                                                       uint64_t{0}, reinterpret_cast<uint64_t>(attributes.data())));
}

bool SessionBuiltins::Keyboard(TScriptTask& task, int32_t id) {
  switch (id) {
    case kSendKeys: {
      const std::string keys = PopText(task);
      PopInteger(task);
      // The macro ends at the first zero byte.
      const std::string_view macro(keys.c_str(), strnlen(keys.c_str(), keys.size()));
      if (hostRules_)
        kernel_.SendHostKeyMacro(macro);
      else
        kernel_.KbdMacroM(macro.data(), static_cast<uint64_t>(macro.size()));
      break;
    }
    case kEmKeys:
      if (hostRules_)
        kernel_.SendHostKeyMacro(PopText(task));
      else
        kernel_.SendKeyMacro(PopText(task));
      break;
    case kVirtualKey: kernel_.VirtualKey(PopInteger(task)); break;
    case kPhysicalKey: PhysicalKey(PopInteger(task)); break;
    case kKeyboardLocked: {
      // The emulation writes its keyboard state as a 32-bit number.
      int32_t state = 0;
      const int32_t answer = kernel_.EmGetKeyboardState(reinterpret_cast<char16_t*>(&state));
      task.Stack().PushInteger(answer == 0 && state != 0 ? 1 : 0);
      break;
    }
    case kEmReset: kernel_.EmReset(); break;
    case kClipboardCopy:
      if (!task.RefusedInEventHandler()) kernel_.ClipboardCopy();
      break;
    case kClipboardCut:
      if (!task.RefusedInEventHandler()) kernel_.ClipboardCut();
      break;
    default: return false;
  }
  return true;
}

// A key-down and a key-up message for the virtual key to the session
// window; without a window there is nothing to press.
void SessionBuiltins::PhysicalKey(int32_t virtualKey) {
  if (!window_) return;
  const LPARAM down = 1;
  const LPARAM up = 1 | kKeyPreviousBit | kKeyTransitionBit;
  PostMessageW(window_, WM_KEYDOWN, static_cast<WPARAM>(virtualKey & 0xFF), down);
  PostMessageW(window_, WM_KEYUP, static_cast<WPARAM>(virtualKey & 0xFF), up);
}

// The first window of this program with the title gets the focus; with no
// window system there is none.
void SessionBuiltins::AppActivate(const std::string& title) {
  if (!window_) return;
  if (HWND found = FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(Latin1ToUtf16(title).c_str()))) SetFocus(found);
}

bool SessionBuiltins::Window(TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kBeep:
    case kBell: kernel_.SoundBell(); break;
    case kQuillonExit:
      kernel_.ExitApplication();
      task.EndScript();
      break;
    case kStartCapture: StartCapture(task, PopText(task), 0); break;
    case kStartCaptureWith: {
      const std::string file = PopText(task);
      StartCapture(task, file, PopInteger(task));
      break;
    }
    case kStopCapture: kernel_.StopCapture(); break;
    case kSetStatusMsg: kernel_.SetStatusText(PopText(task)); break;
    case kSetTitle: kernel_.SetTitleText(PopText(task)); break;
    case kGetStatusMsg:
    case kGetStatusMsgText: PushKeptText(task, true, id == kGetStatusMsg); break;
    case kGetTitle:
    case kGetTitleText: PushKeptText(task, false, id == kGetTitle); break;
    case kSetWindowStyle: kernel_.SetWindowStyle(PopInteger(task)); break;
    case kShowModuleLabels: kernel_.ShowModuleLabels(PopInteger(task) != 0); break;
    case kShowStatus: kernel_.ShowStatusBar(PopInteger(task) != 0); break;
    case kShowButtons: kernel_.ShowButtonBar(PopInteger(task) != 0); break;
    case kShowMenu: kernel_.ShowMenuBar(PopInteger(task) != 0); break;
    case kSetMenuMode: {
      const int32_t a = PopInteger(task);
      kernel_.SetMenuMode(a, PopInteger(task));
      break;
    }
    case kBtnHideSet: kernel_.HideToolbarButton(PopText(task)); break;
    case kBtnShowSet: {
      const std::string name = PopText(task);
      kernel_.ShowToolbarButton(name, PopInteger(task));
      break;
    }
    case kCreateStatusLabel: {
      const std::string text = PopText(task);
      stack.PushInteger(static_cast<int32_t>(kernel_.CreateStatusLabel(text, PopInteger(task))));
      break;
    }
    case kDestroyStatusLabel: stack.PushInteger(static_cast<int32_t>(kernel_.DestroyStatusLabel(PopInteger(task)))); break;
    case kSetStatusLabelText: {
      const int32_t label = PopInteger(task);
      stack.PushInteger(static_cast<int32_t>(kernel_.SetStatusLabelText(label, PopText(task))));
      break;
    }
    case kSetStatusLabelWidth: {
      const int32_t label = PopInteger(task);
      stack.PushInteger(static_cast<int32_t>(kernel_.SetStatusLabelWidth(label, PopInteger(task))));
      break;
    }
    case kPlaySoundFile: {
      const std::string file = PopText(task);
      kernel_.CustomMessage(kKernelMsgPlaySoundNarrow, uint64_t{0}, reinterpret_cast<uint64_t>(file.c_str()));
      break;
    }
    case kSystemAvailable: {
      int32_t available = 1;
      kernel_.CustomMessage(kEmMsgSystemAvailable, uint64_t{0}, reinterpret_cast<uint64_t>(&available));
      stack.PushInteger(available);
      break;
    }
    case kAppActivate: AppActivate(PopText(task)); break;
    case kAppActivateShow: {
      const std::string title = PopText(task);
      PopInteger(task);
      AppActivate(title);
      break;
    }
    case kSetDDEServerName: {
      const std::string name = PopText(task);
      if (!RefusedForHostScript("the DDE server")) kernel_.SetDDEServerName(name);
      break;
    }
    case kStartDDEServer:
      if (!RefusedForHostScript("the DDE server")) kernel_.StartDDEServer();
      break;
    case kStopDDEServer: kernel_.StopDDEServer(); break;
    case kCreateDDEItem:
    case kDestroyDDEItem:
    case kGetDDEItem:
    case kIsDDEItemDefined: {
      const std::string first = PopText(task);
      const std::string second = PopText(task);
      if (id == kCreateDDEItem) kernel_.CreateDDEItem(first, second);
      if (id == kDestroyDDEItem) kernel_.DestroyDDEItem(first, second);
      if (id == kIsDDEItemDefined) stack.PushInteger(kernel_.IsDDEItemDefined(first, second));
      if (id == kGetDDEItem) {
        std::string value;
        kernel_.GetDDEItem(first, second, value);
        PushText(task, value, false);
      }
      break;
    }
    case kSetDDEItem: {
      const std::string first = PopText(task);
      const std::string second = PopText(task);
      kernel_.SetDDEItem(first, second, PopText(task));
      break;
    }
    default: return false;
  }
  return true;
}

void SessionBuiltins::PushKeptText(TScriptTask& task, bool status, bool variant) {
  char buffer[kKeptTextBytes] = {};
  const int64_t answer = status ? kernel_.GetStatusText(buffer, sizeof buffer) : kernel_.GetTitleText(buffer, sizeof buffer);
  if (answer == 0) keptText_.assign(buffer, strnlen(buffer, sizeof buffer));
  PushText(task, keptText_, variant);
}

void SessionBuiltins::PushText(TScriptTask& task, const std::string& text, bool variant) {
  if (variant)
    task.Stack().PushVariant(script::ScriptVariant::CreateText(task, text));
  else
    task.Stack().PushString(script::ScriptString::Create(task, text));
}

bool SessionBuiltins::Variables(TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kCreateVar: {
      const std::string name = PopText(task);
      stack.PushInteger(kernel_.CreateVarByName(name, PopInteger(task)));
      break;
    }
    case kDestroyVar: stack.PushInteger(kernel_.DestroyVarByName(PopText(task))); break;
    case kQueryVar:
    case kGetIntVar: {
      const std::string name = PopText(task);
      const uint32_t cell = PopCell(task);
      int32_t value = 0;
      const int32_t answer = id == kQueryVar ? kernel_.QueryVarByName(name, value) : kernel_.GetIntVarByName(name, value);
      // A failed call leaves the variable as it was.
      if (answer == 0) StoreInteger(task, cell, value);
      stack.PushInteger(answer);
      break;
    }
    case kSetIntVar: {
      const std::string name = PopText(task);
      stack.PushInteger(kernel_.SetIntVarByName(name, PopInteger(task)));
      break;
    }
    case kGetStringVar: GetStringVar(task); break;
    case kSetStringVar: {
      const std::string name = PopText(task);
      stack.PushInteger(kernel_.SetStringVarByName(name, PopText(task)));
      break;
    }
    default: return false;
  }
  return true;
}

// The value's length first, then the value in a buffer of that length.
void SessionBuiltins::GetStringVar(TScriptTask& task) {
  const std::string name = PopText(task);
  const uint32_t cell = PopCell(task);
  int32_t length = 0;
  int32_t answer = kernel_.GetStringVarByName(name, nullptr, length);
  if (answer == 0 && length > 0) {
    std::vector<char> buffer;
    try {
      buffer.assign(static_cast<size_t>(length), '\0');
    } catch (const std::bad_alloc&) {
      return task.Stack().PushInteger(TE_FAIL);
    }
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

bool SessionBuiltins::Transfer(TScriptTask& task, int32_t id) {
  script::OperandStack& stack = task.Stack();
  switch (id) {
    case kFileGet: {
      const std::string first = PopText(task);
      stack.PushInteger(StartTransfer(false, std::string(), first));
      break;
    }
    case kFileGetAs: {
      const std::string first = PopText(task);
      stack.PushInteger(StartTransfer(false, PopText(task), first));
      break;
    }
    case kFileReceive: stack.PushInteger(StartTransfer(false, std::string(), std::string())); break;
    case kFileReceiveAs: stack.PushInteger(StartTransfer(false, PopText(task), std::string())); break;
    case kFileSend: stack.PushInteger(StartTransfer(true, PopText(task), std::string())); break;
    case kFileSendAs: {
      const std::string first = PopText(task);
      stack.PushInteger(StartTransfer(true, first, PopText(task)));
      break;
    }
    case kExportFull:
    case kImportFull:
    case kExportShort:
    case kImportShort:
    case kExport:
    case kImport: {
      // The arguments as texts, in order: text, number, text, text, text,
      // number for the full forms; text, number, text; text.
      static constexpr const char* kFull = "tntttn";
      static constexpr const char* kShort = "tnt";
      const char* kinds = (id == kExportFull || id == kImportFull) ? kFull : (id == kExportShort || id == kImportShort) ? kShort : "t";
      pendingTransfer_.clear();
      for (const char* kind = kinds; *kind; ++kind)
        pendingTransfer_.push_back(*kind == 't' ? PopText(task) : std::to_string(PopInteger(task)));
      stack.PushInteger(0);
      break;
    }
    default: return false;
  }
  return true;
}

void SessionBuiltins::KeepHostRules(const std::string& folder) { hostRules_.emplace(folder); }

bool SessionBuiltins::RefusedForHostScript(std::string_view what) const {
  if (!hostRules_) return false;
  WriteAlways(u"Refused for a script the host started: " + Latin1ToUtf16(what));
  return true;
}

void SessionBuiltins::StartCapture(script::TScriptTask& task, const std::string& file, int32_t flags) {
  if (!hostRules_) {
    kernel_.StartCapture(file, flags);
    return;
  }
  // A name without a folder lies in the user's documents.
  const std::filesystem::path given(file);
  const std::string path =
      (given.is_absolute() ? given : std::filesystem::path(hostRules_->Folder()) / given).lexically_normal().string();
  if (file.empty() || !hostRules_->Permits(path)) {
    WriteAlways(u"Refused for a script the host started: the capture file " + Latin1ToUtf16(file));
    task.RaiseError(kCaptureFileRefused);
    return;
  }
  kernel_.StartCapture(path, flags);
}

int32_t SessionBuiltins::StartTransfer(bool send, std::string first, std::string second) {
  if (RefusedForHostScript(send ? "FileSend" : "FileGet")) return TE_NO_PERMISSION;
  transferTexts_ = {std::move(first), std::move(second)};
  return send ? kernel_.FtSendM(transferTexts_[0].c_str(), transferTexts_[1].c_str())
              : kernel_.FtReceiveM(transferTexts_[0].c_str(), transferTexts_[1].c_str());
}

}  // namespace ql::basic
