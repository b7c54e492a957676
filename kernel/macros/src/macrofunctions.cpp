#include "macros/macrofunctions.h"

#include <algorithm>

namespace {

using K = MacroValueKind;
using F = MacroFunctionId;

constexpr MacroFunctionEntry NoParameters(std::u16string_view name, F id) { return {name, id, K::Number, 0, {}}; }

constexpr MacroFunctionEntry WithNumber(std::u16string_view name, F id, std::u16string_view description) {
  return {name, id, K::Number, 1, {{{K::Number, description}}}};
}

constexpr MacroFunctionEntry WithString(std::u16string_view name, F id, K result, std::u16string_view description) {
  return {name, id, result, 1, {{{K::String, description}}}};
}

constexpr MacroFunctionEntry WithTwoStrings(std::u16string_view name, F id, std::u16string_view first,
                                            std::u16string_view second) {
  return {name, id, K::Number, 2, {{{K::String, first}, {K::String, second}}}};
}

// Functions without parameters answer a number, as every function sets r.
constexpr MacroFunctionEntry kFunctions[] = {
    NoParameters(u"Connect", F::Connect),
    WithString(u"Find", F::Find, K::Number, u"Text to find"),
    NoParameters(u"ClearScreen", F::ClearScreen),
    WithNumber(u"Pause", F::Pause, u"Period (tenths of a second)"),
    WithString(u"MsgBox", F::MsgBox, K::Number, u"Message"),
    WithString(u"EnvVar", F::EnvVar, K::String, u"Environment variable"),
    WithString(u"UserVar", F::UserVar, K::String, u"Variable name"),
    NoParameters(u"Disconnect", F::Disconnect),
    NoParameters(u"Close", F::Close),
    NoParameters(u"CloseAll", F::CloseAll),
    WithTwoStrings(u"SetProp", F::SetProp, u"Property name", u"Value"),
    WithString(u"URL", F::URL, K::Number, u"URL"),
    WithString(u"PlaySound", F::PlaySound, K::Number, u"Sound file"),
    WithTwoStrings(u"ShellCmd", F::ShellCmd, u"Command", u"Parameters"),
    WithString(u"Script", F::Script, K::Number, u"Script file"),
    NoParameters(u"Reload", F::Reload),
    WithNumber(u"CursorToMouse", F::CursorToMouse, u"button"),
    NoParameters(u"ScrollDownLine", F::ScrollDownLine),
    NoParameters(u"ScrollDownPage", F::ScrollDownPage),
    NoParameters(u"ScrollUpLine", F::ScrollUpLine),
    NoParameters(u"ScrollUpPage", F::ScrollUpPage),
    NoParameters(u"ScrollTop", F::ScrollTop),
    NoParameters(u"ScrollBottom", F::ScrollBottom),
    NoParameters(u"CaptureStart", F::CaptureStart),
    NoParameters(u"CaptureStop", F::CaptureStop),
    NoParameters(u"EmBreak", F::EmBreak),
    NoParameters(u"EmReset", F::EmReset),
    NoParameters(u"EmUnlockFlow", F::EmUnlockFlow),
    NoParameters(u"FileTransfer", F::FileTransfer),
    NoParameters(u"FileSend", F::FileSend),
    NoParameters(u"FileReceive", F::FileReceive),
    NoParameters(u"ConfigColours", F::ConfigColours),
    NoParameters(u"ConfigKeyboard", F::ConfigKeyboard),
    WithNumber(u"ConfigMouse", F::ConfigMouse, u"Mode"),
    NoParameters(u"ConfigHotspots", F::ConfigHotspots),
    NoParameters(u"ConfigMenus", F::ConfigMenus),
    NoParameters(u"ConfigGeneral", F::ConfigGeneral),
    NoParameters(u"ConfigEm", F::ConfigEm),
    NoParameters(u"ConfigComms", F::ConfigComms),
    NoParameters(u"ConfigFt", F::ConfigFt),
    NoParameters(u"EditClearAll", F::EditClearAll),
    NoParameters(u"EditClearDisplay", F::EditClearDisplay),
    NoParameters(u"EditClearHistory", F::EditClearHistory),
    NoParameters(u"EditSelectAll", F::EditSelectAll),
    NoParameters(u"EditSelectDisplay", F::EditSelectDisplay),
    NoParameters(u"Copy", F::Copy),
    NoParameters(u"Cut", F::Cut),
    NoParameters(u"Paste", F::Paste),
    NoParameters(u"Undo", F::Undo),
    NoParameters(u"CopyToFile", F::CopyToFile),
    NoParameters(u"EditFind", F::EditFind),
    NoParameters(u"EditFindNext", F::EditFindNext),
    NoParameters(u"Print", F::Print),
    NoParameters(u"ClosePrint", F::ClosePrint),
    NoParameters(u"FileNew", F::FileNew),
    NoParameters(u"FileNewDefault", F::FileNewDefault),
    NoParameters(u"FileOpen", F::FileOpen),
    NoParameters(u"FileSave", F::FileSave),
    NoParameters(u"FileSaveAs", F::FileSaveAs),
    NoParameters(u"PrinterSetup", F::PrinterSetup),
    NoParameters(u"ViewFullScreen", F::ViewFullScreen),
    NoParameters(u"ViewToolbar", F::ViewToolbar),
    NoParameters(u"ViewStatusBar", F::ViewStatusBar),
    NoParameters(u"ViewSessionPanel", F::ViewSessionPanel),
    NoParameters(u"ViewPageTabs", F::ViewPageTabs),
    NoParameters(u"HelpIndex", F::HelpIndex),
    NoParameters(u"HelpComms", F::HelpComms),
    NoParameters(u"HelpFt", F::HelpFt),
    NoParameters(u"HelpEm", F::HelpEm),
    NoParameters(u"HelpAbout", F::HelpAbout),
    NoParameters(u"PrevSession", F::PrevSession),
    NoParameters(u"NextSession", F::NextSession),
    NoParameters(u"HotspotURL", F::HotspotURL),
};
static_assert(std::size(kFunctions) == 73);

constexpr EscapeFunctionEntry kEscapeFunctions[] = {
    {u'p', F::Pause, K::Number, u"Pause", u"Period (tenths of a second)"},
    {u'e', F::EnvVar, K::String, u"Environment variable", u"Environment variable"},
    {u'v', F::UserVar, K::String, u"User defined variable", u"Variable name"},
    {u'U', F::URL, K::String, u"URL", u"URL"},
    {u'S', F::Script, K::String, u"Run a script", u"Script file"},
    {u'E', F::ExternalCommand, K::String, u"External command", u"Command"},
    {u'm', F::CursorToMouse, K::None, u"Cursor to mouse", u""},
};

}  // namespace

std::span<const MacroFunctionEntry> MacroFunctionTable() { return kFunctions; }

std::span<const EscapeFunctionEntry> EscapeFunctionTable() { return kEscapeFunctions; }

const MacroFunctionEntry* FindMacroFunction(MacroFunctionId id) {
  const auto* found = std::find_if(std::begin(kFunctions), std::end(kFunctions),
                                   [id](const MacroFunctionEntry& entry) { return entry.id == id; });
  return found == std::end(kFunctions) ? nullptr : found;
}

const EscapeFunctionEntry* FindEscapeFunction(char16_t letter) {
  const auto* found = std::find_if(std::begin(kEscapeFunctions), std::end(kEscapeFunctions),
                                   [letter](const EscapeFunctionEntry& entry) { return entry.letter == letter; });
  return found == std::end(kEscapeFunctions) ? nullptr : found;
}

const EscapeFunctionEntry* FindEscapeFunction(MacroFunctionId id) {
  const auto* found = std::find_if(std::begin(kEscapeFunctions), std::end(kEscapeFunctions),
                                   [id](const EscapeFunctionEntry& entry) { return entry.id == id; });
  return found == std::end(kEscapeFunctions) ? nullptr : found;
}

bool FunctionAllowedInHostText(MacroFunctionId id) {
  switch (id) {
    case F::Find:
    case F::ClearScreen:
    case F::Pause:
    case F::CursorToMouse:
    case F::ScrollDownLine:
    case F::ScrollDownPage:
    case F::ScrollUpLine:
    case F::ScrollUpPage:
    case F::ScrollTop:
    case F::ScrollBottom:
    case F::EmBreak:
    case F::EmReset:
    case F::EmUnlockFlow:
    case F::EditClearDisplay:
    case F::EditSelectAll:
    case F::EditSelectDisplay:
    case F::EditFind:
    case F::EditFindNext:
      return true;
    default:
      return false;
  }
}
