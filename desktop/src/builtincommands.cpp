#include "desktop/builtincommands.h"

#include <vector>

#include "desktop/commandpictures.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

using enum BuiltinCommandKind;

struct CommandRow {
  int32_t id;
  const char* actionName;
  BuiltinCommandKind kind;
  const char* labelKey;
  const char* label;
  const char* label2Key;
  const char* label2;
  const char* help;
  const char* const* picture;
  const char* const* picture2;
};

// clang-format off
constexpr CommandRow kRows[kBuiltinCommandCount] = {
    {2001, "FileNew", Normal, "menucfg_cpp_11", "New session", "", "", "", kNewSessionPicture, nullptr},
    {2002, "FileNewBrowse", Normal, "menucfg_cpp_12", "New session...", "", "", "", kNewSessionPicture, nullptr},
    {2003, "FileOpen", Normal, "menucfg_cpp_13", "Open configuration...", "", "", "", kOpenPicture, nullptr},
    {2004, "FileSave", Normal, "menucfg_cpp_14", "Save configuration", "", "", "", kSavePicture, nullptr},
    {2005, "FileSaveAs", Normal, "menucfg_cpp_15", "Save configuration as...", "", "", "", nullptr, nullptr},
    {2006, "FileClose", Normal, "menucfg_cpp_16", "Close session", "", "", "", kCloseSessionPicture, nullptr},
    {2007, "FilePrint", Normal, "menucfg_cpp_17", "Print...", "", "", "", kPrintPicture, nullptr},
    {2008, "FileClosePrint", Normal, "menucfg_cpp_18", "Close print run", "", "", "", nullptr, nullptr},
    {2009, "FilePrintSetup", Normal, "menucfg_cpp_19", "Print setup...", "", "", "", kPrintSetupPicture, nullptr},
    {2010, "FileExit", Normal, "menucfg_cpp_20", "Exit Quillon4", "", "", "", nullptr, nullptr},
    {2068, "EditUndo", Normal, "menucfg_cpp_21", "Undo", "", "", "", nullptr, nullptr},
    {2062, "EditCut", Normal, "menucfg_cpp_22", "Cut", "", "", "", kCutPicture, nullptr},
    {2011, "EditCopy", Normal, "menucfg_cpp_23", "Copy", "", "", "", kCopyPicture, nullptr},
    {2012, "EditCopyToFile", Normal, "menucfg_cpp_24", "Copy to file...", "", "", "", nullptr, nullptr},
    {2013, "EditPaste", Normal, "menucfg_cpp_25", "Paste", "", "", "", kPastePicture, nullptr},
    {2014, "EditSelectDisplay", Normal, "menucfg_cpp_26", "Select display", "", "", "", kSelectDisplayPicture, nullptr},
    {2015, "EditSelectAll", Normal, "menucfg_cpp_27", "Select all", "", "", "", kSelectAllPicture, nullptr},
    {2016, "EditClearDisplay", Normal, "menucfg_cpp_28", "Clear display", "", "", "", kClearDisplayPicture, nullptr},
    {2017, "EditClearAll", Normal, "menucfg_cpp_29", "Clear all", "", "", "", kClearAllPicture, nullptr},
    {2018, "EditClearHistory", Normal, "menucfg_cpp_30", "Clear history", "", "", "", nullptr, nullptr},
    {2019, "EditFind", Normal, "menucfg_cpp_31", "Find...", "", "", "", kFindPicture, nullptr},
    {2020, "EditFindNext", Normal, "menucfg_cpp_32", "Find next", "", "", "", kFindNextPicture, nullptr},
    {2021, "ViewMainToolbar", Check, "menucfg_cpp_34", "Toolbar", "", "", "View toolbar", nullptr, nullptr},
    {2022, "ViewStatusBar", Check, "menucfg_cpp_35", "Status bar", "", "", "View status bar", nullptr, nullptr},
    {2023, "ViewSessionPanel", Check, "menucfg_cpp_36", "Session panel", "", "", "View session panel", nullptr, nullptr},
    {2024, "ViewPageTabs", Check, "menucfg_cpp_37", "Page tabs", "", "", "View page tabs", nullptr, nullptr},
    {2025, "ViewFullScreen", Check, "menucfg_cpp_38", "Full screen", "", "", "View full-screen", kFullScreenPicture, nullptr},
    {2053, "ActionConnectToggle", TwoState, "menucfg_cpp_40", "Connect", "menucfg_cpp_40a", "Disconnect", "connect/disconnect", kConnectPicture, kDisconnectPicture},
    {2026, "ActionConnect", Normal, "menucfg_cpp_41", "Connect", "", "", "", kConnectPicture, nullptr},
    {2054, "ActionDisconnect", Normal, "menucfg_cpp_42", "Disconnect", "", "", "", kDisconnectPicture, nullptr},
    {2027, "ActionFileTransfer", Normal, "menucfg_cpp_43", "File transfer...", "", "", "", kFileTransferPicture, nullptr},
    {2028, "ActionFileSend", Normal, "menucfg_cpp_44", "Send a file...", "", "", "", kSendFilePicture, nullptr},
    {2029, "ActionFileReceive", Normal, "menucfg_cpp_45", "Receive a file...", "", "", "", kReceiveFilePicture, nullptr},
    {2030, "ActionCaptureToggle", TwoState, "menucfg_cpp_46", "Capture...", "menucfg_cpp_46a", "Stop capture", "", kCapturePicture, kStopCapturePicture},
    {2055, "ActionCaptureStart", TwoState, "menucfg_cpp_47", "Capture...", "", "", "", kCapturePicture, nullptr},
    {2056, "ActionCaptureStop", TwoState, "menucfg_cpp_48", "Stop Capture", "", "", "", kStopCapturePicture, nullptr},
    {2031, "ActionBreak", Normal, "menucfg_cpp_49", "Break", "", "", "", kBreakPicture, nullptr},
    {2032, "ActionUnlockFlow", Normal, "menucfg_cpp_50", "Unlock flow control", "", "", "", nullptr, nullptr},
    {2033, "ActionResetTerminal", Normal, "menucfg_cpp_51", "Reset terminal", "", "", "", nullptr, nullptr},
    {2035, "ConfigGeneral", Normal, "menucfg_cpp_54", "General...", "", "", "Configure general...", kGeneralSettingsPicture, nullptr},
    {2036, "ConfigComms", Normal, "menucfg_cpp_55", "Comms...", "", "", "Configure comms...", kCommsSettingsPicture, nullptr},
    {2037, "ConfigEmulation", Normal, "menucfg_cpp_56", "Emulation...", "", "", "Configure emulation...", kEmulationSettingsPicture, nullptr},
    {2038, "ConfigFileTransfer", Normal, "menucfg_cpp_57", "File transfer...", "", "", "Configure file transfer", kFileTransferPicture, nullptr},
    {2039, "ConfigColours", Normal, "menucfg_cpp_58", "Colours...", "", "", "Configure colours...", kColoursPicture, nullptr},
    {2040, "ConfigKeyboard", Normal, "menucfg_cpp_59", "Keyboard...", "", "", "Configure keyboard...", kKeyboardPicture, nullptr},
    {2041, "ConfigHotspots", Normal, "menucfg_cpp_60", "Hotspots...", "", "", "Configure hotspots...", kHotspotsPicture, nullptr},
    {2042, "ConfigMouse", Normal, "menucfg_cpp_61", "Mouse...", "", "", "Configure mouse...", kMousePicture, nullptr},
    {2043, "ConfigMenus", Normal, "menucfg_cpp_62", "Men&us && toolbars...", "", "", "Configure menus & toolbars", nullptr, nullptr},
    {2045, "ScriptsRunEdit", Normal, "menucfg_cpp_64", "Run/edit...", "", "", "Run/edit scripts", kRunScriptsPicture, nullptr},
    {2046, "ScriptsCancel", Normal, "menucfg_cpp_65", "Cancel...", "", "", "Cancel scripts...", kCancelScriptsPicture, nullptr},
    {2060, "ScriptsStartRecording", Normal, "menucfg_cpp_66", "&Start Macro Recording", "", "", "Start recording macro", kStartRecordingPicture, nullptr},
    {2061, "ScriptsStopRecording", Normal, "menucfg_cpp_67", "Sto&p Macro Recording...", "", "", "Stop recording macro...", kStopRecordingPicture, nullptr},
    {2058, "WindowNext", Normal, "menucfg_cpp_69", "&Next session", "", "", "Next session", nullptr, nullptr},
    {2059, "WindowPrev", Normal, "menucfg_cpp_70", "&Previous session", "", "", "Previous session", nullptr, nullptr},
    {2065, "WindowTabbed", Normal, "menucfg_cpp_71a", "Arrange &tabbed", "", "", "Arrange tabbed", nullptr, nullptr},
    {2064, "WindowTiledVert", Normal, "menucfg_cpp_71b", "Tile &vertical", "", "", "Tile vertical", nullptr, nullptr},
    {2063, "WindowTiledHoriz", Normal, "menucfg_cpp_71c", "Tile &horizontal", "", "", "Tile horizontal", nullptr, nullptr},
    {2047, "HelpIndex", Normal, "menucfg_cpp_72", "Index...", "", "", "Help index...", kHelpIndexPicture, nullptr},
    {2048, "HelpComms", Normal, "menucfg_cpp_73", "Comms...", "", "", "Comms help", nullptr, nullptr},
    {2049, "HelpEmulation", Normal, "menucfg_cpp_74", "Emulation...", "", "", "Emulation help", nullptr, nullptr},
    {2050, "HelpFileTransfer", Normal, "menucfg_cpp_75", "File transfer...", "", "", "File transfer help", nullptr, nullptr},
    {2051, "HelpAbout", Normal, "menucfg_cpp_76", "About...", "", "", "", kAboutPicture, nullptr},
};
// clang-format on

// Built on first use, before any start-up code reads it, and never
// resized: items keep pointers to its entries.
std::vector<BuiltinCommand>& Table() {
  static std::vector<BuiltinCommand> table = [] {
    std::vector<BuiltinCommand> entries;
    entries.reserve(kBuiltinCommandCount);
    for (const CommandRow& row : kRows) {
      entries.push_back({row.id, Utf8ToUtf16(row.label), Utf8ToUtf16(row.label2), Utf8ToUtf16(row.actionName), row.kind,
                         row.picture, row.picture2, Utf8ToUtf16(row.help), row.labelKey, row.label, row.label2Key,
                         row.label2});
    }
    return entries;
  }();
  return table;
}

BuiltinCommand* FindEntry(int32_t id) {
  for (BuiltinCommand& entry : Table())
    if (entry.Id == id) return &entry;
  return nullptr;
}

}  // namespace

std::span<const BuiltinCommand> BuiltinCommandTable() { return Table(); }

const BuiltinCommand* FindBuiltinCommand(int32_t id) { return FindEntry(id); }

int32_t BuiltinCommandIndex(int32_t id) {
  const std::vector<BuiltinCommand>& table = Table();
  for (size_t index = 0; index < table.size(); ++index)
    if (table[index].Id == id) return static_cast<int32_t>(index);
  return -1;
}

const BuiltinCommand* BuiltinCommandAt(int32_t index) {
  const std::vector<BuiltinCommand>& table = Table();
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

void SetBuiltinCommandLabel(int32_t id, std::u16string_view text) {
  if (BuiltinCommand* entry = FindEntry(id)) entry->Label = text;
}

void SetBuiltinCommandLabel2(int32_t id, std::u16string_view text) {
  if (BuiltinCommand* entry = FindEntry(id)) entry->Label2 = text;
}

}  // namespace ql::desktop
