/*
 * Serves the built-in commands of menus and toolbars from one table. Constant rows of narrow
 * literals are turned into UTF-16 entries on first use, and every lookup, by id or by position,
 * then reads those same entries. The two label setters change an entry in place, so a pointer
 * handed out earlier shows the new text. Each entry also keeps its text keys and English labels,
 * which the setters do not touch.
 */
#include "desktop/builtincommands.h"

#include <vector>

#include "desktop/commandids.h"
#include "desktop/commandpictures.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

using enum BuiltinCommandKind;

// The constant form of a command, made of plain pointers so that the whole table can be constexpr.
// Rows are filled by position, so the field order here must match them. The array's bound is
// kBuiltinCommandCount: one row too many does not compile, while one too few leaves a zeroed row
// whose null texts would reach Utf8ToUtf16. Change the count together with the rows.
struct CommandRow {
  int32_t id;
  // A name without spaces or menu marks, separate from the label, so translating or changing a
  // label leaves it as it is.
  const char* actionName;
  // Check is used by the View rows that switch something on and off. TwoState does not promise a
  // second label: ActionConnectToggle has "Connect" and "Disconnect", but ActionCaptureStart and
  // ActionCaptureStop leave label2 empty and picture2 null.
  BuiltinCommandKind kind;
  // The key that goes with the English text in label, as Translate takes the two. It must stay
  // unique to its text: the two labels of a toggle have their own keys, such as menucfg_cpp_40 and
  // menucfg_cpp_40a.
  const char* labelKey;
  // In menu text a single & marks the access key and && stands for a real ampersand: "Men&us &&
  // toolbars..." reads "Menus & toolbars..." with the u underlined.
  const char* label;
  // Empty, not null, in rows without a second text, because label2 is converted for every row.
  const char* label2Key;
  const char* label2;
  // May be empty, as in the File and Edit rows, so a reader of the entries must expect no help
  // text.
  const char* help;
  // Null for a command without a picture, such as FileSaveAs. The entry takes over the pointer
  // itself, so the picture data must outlive the table.
  const char* const* picture;
  const char* const* picture2;
};

// clang-format off
constexpr CommandRow kRows[kBuiltinCommandCount] = {
    {kCmdFileNew, "FileNew", Normal, "menucfg_cpp_11", "New session", "", "", "", kNewSessionPicture, nullptr},
    {kCmdFileNewBrowse, "FileNewBrowse", Normal, "menucfg_cpp_12", "New session...", "", "", "", kNewSessionPicture, nullptr},
    {kCmdFileOpen, "FileOpen", Normal, "menucfg_cpp_13", "Open configuration...", "", "", "", kOpenPicture, nullptr},
    {kCmdFileSave, "FileSave", Normal, "menucfg_cpp_14", "Save configuration", "", "", "", kSavePicture, nullptr},
    {kCmdFileSaveAs, "FileSaveAs", Normal, "menucfg_cpp_15", "Save configuration as...", "", "", "", nullptr, nullptr},
    {kCmdFileClose, "FileClose", Normal, "menucfg_cpp_16", "Close session", "", "", "", kCloseSessionPicture, nullptr},
    {kCmdFilePrint, "FilePrint", Normal, "menucfg_cpp_17", "Print...", "", "", "", kPrintPicture, nullptr},
    {kCmdFileClosePrint, "FileClosePrint", Normal, "menucfg_cpp_18", "Close print run", "", "", "", nullptr, nullptr},
    {kCmdFilePrintSetup, "FilePrintSetup", Normal, "menucfg_cpp_19", "Print setup...", "", "", "", kPrintSetupPicture, nullptr},
    {kCmdFileExit, "FileExit", Normal, "menucfg_cpp_20", "Exit Quillon4", "", "", "", nullptr, nullptr},
    {kCmdEditUndo, "EditUndo", Normal, "menucfg_cpp_21", "Undo", "", "", "", nullptr, nullptr},
    {kCmdEditCut, "EditCut", Normal, "menucfg_cpp_22", "Cut", "", "", "", kCutPicture, nullptr},
    {kCmdEditCopy, "EditCopy", Normal, "menucfg_cpp_23", "Copy", "", "", "", kCopyPicture, nullptr},
    {kCmdEditCopyToFile, "EditCopyToFile", Normal, "menucfg_cpp_24", "Copy to file...", "", "", "", nullptr, nullptr},
    {kCmdEditPaste, "EditPaste", Normal, "menucfg_cpp_25", "Paste", "", "", "", kPastePicture, nullptr},
    {kCmdEditSelectDisplay, "EditSelectDisplay", Normal, "menucfg_cpp_26", "Select display", "", "", "", kSelectDisplayPicture, nullptr},
    {kCmdEditSelectAll, "EditSelectAll", Normal, "menucfg_cpp_27", "Select all", "", "", "", kSelectAllPicture, nullptr},
    {kCmdEditClearDisplay, "EditClearDisplay", Normal, "menucfg_cpp_28", "Clear display", "", "", "", kClearDisplayPicture, nullptr},
    {kCmdEditClearAll, "EditClearAll", Normal, "menucfg_cpp_29", "Clear all", "", "", "", kClearAllPicture, nullptr},
    {kCmdEditClearHistory, "EditClearHistory", Normal, "menucfg_cpp_30", "Clear history", "", "", "", nullptr, nullptr},
    {kCmdEditFind, "EditFind", Normal, "menucfg_cpp_31", "Find...", "", "", "", kFindPicture, nullptr},
    {kCmdEditFindNext, "EditFindNext", Normal, "menucfg_cpp_32", "Find next", "", "", "", kFindNextPicture, nullptr},
    {kCmdViewMainToolbar, "ViewMainToolbar", Check, "menucfg_cpp_34", "Toolbar", "", "", "View toolbar", nullptr, nullptr},
    {kCmdViewStatusBar, "ViewStatusBar", Check, "menucfg_cpp_35", "Status bar", "", "", "View status bar", nullptr, nullptr},
    {kCmdViewSessionPanel, "ViewSessionPanel", Check, "menucfg_cpp_36", "Session panel", "", "", "View session panel", nullptr, nullptr},
    {kCmdViewPageTabs, "ViewPageTabs", Check, "menucfg_cpp_37", "Page tabs", "", "", "View page tabs", nullptr, nullptr},
    {kCmdViewFullScreen, "ViewFullScreen", Check, "menucfg_cpp_38", "Full screen", "", "", "View full-screen", kFullScreenPicture, nullptr},
    {kCmdActionConnectToggle, "ActionConnectToggle", TwoState, "menucfg_cpp_40", "Connect", "menucfg_cpp_40a", "Disconnect", "connect/disconnect", kConnectPicture, kDisconnectPicture},
    {kCmdActionConnect, "ActionConnect", Normal, "menucfg_cpp_41", "Connect", "", "", "", kConnectPicture, nullptr},
    {kCmdActionDisconnect, "ActionDisconnect", Normal, "menucfg_cpp_42", "Disconnect", "", "", "", kDisconnectPicture, nullptr},
    {kCmdActionFileTransfer, "ActionFileTransfer", Normal, "menucfg_cpp_43", "File transfer...", "", "", "", kFileTransferPicture, nullptr},
    {kCmdActionFileSend, "ActionFileSend", Normal, "menucfg_cpp_44", "Send a file...", "", "", "", kSendFilePicture, nullptr},
    {kCmdActionFileReceive, "ActionFileReceive", Normal, "menucfg_cpp_45", "Receive a file...", "", "", "", kReceiveFilePicture, nullptr},
    {kCmdActionCaptureToggle, "ActionCaptureToggle", TwoState, "menucfg_cpp_46", "Capture...", "menucfg_cpp_46a", "Stop capture", "", kCapturePicture, kStopCapturePicture},
    {kCmdActionCaptureStart, "ActionCaptureStart", TwoState, "menucfg_cpp_47", "Capture...", "", "", "", kCapturePicture, nullptr},
    {kCmdActionCaptureStop, "ActionCaptureStop", TwoState, "menucfg_cpp_48", "Stop Capture", "", "", "", kStopCapturePicture, nullptr},
    {kCmdActionBreak, "ActionBreak", Normal, "menucfg_cpp_49", "Break", "", "", "", kBreakPicture, nullptr},
    {kCmdActionUnlockFlow, "ActionUnlockFlow", Normal, "menucfg_cpp_50", "Unlock flow control", "", "", "", nullptr, nullptr},
    {kCmdActionResetTerminal, "ActionResetTerminal", Normal, "menucfg_cpp_51", "Reset terminal", "", "", "", nullptr, nullptr},
    {kCmdConfigGeneral, "ConfigGeneral", Normal, "menucfg_cpp_54", "General...", "", "", "Configure general...", kGeneralSettingsPicture, nullptr},
    {kCmdConfigComms, "ConfigComms", Normal, "menucfg_cpp_55", "Comms...", "", "", "Configure comms...", kCommsSettingsPicture, nullptr},
    {kCmdConfigEmulation, "ConfigEmulation", Normal, "menucfg_cpp_56", "Emulation...", "", "", "Configure emulation...", kEmulationSettingsPicture, nullptr},
    {kCmdConfigFileTransfer, "ConfigFileTransfer", Normal, "menucfg_cpp_57", "File transfer...", "", "", "Configure file transfer", kFileTransferPicture, nullptr},
    {kCmdConfigColours, "ConfigColours", Normal, "menucfg_cpp_58", "Colours...", "", "", "Configure colours...", kColoursPicture, nullptr},
    {kCmdConfigKeyboard, "ConfigKeyboard", Normal, "menucfg_cpp_59", "Keyboard...", "", "", "Configure keyboard...", kKeyboardPicture, nullptr},
    {kCmdConfigHotspots, "ConfigHotspots", Normal, "menucfg_cpp_60", "Hotspots...", "", "", "Configure hotspots...", kHotspotsPicture, nullptr},
    {kCmdConfigMouse, "ConfigMouse", Normal, "menucfg_cpp_61", "Mouse...", "", "", "Configure mouse...", kMousePicture, nullptr},
    {kCmdConfigMenus, "ConfigMenus", Normal, "menucfg_cpp_62", "Men&us && toolbars...", "", "", "Configure menus & toolbars", nullptr, nullptr},
    {kCmdScriptsRunEdit, "ScriptsRunEdit", Normal, "menucfg_cpp_64", "Run/edit...", "", "", "Run/edit scripts", kRunScriptsPicture, nullptr},
    {kCmdScriptsCancel, "ScriptsCancel", Normal, "menucfg_cpp_65", "Cancel...", "", "", "Cancel scripts...", kCancelScriptsPicture, nullptr},
    {kCmdScriptsStartRecording, "ScriptsStartRecording", Normal, "menucfg_cpp_66", "&Start Macro Recording", "", "", "Start recording macro", kStartRecordingPicture, nullptr},
    {kCmdScriptsStopRecording, "ScriptsStopRecording", Normal, "menucfg_cpp_67", "Sto&p Macro Recording...", "", "", "Stop recording macro...", kStopRecordingPicture, nullptr},
    {kCmdWindowNext, "WindowNext", Normal, "menucfg_cpp_69", "&Next session", "", "", "Next session", nullptr, nullptr},
    {kCmdWindowPrev, "WindowPrev", Normal, "menucfg_cpp_70", "&Previous session", "", "", "Previous session", nullptr, nullptr},
    {kCmdWindowTabbed, "WindowTabbed", Normal, "menucfg_cpp_71a", "Arrange &tabbed", "", "", "Arrange tabbed", nullptr, nullptr},
    {kCmdWindowTiledVert, "WindowTiledVert", Normal, "menucfg_cpp_71b", "Tile &vertical", "", "", "Tile vertical", nullptr, nullptr},
    {kCmdWindowTiledHoriz, "WindowTiledHoriz", Normal, "menucfg_cpp_71c", "Tile &horizontal", "", "", "Tile horizontal", nullptr, nullptr},
    {kCmdHelpIndex, "HelpIndex", Normal, "menucfg_cpp_72", "Index...", "", "", "Help index...", kHelpIndexPicture, nullptr},
    {kCmdHelpComms, "HelpComms", Normal, "menucfg_cpp_73", "Comms...", "", "", "Comms help", nullptr, nullptr},
    {kCmdHelpEmulation, "HelpEmulation", Normal, "menucfg_cpp_74", "Emulation...", "", "", "Emulation help", nullptr, nullptr},
    {kCmdHelpFileTransfer, "HelpFileTransfer", Normal, "menucfg_cpp_75", "File transfer...", "", "", "File transfer help", nullptr, nullptr},
    {kCmdHelpAbout, "HelpAbout", Normal, "menucfg_cpp_76", "About...", "", "", "", kAboutPicture, nullptr},
};
// clang-format on

// Built on first use, before any start-up code reads it, and never
// resized: items keep pointers to its entries.
std::vector<BuiltinCommand>& Table() {
  static std::vector<BuiltinCommand> table = [] {
    std::vector<BuiltinCommand> entries;
    // Room for all rows at once, so filling the table never moves entries. Pointers to them stay
    // good afterwards because nothing adds or removes an entry.
    entries.reserve(kBuiltinCommandCount);
    for (const CommandRow& row : kRows) {
      // Each label goes in twice: as UTF-16 text, which the setters may replace, and as the
      // original literal beside its key, which stays. For ActionConnectToggle the entry starts
      // with "Connect" and "Disconnect" as current labels and keeps the same two words with
      // menucfg_cpp_40 and menucfg_cpp_40a.
      entries.push_back({row.id, Utf8ToUtf16(row.label), Utf8ToUtf16(row.label2), Utf8ToUtf16(row.actionName), row.kind,
                         row.picture, row.picture2, Utf8ToUtf16(row.help), row.labelKey, row.label, row.label2Key,
                         row.label2});
    }
    return entries;
  }();
  return table;
}

// A linear search that gives the first entry with the id, or null. It is the writable lookup and
// stays inside this file; callers outside get const entries and change labels through the setters.
BuiltinCommand* FindEntry(int32_t id) {
  for (BuiltinCommand& entry : Table())
    if (entry.Id == id) return &entry;
  return nullptr;
}

}  // namespace

// A read-only view in row order, which is also the numbering that BuiltinCommandIndex and
// BuiltinCommandAt use.
std::span<const BuiltinCommand> BuiltinCommandTable() { return Table(); }

const BuiltinCommand* FindBuiltinCommand(int32_t id) { return FindEntry(id); }

// The position of the command's row, or -1 for an unknown id. FileNew, the first row, gives 0.
// Inserting or moving a row shifts these numbers, so they identify a command only as long as the
// row order stays the same, unlike its id.
int32_t BuiltinCommandIndex(int32_t id) {
  const std::vector<BuiltinCommand>& table = Table();
  for (size_t index = 0; index < table.size(); ++index)
    if (table[index].Id == id) return static_cast<int32_t>(index);
  return -1;
}

// The inverse of BuiltinCommandIndex. An index below 0 or past the last row gives null, so the -1
// of an unknown id can be passed straight in. The sign is tested before the cast to an unsigned
// type.
const BuiltinCommand* BuiltinCommandAt(int32_t index) {
  const std::vector<BuiltinCommand>& table = Table();
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)] : nullptr;
}

// An unknown id is ignored without a report. Only the current label changes, so whoever has
// already taken the text into a menu must fetch it again.
void SetBuiltinCommandLabel(int32_t id, std::u16string_view text) {
  if (BuiltinCommand* entry = FindEntry(id)) entry->Label = text;
}

// The same for the second label. The kind is not checked, so a Normal command would take a second
// label as well.
void SetBuiltinCommandLabel2(int32_t id, std::u16string_view text) {
  if (BuiltinCommand* entry = FindEntry(id)) entry->Label2 = text;
}

}  // namespace ql::desktop
