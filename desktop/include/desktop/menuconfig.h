// The user-definable menus, popup menu and toolbars: an ordered list of
// definitions, each a tree of items, with the three built-in definitions
// "Main menu", "Popup menu" and "Main toolbar" always present. It is kept
// in the menu file "menu.mnu" (an INI file of wxFileConfig) and turned
// into wx menus and AUI toolbars by the builders.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "desktop/builtincommands.h"

class wxConfigBase;
class wxMenu;
class wxMenuBar;
class wxAuiToolBar;
class wxString;

namespace ql::desktop {

class TMenuCommandList;

// The names of the built-in definitions: fixed, never translated.
inline constexpr char16_t kMainMenuName[] = u"Main menu";
inline constexpr char16_t kPopupMenuName[] = u"Popup menu";
inline constexpr char16_t kMainToolbarName[] = u"Main toolbar";

// Item types.
inline constexpr int32_t kItemCommand = 0;
inline constexpr int32_t kItemSeparator = 1;
inline constexpr int32_t kItemSubmenu = 2;
inline constexpr int32_t kItemMacro = 3;

// Definition types.
inline constexpr int32_t kDefnMenuBar = 0;
inline constexpr int32_t kDefnPopupMenu = 1;
inline constexpr int32_t kDefnToolbar = 2;

struct TMenuItem {
  int32_t ItemType = kItemCommand;
  // The key-macro text a macro item plays in the session.
  std::u16string Macro;
  // A command item's built-in command id; else 0.
  int32_t ActionId = 0;
  std::u16string Label1;
  std::u16string Label2;
  std::u16string Help;
  // The entry of ActionId, or null; never stored in the file.
  const BuiltinCommand* Command = nullptr;
  // A submenu's entries.
  std::vector<TMenuItem> Children;

  // Label1 without its mnemonic markers: every "&" goes unless the one
  // before it is also an "&".
  std::u16string GetPlainLabel() const;

  bool operator==(const TMenuItem&) const = default;
};

struct TMenuDefinition {
  int32_t DefnType = kDefnMenuBar;
  // Compared exactly; the group name in the file.
  std::u16string DefnName;
  // False for the three built-in definitions.
  bool DefnUserDefined = false;
  std::vector<TMenuItem> Items;

  bool operator==(const TMenuDefinition&) const = default;
};

// One record of a default table: '>' opens a submenu named Label, '<'
// closes it, '+' is the command Id, '-' a separator, 'E' ends the table.
struct DefaultMenuRecord {
  char Kind;
  int32_t Id;
  std::u16string Label;
};

class TMenuConfig {
 public:
  std::vector<TMenuDefinition>& Definitions() { return definitions_; }
  const std::vector<TMenuDefinition>& Definitions() const { return definitions_; }

  // The first definition with exactly this name, or null.
  TMenuDefinition* FindDefinition(std::u16string_view name);
  const TMenuDefinition* FindDefinition(std::u16string_view name) const;
  // Moves the definition with the name to the front; the others keep
  // their order.
  void MoveToFront(std::u16string_view name);
  // "New toolbar", else the first of "New toolbar (2)", "(3)" ... that
  // no definition has.
  std::u16string MakeNewToolbarName() const;

  // Replaces the definitions with the file's; a missing or unreadable
  // file changes nothing.
  void LoadFile(const std::u16string& path);
  // Reads the definitions from the configuration's top-level groups, put
  // in the order of the names in fileOrder (groups it lacks follow in the
  // configuration's order); then the built-in definitions are ensured and
  // moved to the front.
  void Read(wxConfigBase& config, std::span<const wxString> fileOrder = {});
  void ReadItems(wxConfigBase& config, const wxString& group, std::vector<TMenuItem>& items);
  // Writes every definition, UTF-8 without BOM, mode 0600; a file that
  // cannot be opened is skipped.
  void SaveFile(const std::u16string& path) const;
  void Write(wxConfigBase& config) const;
  void WriteItems(wxConfigBase& config, const wxString& group, const std::vector<TMenuItem>& items) const;

  // Once at start-up: translates the default submenu names and installs
  // the translated labels of the built-in commands.
  static void TranslateDefaults();
  // Ensures "Main menu", "Popup menu" and "Main toolbar" in that order,
  // without reset.
  void AddBuiltInDefinitions();
  // Rebuilds one built-in definition from its defaults, at the end of the
  // list; any other name is ignored.
  void ResetDefinition(std::u16string_view name);
  // Keeps a definition of the name and type (marked built-in) unless reset
  // is asked; else replaces it by the table's items at the list's end.
  void EnsureDefinition(std::u16string_view name, int32_t type, std::span<const DefaultMenuRecord> table, bool reset);
  // Appends the items of the records at the cursor and moves it past them.
  static void AddItemsFromTable(std::vector<TMenuItem>& items, std::span<const DefaultMenuRecord> table,
                                size_t& cursor);

  // The builders: each appends one record per command or macro entry to
  // the command list; a definition that does not exist leaves its target
  // as it is.
  void BuildMenuBar(wxMenuBar* menuBar, std::u16string_view name, TMenuCommandList& commands) const;
  void BuildPopupMenu(wxMenu* menu, std::u16string_view name, TMenuCommandList& commands) const;
  void BuildToolbar(wxAuiToolBar* toolbar, std::u16string_view name, TMenuCommandList& commands) const;
  static void FillMenu(const std::vector<TMenuItem>& items, wxMenu* menu, TMenuCommandList& commands);

 private:
  std::vector<TMenuDefinition> definitions_;
};

// The default tables, their submenu names translated by TranslateDefaults.
std::span<DefaultMenuRecord> MainMenuDefaults();
std::span<DefaultMenuRecord> PopupMenuDefaults();
std::span<DefaultMenuRecord> MainToolbarDefaults();
// Translates the submenu names of one table in place.
void TranslateDefaultMenuNames(std::span<DefaultMenuRecord> table);

}  // namespace ql::desktop
