// The default contents of the three built-in definitions, and the start-up
// translation of their submenu names and of the built-in commands' labels.
#include <algorithm>
#include <vector>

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

constexpr std::initializer_list<int32_t> kConfigureEntries = {2035, 0,    2036, 2037, 2038, 0,
                                                               2039, 2040, 2041, 2042, 0,    2043};

std::vector<DefaultMenuRecord> MakeMainMenu() {
  std::vector<DefaultMenuRecord> table;
  AppendSubmenu(table, u"&File", {2001, 2002, 2003, 0, 2006, 2004, 2005, 0, 2007, 2008, 2009, 0, 2010});
  AppendSubmenu(table, u"&Edit", {2011, 2062, 2012, 2013, 0, 2014, 2015, 0, 2016, 2017, 2018, 0, 2019, 2020});
  AppendSubmenu(table, u"&View", {2021, 2022, 2023, 2024, 0, 2025});
  AppendSubmenu(table, u"&Actions", {2053, 2027, 2028, 2029, 2030, 0, 2031, 2032, 0, 2033});
  AppendSubmenu(table, u"&Configure", kConfigureEntries);
  AppendSubmenu(table, u"&Scripts", {2045, 2046, 0, 2060, 2061});
  AppendSubmenu(table, u"&Window", {2065, 2063, 2064, 0, 2058, 2059});
  AppendSubmenu(table, u"&Help", {2047, 2048, 2049, 2050, 2051});
  table.push_back(kEnd);
  return table;
}

std::vector<DefaultMenuRecord> MakePopupMenu() {
  std::vector<DefaultMenuRecord> table = Commands({2053, 2025, 0});
  AppendSubmenu(table, u"C&onfigure", kConfigureEntries);
  Append(table, Commands({0, 2011, 2062, 2013, 0, 2006}));
  table.push_back(kEnd);
  return table;
}

std::vector<DefaultMenuRecord> MakeMainToolbar() {
  std::vector<DefaultMenuRecord> table = Commands({2003, 2004, 0, 2011, 2062, 2013, 0, 2053, 2035, 0, 2047});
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
  for (const int32_t twoState : {2053, 2030}) {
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
