// The item editor: one menu or toolbar definition as a tree, its root the
// definition and below it one node per item, a submenu's items below its
// node. The user inserts, deletes and moves items (by dragging: a node
// goes before the node it is dropped on), sets an item's type, captions,
// command or macro text, and may rename a toolbar the user added. The
// tree holds working copies; the definition changes only on OK, then its
// name and whole item list at once.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/menu.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "desktop/dialogs/basedialog.h"
#include "desktop/menuconfig.h"

namespace ql::desktop {

inline constexpr wxWindowID kEditMenuDialogId = 1136;
inline constexpr wxWindowID kItemTreeId = 1137;
inline constexpr wxWindowID kInsertButtonId = 1138;
inline constexpr wxWindowID kDeleteItemButtonId = 1134;
inline constexpr wxWindowID kExpandAllButtonId = 1139;
inline constexpr wxWindowID kCollapseAllButtonId = 1140;
inline constexpr wxWindowID kCaptionsLabelId = 1141;
inline constexpr wxWindowID kLabel1BoxId = 1142;
inline constexpr wxWindowID kResetCaptionsButtonId = 1143;
inline constexpr wxWindowID kLabel2BoxId = 1144;
inline constexpr wxWindowID kItemTypeBookId = 1145;
inline constexpr wxWindowID kActionChoiceId = 1149;
inline constexpr wxWindowID kMacroBoxId = 1151;
inline constexpr wxWindowID kMacroAssistButtonId = 1152;
// The Insert popup's entries.
inline constexpr int kInsertBeforeId = 2000;
inline constexpr int kInsertAfterId = 2001;
inline constexpr int kInsertChildId = 2002;
// The type book's pages.
inline constexpr int kSubmenuPage = 0;
inline constexpr int kSeparatorPage = 1;
inline constexpr int kCommandPage = 2;
inline constexpr int kMacroPage = 3;

// The working copy behind one node: the root stands for the definition
// (its type, name as edited and whether the user added it), every other
// node for one item without its children.
class TTreeNodeData : public wxTreeItemData {
 public:
  explicit TTreeNodeData(const TMenuItem& item);
  explicit TTreeNodeData(const TMenuDefinition& definition);
  ~TTreeNodeData() override = default;

  int32_t IsItem;
  TMenuItem Item;
  int32_t Type;
  std::u16string Name;
  bool UserDefined;
};

class fbcEditMenuToolbarDlg : public TBaseDialog {
 public:
  explicit fbcEditMenuToolbarDlg(wxWindow* parent, wxWindowID id = kEditMenuDialogId,
                                 const wxString& title = wxString::FromUTF8("Edit Menu/Toolbar"),
                                 const wxSize& size = wxSize(682, 469), long style = wxDEFAULT_DIALOG_STYLE);

 protected:
  wxTreeCtrl* m_tree;
  wxButton* m_insert;
  wxButton* m_delete;
  wxButton* m_expandAll;
  wxButton* m_collapseAll;
  wxStaticText* m_captionsLabel;
  wxStaticText* m_captionLabel;
  wxTextCtrl* m_label1;
  wxButton* m_resetCaptions;
  wxTextCtrl* m_label2;
  wxStaticText* m_typeLabel;
  wxChoicebook* m_typeBook;
  wxPanel* m_submenuPage;
  wxPanel* m_separatorPage;
  wxPanel* m_commandPage;
  wxStaticText* m_actionLabel;
  wxChoice* m_action;
  wxPanel* m_macroPage;
  wxStaticText* m_macroLabel;
  wxTextCtrl* m_macro;
  wxButton* m_macroAssist;
  wxStaticLine* m_line;
  wxButton* m_ok;
  wxButton* m_cancel;
  wxButton* m_help;
};

enum class InsertWhere { Before, After, Child };

class TEditMenuDlg : public fbcEditMenuToolbarDlg {
 public:
  // The definition is one of the configuration's, which names the other
  // definitions a toolbar's new name must differ from.
  TEditMenuDlg(wxWindow* parent, TMenuConfig& config, TMenuDefinition& definition);
  ~TEditMenuDlg() override;

  void FillTree();
  void AddItems(const wxTreeItemId& parent, const std::vector<TMenuItem>& items);
  static std::u16string NodeCaption(const TTreeNodeData& data);
  // The boxes, the book and the buttons for a node (or none), without
  // raising their change events.
  void ShowNode(const wxTreeItemId& node);
  // The text as a toolbar's name no other definition has: "%s (%d)" from 2
  // while taken; a new toolbar's name for an empty text. A "/" is stored
  // as "-": the menu file would read it as nested groups.
  std::u16string UniqueName(const std::u16string& text) const;
  void InsertItem(InsertWhere where);
  // Moves the dragged node with its subtree before the target, or refuses.
  void MoveItem(const wxTreeItemId& dragged, const wxTreeItemId& target);
  // The definition's name and items from the tree.
  void ApplyChanges();
  void CollectItems(const wxTreeItemId& parent, std::vector<TMenuItem>& items);
  bool IsTopLevel(const wxTreeItemId& node) const;

  wxTreeCtrl* Tree() const { return m_tree; }
  wxMenu& InsertMenu() { return insertMenu_; }
  bool PopupShown() const { return popupShown_; }
  TTreeNodeData* Data(const wxTreeItemId& node) const;

 private:
  void OnSelChanged(wxTreeEvent& event);
  void OnBeginDrag(wxTreeEvent& event);
  void OnEndDrag(wxTreeEvent& event);
  void OnInsert(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnExpandAll(wxCommandEvent& event);
  void OnCollapseAll(wxCommandEvent& event);
  void OnCaptionChanged(wxCommandEvent& event);
  void OnResetCaptions(wxCommandEvent& event);
  void OnTypeChanging(wxBookCtrlEvent& event);
  void OnActionSelected(wxCommandEvent& event);
  void OnMacroChanged(wxCommandEvent& event);
  void OnMacroAssist(wxCommandEvent& event);
  void OnInsertBefore(wxCommandEvent& event);
  void OnInsertAfter(wxCommandEvent& event);
  void OnInsertChild(wxCommandEvent& event);
  void OnUpdateInsertBeside(wxUpdateUIEvent& event);
  void OnUpdateInsertChild(wxUpdateUIEvent& event);
  void OnOK(wxCommandEvent& event);

  void RefreshCaption(const wxTreeItemId& node);
  void RootCaption(const wxTreeItemId& root);
  // The node and its subtree copied before the position under the parent,
  // the data moved into the copies.
  wxTreeItemId CopySubtree(const wxTreeItemId& node, const wxTreeItemId& parent, size_t position);
  bool IsWithin(const wxTreeItemId& node, const wxTreeItemId& ancestor) const;
  size_t IndexOf(const wxTreeItemId& node) const;

  TMenuConfig& config_;
  TMenuDefinition& definition_;
  wxTreeItemId dragged_;
  bool dragging_ = false;
  wxMenu insertMenu_;
  bool popupShown_ = false;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace ql::desktop
