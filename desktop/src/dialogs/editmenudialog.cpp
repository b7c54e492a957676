#include "desktop/dialogs/editmenudialog.h"

#include <wx/app.h>
#include <wx/sizer.h>

#include <algorithm>

#include "desktop/dialogs/dialoglayout.h"
#include "desktop/mainframe.h"
#include "desktop/quillonctrl.h"
#include "desktop/sessionpanel.h"
#include "desktop/translate.h"
#include "desktop/wxtext.h"
#include "text/utf16.h"

namespace ql::desktop {
namespace {

constexpr char16_t kSeparatorCaption[] = u"(separator)";

int32_t PageType(int page) {
  switch (page) {
    case kSubmenuPage: return kItemSubmenu;
    case kSeparatorPage: return kItemSeparator;
    case kCommandPage: return kItemCommand;
    default: return kItemMacro;
  }
}

void RefuseWith(const std::u16string& message) {
  wxQuillonMessageBox(message, kAppName, wxOK | wxICON_EXCLAMATION, nullptr);
}

// The labels and help of a built-in command.
void TakeCommandTexts(TMenuItem& item, const BuiltinCommand& command) {
  item.Label1 = command.Label;
  item.Label2 = command.Label2;
  item.Help = command.Help;
}

}  // namespace

TTreeNodeData::TTreeNodeData(const TMenuItem& item) : IsItem(1), Item(item), Type(0), UserDefined(true) {
  Item.Children.clear();
}

TTreeNodeData::TTreeNodeData(const TMenuDefinition& definition)
    : IsItem(0), Type(definition.DefnType), Name(definition.DefnName), UserDefined(definition.DefnUserDefined) {}

// ---- the layout -----------------------------------------------------------------

fbcEditMenuToolbarDlg::fbcEditMenuToolbarDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                             const wxSize& size, long style)
    : TBaseDialog(parent, id, title, size, style) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);

  auto* left = new wxBoxSizer(wxVERTICAL);
  m_tree = new wxTreeCtrl(this, kItemTreeId, wxDefaultPosition, wxSize(-1, 360),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
  left->Add(m_tree, 1, wxEXPAND | wxALL, kDialogBorder);
  auto* treeButtons = new wxBoxSizer(wxHORIZONTAL);
  m_insert = new wxButton(this, kInsertButtonId, "&Insert");
  m_delete = new wxButton(this, kDeleteItemButtonId, "&Delete");
  m_expandAll = new wxButton(this, kExpandAllButtonId, "E&xpand all");
  m_collapseAll = new wxButton(this, kCollapseAllButtonId, "&Collapse all");
  for (wxButton* button : {m_insert, m_delete, m_expandAll, m_collapseAll})
    treeButtons->Add(button, 0, wxLEFT | wxBOTTOM, kDialogBorder);
  left->Add(treeButtons, 0, wxEXPAND, 0);
  columns->Add(left, 1, wxEXPAND, 0);

  auto* right = new wxBoxSizer(wxVERTICAL);
  m_captionsLabel = new wxStaticText(this, kCaptionsLabelId, "&Item caption(s):");
  right->Add(m_captionsLabel, 0, wxALL, kDialogBorder);
  auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
  m_captionLabel = new wxStaticText(this, wxID_ANY, "Caption:");
  m_captionLabel->Hide();
  captionRow->Add(m_captionLabel, 0, wxALL, kDialogBorder);
  auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
  grid->AddGrowableCol(0);
  m_label1 = new wxTextCtrl(this, kLabel1BoxId);
  grid->Add(m_label1, 1, wxEXPAND | wxALL, kDialogBorder);
  m_resetCaptions = new wxButton(this, kResetCaptionsButtonId, "&Reset");
  grid->Add(m_resetCaptions, 0, wxALL, kDialogBorder);
  m_label2 = new wxTextCtrl(this, kLabel2BoxId);
  grid->Add(m_label2, 1, wxEXPAND | wxALL, kDialogBorder);
  grid->AddSpacer(0);
  captionRow->Add(grid, 1, wxEXPAND, 0);
  right->Add(captionRow, 0, wxEXPAND, 0);
  m_typeLabel = new wxStaticText(this, wxID_ANY, "It&em type:");
  right->Add(m_typeLabel, 0, wxALL, kDialogBorder);

  m_typeBook = new wxChoicebook(this, kItemTypeBookId);
  m_submenuPage = new wxPanel(m_typeBook, 1146);
  m_separatorPage = new wxPanel(m_typeBook, 1147);
  m_commandPage = new wxPanel(m_typeBook, 1148);
  auto* commandSizer = new wxBoxSizer(wxVERTICAL);
  m_actionLabel = new wxStaticText(m_commandPage, wxID_ANY, "&Action:");
  commandSizer->Add(m_actionLabel, 0, wxALL, kDialogBorder);
  m_action = new wxChoice(m_commandPage, kActionChoiceId);
  commandSizer->Add(m_action, 0, wxEXPAND | wxALL, kDialogBorder);
  m_commandPage->SetSizer(commandSizer);
  m_macroPage = new wxPanel(m_typeBook, 1150);
  auto* macroSizer = new wxBoxSizer(wxVERTICAL);
  m_macroLabel = new wxStaticText(m_macroPage, wxID_ANY, "&Text / macro to send:");
  macroSizer->Add(m_macroLabel, 0, wxALL, kDialogBorder);
  auto* macroRow = new wxBoxSizer(wxHORIZONTAL);
  m_macro = new wxTextCtrl(m_macroPage, kMacroBoxId);
  macroRow->Add(m_macro, 1, wxEXPAND | wxALL, kDialogBorder);
  m_macroAssist = new wxButton(m_macroPage, kMacroAssistButtonId, "...", wxDefaultPosition, wxSize(24, -1));
  macroRow->Add(m_macroAssist, 0, wxTOP | wxBOTTOM | wxRIGHT, kDialogBorder);
  macroSizer->Add(macroRow, 0, wxEXPAND, 0);
  m_macroPage->SetSizer(macroSizer);
  m_typeBook->AddPage(m_submenuPage, "Sub-menu");
  m_typeBook->AddPage(m_separatorPage, "Separator");
  m_typeBook->AddPage(m_commandPage, "Menu action");
  m_typeBook->AddPage(m_macroPage, "Text / Macro");
  right->Add(m_typeBook, 1, wxEXPAND | wxALL, kDialogBorder);
  columns->Add(right, 1, wxEXPAND, 0);

  top->Add(columns, 1, wxEXPAND, 0);
  m_line = new wxStaticLine(this, wxID_ANY);
  top->Add(m_line, 0, wxEXPAND | wxALL, kDialogBorder);
  top->Add(StandardButtonRow(this, m_ok, m_cancel, m_help), 0, wxALIGN_RIGHT, 0);
  FinishDialogLayout(this, top);
}

// ---- the behaviour --------------------------------------------------------------

wxBEGIN_EVENT_TABLE(TEditMenuDlg, TBaseDialog)
  EVT_TREE_SEL_CHANGED(kItemTreeId, TEditMenuDlg::OnSelChanged)
  EVT_TREE_BEGIN_DRAG(kItemTreeId, TEditMenuDlg::OnBeginDrag)
  EVT_TREE_END_DRAG(kItemTreeId, TEditMenuDlg::OnEndDrag)
  EVT_BUTTON(kInsertButtonId, TEditMenuDlg::OnInsert)
  EVT_BUTTON(kDeleteItemButtonId, TEditMenuDlg::OnDelete)
  EVT_BUTTON(kExpandAllButtonId, TEditMenuDlg::OnExpandAll)
  EVT_BUTTON(kCollapseAllButtonId, TEditMenuDlg::OnCollapseAll)
  EVT_TEXT(kLabel1BoxId, TEditMenuDlg::OnCaptionChanged)
  EVT_TEXT(kLabel2BoxId, TEditMenuDlg::OnCaptionChanged)
  EVT_BUTTON(kResetCaptionsButtonId, TEditMenuDlg::OnResetCaptions)
  EVT_CHOICEBOOK_PAGE_CHANGING(kItemTypeBookId, TEditMenuDlg::OnTypeChanging)
  EVT_CHOICE(kActionChoiceId, TEditMenuDlg::OnActionSelected)
  EVT_TEXT(kMacroBoxId, TEditMenuDlg::OnMacroChanged)
  EVT_BUTTON(kMacroAssistButtonId, TEditMenuDlg::OnMacroAssist)
  EVT_MENU(kInsertBeforeId, TEditMenuDlg::OnInsertBefore)
  EVT_MENU(kInsertAfterId, TEditMenuDlg::OnInsertAfter)
  EVT_MENU(kInsertChildId, TEditMenuDlg::OnInsertChild)
  EVT_UPDATE_UI(kInsertBeforeId, TEditMenuDlg::OnUpdateInsertBeside)
  EVT_UPDATE_UI(kInsertAfterId, TEditMenuDlg::OnUpdateInsertBeside)
  EVT_UPDATE_UI(kInsertChildId, TEditMenuDlg::OnUpdateInsertChild)
  EVT_BUTTON(wxID_OK, TEditMenuDlg::OnOK)
wxEND_EVENT_TABLE()

TEditMenuDlg::TEditMenuDlg(wxWindow* parent, TMenuConfig& config, TMenuDefinition& definition)
    : fbcEditMenuToolbarDlg(parent), config_(config), definition_(definition) {
  m_settingsName = m_helpTopic = u"EditMenuDlg";
  SetTitle(ToWx(Translate("forms_h_850", "Edit Menu/Toolbar")));
  m_insert->SetLabel(ToWx(Translate("menucfgdlgs_cpp_175", "&Insert")));
  m_delete->SetLabel(ToWx(Translate("menucfgdlgs_cpp_176", "&Delete")));
  m_expandAll->SetLabel(ToWx(Translate("menucfgdlgs_cpp_177", "E&xpand all")));
  m_collapseAll->SetLabel(ToWx(Translate("menucfgdlgs_cpp_178", "&Collapse all")));
  m_captionsLabel->SetLabel(ToWx(Translate("menucfgdlgs_cpp_179", "&Item caption(s):")));
  m_captionLabel->SetLabel(ToWx(Translate("menucfgdlgs_cpp_180", "Caption:")));
  m_resetCaptions->SetLabel(ToWx(Translate("menucfgdlgs_cpp_181", "&Reset")));
  m_typeLabel->SetLabel(ToWx(Translate("menucfgdlgs_cpp_182", "It&em type:")));
  m_typeBook->SetPageText(kSubmenuPage, ToWx(Translate("menucfgdlgs_cpp_183", "Sub-menu")));
  m_typeBook->SetPageText(kSeparatorPage, ToWx(Translate("menucfgdlgs_cpp_184", "Separator")));
  m_actionLabel->SetLabel(ToWx(Translate("menucfgdlgs_cpp_185", "&Action:")));
  m_typeBook->SetPageText(kCommandPage, ToWx(Translate("menucfgdlgs_cpp_186", "Menu action")));
  m_macroLabel->SetLabel(ToWx(Translate("menucfgdlgs_cpp_187", "&Text / macro to send:")));
  m_typeBook->SetPageText(kMacroPage, ToWx(Translate("menucfgdlgs_cpp_188", "Text / Macro")));
  TranslateStandardButtons(m_ok, m_cancel, m_help);
  FillTree();
  for (const BuiltinCommand& command : BuiltinCommandTable()) m_action->Append(ToWx(command.ActionName));
  insertMenu_.Append(kInsertBeforeId, ToWx(Translate("menucfgdlgs_cpp_172", "Insert before")), wxString());
  insertMenu_.Append(kInsertAfterId, ToWx(Translate("menucfgdlgs_cpp_173", "Insert after")), wxString());
  insertMenu_.Append(kInsertChildId, ToWx(Translate("menucfgdlgs_cpp_174", "Insert child")), wxString());
  ShowNode(wxTreeItemId());
}

// The tree goes first: its nodes' data must not outlive the dialog's
// fields they are read with.
TEditMenuDlg::~TEditMenuDlg() { m_tree->DeleteAllItems(); }

TTreeNodeData* TEditMenuDlg::Data(const wxTreeItemId& node) const {
  return node.IsOk() ? static_cast<TTreeNodeData*>(m_tree->GetItemData(node)) : nullptr;
}

void TEditMenuDlg::FillTree() {
  auto* data = new TTreeNodeData(definition_);
  const wxTreeItemId root = m_tree->AddRoot(wxString(), -1, -1, data);
  RootCaption(root);
  AddItems(root, definition_.Items);
  m_tree->Expand(root);
}

void TEditMenuDlg::AddItems(const wxTreeItemId& parent, const std::vector<TMenuItem>& items) {
  for (const TMenuItem& item : items) {
    if (item.ItemType < kItemCommand || item.ItemType > kItemMacro) continue;
    auto* data = new TTreeNodeData(item);
    const wxTreeItemId node = m_tree->AppendItem(parent, ToWx(NodeCaption(*data)), -1, -1, data);
    if (item.ItemType == kItemSubmenu) {
      m_tree->SetItemHasChildren(node, true);
      AddItems(node, item.Children);
    }
  }
}

std::u16string TEditMenuDlg::NodeCaption(const TTreeNodeData& data) {
  if (!data.IsItem) return data.Name;
  if (data.Item.ItemType == kItemSeparator) return kSeparatorCaption;
  return data.Item.GetPlainLabel();
}

void TEditMenuDlg::RootCaption(const wxTreeItemId& root) {
  const TTreeNodeData* data = Data(root);
  std::u16string caption = data->Name;
  switch (data->Type) {
    case kDefnMenuBar: caption += Translate("menucfgdlgs_cpp_197", " (menu)"); break;
    case kDefnPopupMenu: caption += Translate("menucfgdlgs_cpp_200", " (popup menu)"); break;
    case kDefnToolbar: caption += Translate("menucfgdlgs_cpp_203", " (toolbar)"); break;
    default: break;
  }
  m_tree->SetItemText(root, ToWx(caption));
}

void TEditMenuDlg::RefreshCaption(const wxTreeItemId& node) {
  if (const TTreeNodeData* data = Data(node)) m_tree->SetItemText(node, ToWx(NodeCaption(*data)));
}

bool TEditMenuDlg::IsTopLevel(const wxTreeItemId& node) const {
  return node.IsOk() && m_tree->GetItemParent(node) == m_tree->GetRootItem();
}

void TEditMenuDlg::ShowNode(const wxTreeItemId& node) {
  const TTreeNodeData* data = Data(node);
  if (!data) {
    m_label1->ChangeValue(wxString());
    m_label1->Disable();
    m_label2->Disable();
    m_resetCaptions->Disable();
    m_typeBook->Disable();
    return;
  }
  if (!data->IsItem) {
    m_label1->ChangeValue(ToWx(data->Name));
    m_label1->Enable(data->UserDefined);
    m_label2->Disable();
    m_resetCaptions->Disable();
    m_typeBook->Disable();
    return;
  }
  const TMenuItem& item = data->Item;
  m_label1->ChangeValue(ToWx(item.Label1));
  m_label2->ChangeValue(ToWx(item.Label2));
  m_typeBook->Enable();
  switch (item.ItemType) {
    case kItemCommand:
      m_typeBook->ChangeSelection(kCommandPage);
      m_action->SetSelection(BuiltinCommandIndex(item.ActionId));
      m_label1->Enable();
      m_resetCaptions->Enable();
      m_label2->Enable(item.Command && item.Command->Kind == BuiltinCommandKind::TwoState);
      break;
    case kItemSeparator:
      m_typeBook->ChangeSelection(kSeparatorPage);
      m_label1->Disable();
      m_label2->Disable();
      m_resetCaptions->Disable();
      break;
    case kItemSubmenu:
      m_typeBook->ChangeSelection(kSubmenuPage);
      m_label1->Enable();
      m_label2->Disable();
      m_resetCaptions->Disable();
      break;
    default:
      m_typeBook->ChangeSelection(kMacroPage);
      m_macro->ChangeValue(ToWx(item.Macro));
      m_label1->Enable();
      m_label2->Disable();
      m_resetCaptions->Disable();
      break;
  }
}

std::u16string TEditMenuDlg::UniqueName(const std::u16string& text) const {
  if (text.empty()) return config_.MakeNewToolbarName();
  std::u16string name = text;
  std::replace(name.begin(), name.end(), u'/', u'-');
  const auto taken = [&](const std::u16string& candidate) {
    return std::any_of(config_.Definitions().begin(), config_.Definitions().end(), [&](const TMenuDefinition& other) {
      return &other != &definition_ && other.DefnName == candidate;
    });
  };
  std::u16string candidate = name;
  for (int counter = 2; taken(candidate); ++counter)
    candidate = name + u" (" + Latin1ToUtf16(std::to_string(counter)) + u")";
  return candidate;
}

void TEditMenuDlg::OnSelChanged(wxTreeEvent& event) {
  ShowNode(event.GetItem());
  const TTreeNodeData* data = Data(event.GetItem());
  m_delete->Enable(data && data->IsItem);
}

void TEditMenuDlg::OnCaptionChanged(wxCommandEvent&) {
  const wxTreeItemId node = m_tree->GetSelection();
  TTreeNodeData* data = Data(node);
  if (!data) return;
  if (data->IsItem) {
    data->Item.Label1 = FromWx(m_label1->GetValue());
    data->Item.Label2 = FromWx(m_label2->GetValue());
    RefreshCaption(node);
  } else if (data->UserDefined) {
    data->Name = UniqueName(FromWx(m_label1->GetValue()));
    RootCaption(node);
  }
}

void TEditMenuDlg::OnResetCaptions(wxCommandEvent&) {
  const TTreeNodeData* data = Data(m_tree->GetSelection());
  if (!data || !data->IsItem || data->Item.ItemType != kItemCommand || !data->Item.Command) return;
  const BuiltinCommand& command = *data->Item.Command;
  m_label1->SetValue(ToWx(command.Label));
  m_label2->SetValue(ToWx(command.Label2));
}

void TEditMenuDlg::OnTypeChanging(wxBookCtrlEvent& event) {
  const wxTreeItemId node = m_tree->GetSelection();
  TTreeNodeData* data = Data(node);
  if (!data || !data->IsItem) return;
  const int32_t type = PageType(event.GetSelection());
  if (definition_.DefnType == kDefnMenuBar && type != kItemSubmenu && IsTopLevel(node)) {
    RefuseWith(Translate("menucfgdlgs_cpp_383", "Top level items in a menu must be of type 'sub-menu'"));
    event.Veto();
    return;
  }
  if (definition_.DefnType == kDefnToolbar && type == kItemSubmenu) {
    RefuseWith(Translate("menucfgdlgs_cpp_389", "Toolbars cannot have sub-menus"));
    event.Veto();
    return;
  }
  if (data->Item.ItemType == kItemSubmenu && m_tree->GetChildrenCount(node, false) > 0 && type != kItemSubmenu) {
    RefuseWith(Translate("menucfgdlgs_cpp_397", "Cannot change a sub-menu with children"));
    event.Veto();
    return;
  }
  data->Item.ItemType = type;
  if (type == kItemCommand)
    if (const BuiltinCommand* command = FindBuiltinCommand(data->Item.ActionId)) TakeCommandTexts(data->Item, *command);
  ShowNode(node);
  RefreshCaption(node);
  m_tree->SetItemHasChildren(node, type == kItemSubmenu);
}

void TEditMenuDlg::OnActionSelected(wxCommandEvent&) {
  const wxTreeItemId node = m_tree->GetSelection();
  TTreeNodeData* data = Data(node);
  if (!data) return;
  data->Item.Command = BuiltinCommandAt(m_action->GetSelection());
  if (const BuiltinCommand* command = data->Item.Command) {
    data->Item.ActionId = command->Id;
    TakeCommandTexts(data->Item, *command);
  }
  ShowNode(node);
  RefreshCaption(node);
}

void TEditMenuDlg::OnMacroChanged(wxCommandEvent&) {
  TTreeNodeData* data = Data(m_tree->GetSelection());
  if (data && data->IsItem) data->Item.Macro = FromWx(m_macro->GetValue());
}

void TEditMenuDlg::OnMacroAssist(wxCommandEvent&) {
  auto* frame = dynamic_cast<TMainFrame*>(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
  TSessionPanel* panel = frame ? frame->ActivePanel() : nullptr;
  wxQuillonAppCtrl* control = panel ? panel->Control() : nullptr;
  if (!control) return;
  std::u16string macro = FromWx(m_macro->GetValue());
  if (control->RunMacroAssist(macro) == 0) m_macro->SetValue(ToWx(macro));
}

// ---- inserting and deleting -----------------------------------------------------

void TEditMenuDlg::OnInsert(wxCommandEvent&) {
  const bool wasShown = popupShown_;
  popupShown_ = !popupShown_;
  if (wasShown) return;
  const wxRect button = m_insert->GetRect();
  PopupMenu(&insertMenu_, button.x, button.y + button.height - 1);
}

void TEditMenuDlg::OnInsertBefore(wxCommandEvent&) {
  popupShown_ = false;
  InsertItem(InsertWhere::Before);
}

void TEditMenuDlg::OnInsertAfter(wxCommandEvent&) {
  popupShown_ = false;
  InsertItem(InsertWhere::After);
}

void TEditMenuDlg::OnInsertChild(wxCommandEvent&) {
  popupShown_ = false;
  InsertItem(InsertWhere::Child);
}

void TEditMenuDlg::OnUpdateInsertBeside(wxUpdateUIEvent& event) {
  const TTreeNodeData* data = Data(m_tree->GetSelection());
  event.Enable(data && data->IsItem);
}

void TEditMenuDlg::OnUpdateInsertChild(wxUpdateUIEvent& event) {
  const TTreeNodeData* data = Data(m_tree->GetSelection());
  event.Enable(data && (!data->IsItem || data->Item.ItemType == kItemSubmenu));
}

size_t TEditMenuDlg::IndexOf(const wxTreeItemId& node) const {
  size_t index = 0;
  for (wxTreeItemId sibling = m_tree->GetPrevSibling(node); sibling.IsOk(); sibling = m_tree->GetPrevSibling(sibling))
    ++index;
  return index;
}

void TEditMenuDlg::InsertItem(InsertWhere where) {
  const wxTreeItemId current = m_tree->GetSelection();
  const TTreeNodeData* data = Data(current);
  if (!data) return;
  TMenuItem item;
  wxTreeItemId inserted;
  if (data->IsItem) {
    const bool submenu = definition_.DefnType == kDefnMenuBar && where != InsertWhere::Child && IsTopLevel(current);
    item.ItemType = submenu ? kItemSubmenu : kItemCommand;
    item.Label1 = submenu ? Translate("menucfgdlgs_cpp_664", "New submenu") : Translate("menucfgdlgs_cpp_664a", "New item");
    item.ActionId = -1;
    const wxTreeItemId parent = m_tree->GetItemParent(current);
    switch (where) {
      case InsertWhere::Before:
        inserted = m_tree->InsertItem(parent, IndexOf(current), ToWx(item.Label1), -1, -1, new TTreeNodeData(item));
        break;
      case InsertWhere::After:
        inserted = m_tree->InsertItem(parent, current, ToWx(item.Label1), -1, -1, new TTreeNodeData(item));
        break;
      case InsertWhere::Child:
        if (data->Item.ItemType != kItemSubmenu) return;
        inserted = m_tree->AppendItem(current, ToWx(item.Label1), -1, -1, new TTreeNodeData(item));
        break;
    }
  } else {
    const bool submenu = definition_.DefnType == kDefnMenuBar;
    item.ItemType = submenu ? kItemSubmenu : kItemCommand;
    item.Label1 = submenu ? Translate("menucfgdlgs_cpp_664", "New submenu") : Translate("menucfgdlgs_cpp_664a", "New item");
    item.ActionId = 0;
    inserted = m_tree->AppendItem(current, ToWx(item.GetPlainLabel()), -1, -1, new TTreeNodeData(item));
    if (submenu) m_tree->SetItemHasChildren(inserted, true);
  }
  if (inserted.IsOk()) m_tree->SelectItem(inserted);
}

void TEditMenuDlg::OnDelete(wxCommandEvent&) {
  const wxTreeItemId node = m_tree->GetSelection();
  const TTreeNodeData* data = Data(node);
  if (!data || !data->IsItem) return;
  const std::u16string message =
      data->Item.ItemType == kItemSubmenu
          ? Translate("menucfgdlgs_cpp_504", "Delete sub-menu '%s' and all items within it?")
          : Translate("menucfgdlgs_cpp_506", "Delete item '%s'?");
  if (wxQuillonMessageBox(FillIn(message, u"%s", data->Item.GetPlainLabel()), kAppName,
                          wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK)
    return;
  wxTreeItemId next = m_tree->GetNextSibling(node);
  if (!next.IsOk()) next = m_tree->GetPrevSibling(node);
  if (!next.IsOk()) next = m_tree->GetItemParent(node);
  m_tree->Delete(node);
  m_tree->SelectItem(next);
}

void TEditMenuDlg::OnExpandAll(wxCommandEvent&) { m_tree->ExpandAll(); }

void TEditMenuDlg::OnCollapseAll(wxCommandEvent&) {
  m_tree->CollapseAll();
  m_tree->Expand(m_tree->GetRootItem());
}

// ---- drag and drop --------------------------------------------------------------

void TEditMenuDlg::OnBeginDrag(wxTreeEvent& event) {
  if (event.GetItem() == m_tree->GetRootItem()) return;
  dragged_ = event.GetItem();
  dragging_ = true;
  event.Allow();
}

void TEditMenuDlg::OnEndDrag(wxTreeEvent& event) {
  if (!dragging_) return;
  dragging_ = false;
  MoveItem(dragged_, event.GetItem());
}

bool TEditMenuDlg::IsWithin(const wxTreeItemId& node, const wxTreeItemId& ancestor) const {
  for (wxTreeItemId at = node; at.IsOk(); at = m_tree->GetItemParent(at))
    if (at == ancestor) return true;
  return false;
}

wxTreeItemId TEditMenuDlg::CopySubtree(const wxTreeItemId& node, const wxTreeItemId& parent, size_t position) {
  TTreeNodeData* data = Data(node);
  m_tree->SetItemData(node, nullptr);
  const wxTreeItemId copy = m_tree->InsertItem(parent, position, ToWx(NodeCaption(*data)), -1, -1, data);
  std::vector<wxTreeItemId> children;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_tree->GetFirstChild(node, cookie); child.IsOk(); child = m_tree->GetNextChild(node, cookie))
    children.push_back(child);
  for (size_t i = 0; i < children.size(); ++i) CopySubtree(children[i], copy, i);
  if (data->Item.ItemType == kItemSubmenu) m_tree->SetItemHasChildren(copy, true);
  return copy;
}

void TEditMenuDlg::MoveItem(const wxTreeItemId& dragged, const wxTreeItemId& target) {
  const TTreeNodeData* draggedData = Data(dragged);
  const TTreeNodeData* targetData = Data(target);
  if (!draggedData || !targetData || dragged == target) return;
  // The root, and a node within the dragged submenu, have no place before
  // them for it.
  if (!targetData->IsItem || IsWithin(target, dragged)) {
    wxQuillonMessageBox(Translate("menucfgdlgs_cpp_565", "Cannot move here"), kAppName, wxOK, this);
    return;
  }
  if (definition_.DefnType == kDefnMenuBar && draggedData->Item.ItemType != kItemSubmenu && IsTopLevel(target)) {
    RefuseWith(Translate("menucfgdlgs_cpp_575", "Top level items in a menu must be of type 'sub-menu'"));
    return;
  }
  const wxTreeItemId moved = CopySubtree(dragged, m_tree->GetItemParent(target), IndexOf(target));
  m_tree->Delete(dragged);
  m_tree->SelectItem(moved);
}

// ---- OK -------------------------------------------------------------------------

void TEditMenuDlg::CollectItems(const wxTreeItemId& parent, std::vector<TMenuItem>& items) {
  items.clear();
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
       child = m_tree->GetNextChild(parent, cookie)) {
    const TTreeNodeData* data = Data(child);
    if (!data) continue;
    items.push_back(data->Item);
    if (data->Item.ItemType == kItemSubmenu) CollectItems(child, items.back().Children);
  }
}

void TEditMenuDlg::ApplyChanges() {
  const wxTreeItemId root = m_tree->GetRootItem();
  definition_.DefnName = Data(root)->Name;
  CollectItems(root, definition_.Items);
}

void TEditMenuDlg::OnOK(wxCommandEvent&) {
  ApplyChanges();
  EndModal(wxID_OK);
}

}  // namespace ql::desktop
