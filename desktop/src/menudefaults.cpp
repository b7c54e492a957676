// The default contents of the three built-in definitions, and the start-up
// translation of their submenu names and of the built-in commands' labels.
#include <algorithm>
#include <vector>

#include "desktop/commandids.h"
#include "desktop/menuconfig.h"
#include "desktop/translate.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

DefaultMenuRecord Open(const char16_t* name) { return {'>', 0, name}; }
DefaultMenuRecord Command(int32_t id) { return {'+', id, {}}; }
const DefaultMenuRecord kClose{'<', 0, {}};
const DefaultMenuRecord kSeparator{'-', 0, {}};
const DefaultMenuRecord kEnd{'E', 0, {}};

// The commands of a list, with 0 for a separator.
std::vector<DefaultMenuRecord> Commands(std::initializer_list<int32_t> ids) {
  std::vector<DefaultMenuRecord> records;
  for (const int32_t id : ids) records.push_back(id ? Command(id) : kSeparator);
  return records;
}

void Append(std::vector<DefaultMenuRecord>& table, const std::vector<DefaultMenuRecord>& records) {
  table.insert(table.end(), records.begin(), records.end());
}

void AppendSubmenu(std::vector<DefaultMenuRecord>& table, const char16_t* name, std::initializer_list<int32_t> ids) {
  table.push_back(Open(name));
  Append(table, Commands(ids));
  table.push_back(kClose);
}

constexpr std::initializer_list<int32_t> kConfigureEntries = {
    kCmdConfigGeneral, 0, kCmdConfigComms, kCmdConfigEmulation, kCmdConfigFileTransfer, 0, kCmdConfigColours,
    kCmdConfigKeyboard, kCmdConfigHotspots, kCmdConfigMouse, 0, kCmdConfigMenus};

std::vector<DefaultMenuRecord> MakeMainMenu() {
  std::vector<DefaultMenuRecord> table;
  AppendSubmenu(table, u"&File", {kCmdFileNew, kCmdFileNewBrowse, kCmdFileOpen, 0, kCmdFileClose, kCmdFileSave,
                                  kCmdFileSaveAs, 0, kCmdFilePrint, kCmdFileClosePrint, kCmdFilePrintSetup, 0,
                                  kCmdFileExit});
  AppendSubmenu(table, u"&Edit", {kCmdEditCopy, kCmdEditCut, kCmdEditCopyToFile, kCmdEditPaste, 0,
                                  kCmdEditSelectDisplay, kCmdEditSelectAll, 0, kCmdEditClearDisplay, kCmdEditClearAll,
                                  kCmdEditClearHistory, 0, kCmdEditFind, kCmdEditFindNext});
  AppendSubmenu(table, u"&View", {kCmdViewMainToolbar, kCmdViewStatusBar, kCmdViewSessionPanel, kCmdViewPageTabs, 0,
                                  kCmdViewFullScreen});
  AppendSubmenu(table, u"&Actions", {kCmdActionConnectToggle, kCmdActionFileTransfer, kCmdActionFileSend,
                                     kCmdActionFileReceive, kCmdActionCaptureToggle, 0, kCmdActionBreak,
                                     kCmdActionUnlockFlow, 0, kCmdActionResetTerminal});
  AppendSubmenu(table, u"&Configure", kConfigureEntries);
  AppendSubmenu(table, u"&Scripts", {kCmdScriptsRunEdit, kCmdScriptsCancel, 0, kCmdScriptsStartRecording,
                                     kCmdScriptsStopRecording});
  AppendSubmenu(table, u"&Window", {kCmdWindowTabbed, kCmdWindowTiledHoriz, kCmdWindowTiledVert, 0, kCmdWindowNext,
                                    kCmdWindowPrev});
  AppendSubmenu(table, u"&Help", {kCmdHelpIndex, kCmdHelpComms, kCmdHelpEmulation, kCmdHelpFileTransfer,
                                  kCmdHelpAbout});
  table.push_back(kEnd);
  return table;
}

std::vector<DefaultMenuRecord> MakePopupMenu() {
  std::vector<DefaultMenuRecord> table = Commands({kCmdActionConnectToggle, kCmdViewFullScreen, 0});
  AppendSubmenu(table, u"C&onfigure", kConfigureEntries);
  Append(table, Commands({0, kCmdEditCopy, kCmdEditCut, kCmdEditPaste, 0, kCmdFileClose}));
  table.push_back(kEnd);
  return table;
}

std::vector<DefaultMenuRecord> MakeMainToolbar() {
  std::vector<DefaultMenuRecord> table = Commands({kCmdFileOpen, kCmdFileSave, 0, kCmdEditCopy, kCmdEditCut,
                                                   kCmdEditPaste, 0, kCmdActionConnectToggle, kCmdConfigGeneral, 0,
                                                   kCmdHelpIndex});
  table.push_back(kEnd);
  return table;
}

struct MenuNameKey {
  const char* name;
  const char* key;
};

constexpr MenuNameKey kMenuNameKeys[] = {
    {"&File", "menucfg_cpp_324"},      {"&Edit", "menucfg_cpp_326"},    {"&View", "menucfg_cpp_328"},
    {"&Actions", "menucfg_cpp_330"},   {"&Configure", "menucfg_cpp_332"}, {"C&onfigure", "menucfg_cpp_332a"},
    {"&Scripts", "menucfg_cpp_334"},   {"&Window", "menucfg_cpp_336"},  {"&Help", "menucfg_cpp_338"},
};

}  // namespace

std::span<DefaultMenuRecord> MainMenuDefaults() {
  static std::vector<DefaultMenuRecord> table = MakeMainMenu();
  return table;
}

std::span<DefaultMenuRecord> PopupMenuDefaults() {
  static std::vector<DefaultMenuRecord> table = MakePopupMenu();
  return table;
}

std::span<DefaultMenuRecord> MainToolbarDefaults() {
  static std::vector<DefaultMenuRecord> table = MakeMainToolbar();
  return table;
}

void TranslateDefaultMenuNames(std::span<DefaultMenuRecord> table) {
  for (DefaultMenuRecord& record : table) {
    if (record.Kind == 'E') break;
    if (record.Kind != '>') continue;
    for (const MenuNameKey& entry : kMenuNameKeys) {
      if (record.Label == Utf8ToUtf16(entry.name)) {
        record.Label = Translate(entry.key, entry.name);
        break;
      }
    }
  }
}

void TMenuConfig::TranslateDefaults() {
  TranslateDefaultMenuNames(MainMenuDefaults());
  TranslateDefaultMenuNames(PopupMenuDefaults());
  for (const BuiltinCommand& command : BuiltinCommandTable())
    SetBuiltinCommandLabel(command.Id, Translate(command.LabelKey, command.EnglishLabel));
  for (const int32_t twoState : {kCmdActionConnectToggle, kCmdActionCaptureToggle}) {
    const BuiltinCommand* command = FindBuiltinCommand(twoState);
    SetBuiltinCommandLabel2(twoState, Translate(command->Label2Key, command->EnglishLabel2));
  }
}

void TMenuConfig::AddBuiltInDefinitions() {
  EnsureDefinition(kMainMenuName, kDefnMenuBar, MainMenuDefaults(), false);
  EnsureDefinition(kPopupMenuName, kDefnPopupMenu, PopupMenuDefaults(), false);
  EnsureDefinition(kMainToolbarName, kDefnToolbar, MainToolbarDefaults(), false);
}

void TMenuConfig::ResetDefinition(std::u16string_view name) {
  if (name == kMainMenuName) EnsureDefinition(name, kDefnMenuBar, MainMenuDefaults(), true);
  if (name == kPopupMenuName) EnsureDefinition(name, kDefnPopupMenu, PopupMenuDefaults(), true);
  if (name == kMainToolbarName) EnsureDefinition(name, kDefnToolbar, MainToolbarDefaults(), true);
}

void TMenuConfig::EnsureDefinition(std::u16string_view name, int32_t type, std::span<const DefaultMenuRecord> table,
                                   bool reset) {
  if (TMenuDefinition* found = FindDefinition(name)) {
    if (found->DefnType == type && !reset) {
      found->DefnUserDefined = false;
      return;
    }
    definitions_.erase(definitions_.begin() + (found - definitions_.data()));
  }
  TMenuDefinition& definition = definitions_.emplace_back();
  definition.DefnName = name;
  definition.DefnType = type;
  definition.DefnUserDefined = false;
  size_t cursor = 0;
  AddItemsFromTable(definition.Items, table, cursor);
}

void TMenuConfig::AddItemsFromTable(std::vector<TMenuItem>& items, std::span<const DefaultMenuRecord> table,
                                    size_t& cursor) {
  while (cursor < table.size()) {
    const DefaultMenuRecord& record = table[cursor];
    if (record.Kind == '+') {
      TMenuItem& item = items.emplace_back();
      item.ItemType = kItemCommand;
      item.ActionId = record.Id;
      if (const BuiltinCommand* command = FindBuiltinCommand(record.Id)) {
        item.Label1 = command->Label;
        item.Label2 = command->Label2;
        item.Help = command->Help;
        item.Command = command;
      }
      ++cursor;
    } else if (record.Kind == '-') {
      items.emplace_back().ItemType = kItemSeparator;
      ++cursor;
    } else if (record.Kind == '>') {
      TMenuItem& submenu = items.emplace_back();
      submenu.ItemType = kItemSubmenu;
      submenu.Label1 = record.Label;
      ++cursor;
      AddItemsFromTable(submenu.Children, table, cursor);
    } else if (record.Kind == '<') {
      ++cursor;
      return;
    } else {
      return;
    }
  }
}

}  // namespace ql::desktop
