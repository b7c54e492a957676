// The default form's tree of settings: a root named after the module, a
// node for each group path (nested at its dots) and one for each element
// that the description's data lists, whose value part is drawn in blue.
#pragma once

#include <string>
#include <string_view>

#include "cfgrunner/configform.h"
#include "platform/dialogs.h"

namespace ql::cfg {

// Fills the tree of the form's dialog: the root, then the elements of the
// runner's data values in order under their groups (hidden elements left
// out; an element of a hidden or undeclared group beside the element
// before it), each node's item data the index of its record.
void FillPropertyTree(HWND dialog, TConfigForm& form);
// The node of a group path, made with the nodes above it when missing;
// the empty path is the root.
HTREEITEM GetGroupTreeItem(HWND dialog, TConfigForm& form, std::u16string_view path);
// The text of an element's node: its caption, a blank and its value text.
std::u16string ElementNodeText(const TConfigElement& element);
// The element's caption: its description, or its name when it has none.
std::u16string ElementCaption(const TConfigElement& element);
// NM_CUSTOMDRAW of the tree: asks for each item's end, and then draws an
// element node's value part in blue. Answers the draw result.
LRESULT DrawTreeValue(HWND dialog, const TConfigForm& form, const NMTVCUSTOMDRAW& draw);
// Selects the node of the record of exactly that name; false when there
// is none or the tree kept its selection.
bool SelectTreeItemByName(HWND dialog, const TConfigForm& form, std::u16string_view name);
// The record a node's item data names, or null.
const TreeItemRecord* TreeRecordAt(const TConfigForm& form, LPARAM itemData);

}  // namespace ql::cfg
