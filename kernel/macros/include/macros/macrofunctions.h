// The functions a key macro can call: the table of "{." name "(...)}" calls
// and the escape functions ("\p", "\e" ...) that are short forms of some of
// them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Kind of a function's result, of a parameter and of an operand.
enum class MacroValueKind : int32_t { None = 0, Number = 1, String = 2 };

enum class MacroFunctionId : int32_t {
  Unresolved = -1,  // a name being resolved, or one that did not resolve
  Connect = 1,
  Find = 2,
  ClearScreen = 4,
  Pause = 5,
  MsgBox = 6,
  EnvVar = 7,
  UserVar = 8,
  Disconnect = 9,
  Close = 10,
  CloseAll = 11,
  SetProp = 12,
  URL = 13,
  PlaySound = 14,
  ShellCmd = 15,
  Script = 16,
  Reload = 17,
  ExternalCommand = 18,  // "\E" only; no entry in the function table
  CursorToMouse = 19,
  ScrollDownLine = 20,
  ScrollDownPage = 21,
  ScrollUpLine = 22,
  ScrollUpPage = 23,
  ScrollTop = 24,
  ScrollBottom = 25,
  CaptureStart = 26,
  CaptureStop = 27,
  EmBreak = 28,
  EmReset = 29,
  EmUnlockFlow = 30,
  FileTransfer = 31,
  FileSend = 32,
  FileReceive = 33,
  ConfigColours = 34,
  ConfigKeyboard = 35,
  ConfigMouse = 36,
  ConfigHotspots = 37,
  ConfigMenus = 38,
  ConfigGeneral = 39,
  ConfigEm = 40,
  ConfigComms = 41,
  ConfigFt = 42,
  EditClearAll = 43,
  EditClearDisplay = 44,
  EditClearHistory = 45,
  EditSelectAll = 46,
  EditSelectDisplay = 47,
  Copy = 48,
  Cut = 49,
  Paste = 50,
  Undo = 51,
  CopyToFile = 52,
  EditFind = 53,
  EditFindNext = 54,
  Print = 55,
  ClosePrint = 56,
  FileNew = 57,
  FileNewDefault = 58,
  FileOpen = 59,
  FileSave = 60,
  FileSaveAs = 61,
  PrinterSetup = 62,
  ViewFullScreen = 63,
  ViewToolbar = 64,
  ViewStatusBar = 65,
  ViewSessionPanel = 66,
  ViewPageTabs = 67,
  HelpIndex = 68,
  HelpComms = 69,
  HelpFt = 70,
  HelpEm = 71,
  HelpAbout = 72,
  PrevSession = 73,
  NextSession = 74,
  HotspotURL = 75,
};

inline constexpr size_t kMacroFunctionMaxParameters = 8;

struct MacroParameter {
  MacroValueKind kind = MacroValueKind::None;
  std::u16string_view description;
};

struct MacroFunctionEntry {
  std::u16string_view name;  // as written back; matched without regard to case
  MacroFunctionId id;
  MacroValueKind resultKind;
  uint32_t parameterCount;
  std::array<MacroParameter, kMacroFunctionMaxParameters> parameters;
};

struct EscapeFunctionEntry {
  char16_t letter;
  MacroFunctionId id;
  // Number: up to three decimal digits; String: a delimited string; None.
  MacroValueKind parameterKind;
  std::u16string_view description;
  std::u16string_view parameterDescription;
};

// The 73 functions, in the order names are looked up.
std::span<const MacroFunctionEntry> MacroFunctionTable();
// The seven escape functions.
std::span<const EscapeFunctionEntry> EscapeFunctionTable();

// The entry of an id; null for an id with no entry (ExternalCommand among them).
const MacroFunctionEntry* FindMacroFunction(MacroFunctionId id);
const EscapeFunctionEntry* FindEscapeFunction(char16_t letter);
const EscapeFunctionEntry* FindEscapeFunction(MacroFunctionId id);

// True for the functions that act only on the session's own screen and
// keyboard: waits, finding and selecting text, the cursor, scrolling the
// view, clearing the screen and the emulation's own keys. Macro text that
// did not come from the user may use these and nothing else: no settings,
// files, programs, scripts, messages, clipboard or connections.
bool FunctionAllowedInHostText(MacroFunctionId id);
