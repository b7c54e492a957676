// The menu bar, the popup menu and the toolbars made from their
// definitions. Every command or macro entry made appends a record to the
// command list; macro entries take generated ids.
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include "desktop/menucommands.h"
#include "desktop/menuconfig.h"
#include "desktop/wxtext.h"

namespace ql::desktop {
namespace {

// A null picture gives an invalid bitmap, which code using it detects with IsOk().
wxBitmap PictureBitmap(const char* const* picture) { return picture ? wxBitmap(picture) : wxBitmap(); }

// An item without a built-in command counts as kind 0, which makes a normal entry or tool.
int32_t CommandKind(const TMenuItem& item) { return item.Command ? static_cast<int32_t>(item.Command->Kind) : 0; }

}  // namespace

// An unknown name leaves the bar's present menus in place, since they are removed only once a
// definition is found. Records are appended to the list, which is not cleared here.
void TMenuConfig::BuildMenuBar(wxMenuBar* menuBar, std::u16string_view name, TMenuCommandList& commands) const {
  menuBar->Freeze();
  if (const TMenuDefinition* definition = FindDefinition(name)) {
    while (menuBar->GetMenuCount() > 0) delete menuBar->Remove(0);
    for (const TMenuItem& item : definition->Items) {
      // Only submenus can stand on the bar itself; a command, macro or separator at the top level
      // is dropped and gets no record.
      if (item.ItemType != kItemSubmenu) continue;
      auto* menu = new wxMenu;
      FillMenu(item.Children, menu, commands);
      menuBar->Append(menu, ToWx(item.Label1));
    }
  }
  menuBar->Thaw();
  menuBar->Refresh();
}

void TMenuConfig::BuildPopupMenu(wxMenu* menu, std::u16string_view name, TMenuCommandList& commands) const {
  const TMenuDefinition* definition = FindDefinition(name);
  if (!definition) return;
  // Runs from the last entry to the first, so removals do not shift the positions still to come:
  // three entries go as 2, 1, 0.
  for (size_t position = menu->GetMenuItemCount(); position > 0; --position)
    menu->Destroy(menu->FindItemByPosition(position - 1));
  FillMenu(definition->Items, menu, commands);
}

// Recurses into submenus with the same command list, so records follow the definition's order
// depth first and generated ids come from one source.
void TMenuConfig::FillMenu(const std::vector<TMenuItem>& items, wxMenu* menu, TMenuCommandList& commands) {
  for (const TMenuItem& item : items) {
    if (item.ItemType == kItemCommand) {
      const int32_t kind = CommandKind(item);
      const bool check = kind == static_cast<int32_t>(BuiltinCommandKind::Check);
      auto* entry = new wxMenuItem(menu, item.ActionId, ToWx(item.Label1), ToWx(item.Help),
                                   check ? wxITEM_CHECK : wxITEM_NORMAL);
      const wxBitmap bitmap = PictureBitmap(item.Command ? item.Command->Picture : nullptr);
      // GTK shows pictures beside normal entries only.
      if (bitmap.IsOk() && !check) entry->SetBitmap(bitmap);
      // From here the menu owns the entry.
      menu->Append(entry);
      // Both labels and both pictures are recorded, because SetTwoStateItem later switches the
      // entry between them.
      commands.Add({item.ActionId, kind, item.Label1, item.Label2, item.Macro, bitmap,
                    PictureBitmap(item.Command ? item.Command->Picture2 : nullptr)});
    } else if (item.ItemType == kItemSeparator) {
      menu->AppendSeparator();
    } else if (item.ItemType == kItemSubmenu) {
      auto* submenu = new wxMenu;
      FillMenu(item.Children, submenu, commands);
      menu->Append(wxID_ANY, ToWx(item.Label1), submenu, ToWx(item.Help));
    } else if (item.ItemType == kItemMacro) {
      // The entry and its record share this id, which ties the chosen entry to its macro.
      const int32_t id = commands.TakeGeneratedId();
      menu->Append(id, ToWx(item.Label1), ToWx(item.Help));
      commands.Add({id, 0, item.Label1, item.Label2, item.Macro, wxBitmap(), wxBitmap()});
    }
  }
}

void TMenuConfig::BuildToolbar(wxAuiToolBar* toolbar, std::u16string_view name, TMenuCommandList& commands) const {
  const TMenuDefinition* definition = FindDefinition(name);
  if (!definition) return;
  toolbar->ClearTools();
  for (const TMenuItem& item : definition->Items) {
    // Tools show the plain label, while the records below keep Label1 as defined.
    const wxString label = ToWx(item.GetPlainLabel());
    if (item.ItemType == kItemSeparator) {
      toolbar->AddSeparator();
    } else if (item.ItemType == kItemMacro) {
      const int32_t id = commands.TakeGeneratedId();
      toolbar->AddLabel(id, label);
      commands.Add({id, 0, item.Label1, item.Label2, item.Macro, wxBitmap(), wxBitmap()});
    } else if (item.ItemType == kItemCommand) {
      const int32_t kind = CommandKind(item);
      // A command without a picture becomes a text tool, so it can still be clicked.
      if (item.Command && item.Command->Picture) {
        // Any nonzero kind makes a check tool here, whereas FillMenu makes a check entry for the
        // Check kind alone. An empty help text falls back to the label.
        toolbar->AddTool(item.ActionId, label, wxBitmap(item.Command->Picture), PictureBitmap(item.Command->Picture2),
                         kind != 0 ? wxITEM_CHECK : wxITEM_NORMAL, item.Help.empty() ? label : ToWx(item.Help),
                         wxEmptyString, nullptr);
      } else {
        toolbar->AddLabel(item.ActionId, label);
      }
      // The record carries no pictures. If a state update finds this one, its IsOk() test fails
      // and the tool keeps the bitmap it was given above.
      commands.Add({item.ActionId, kind, item.Label1, item.Label2, item.Macro, wxBitmap(), wxBitmap()});
    }
  }
  // The toolbar computes its layout and size here, so this has to follow the last added tool.
  toolbar->Realize();
}

}  // namespace ql::desktop
