/*
 * Fills the property tree of the default form and draws its values. Each node inserted gets a
 * record in the form, and the node's item data is that record's index, so drawing and selection
 * find their element without searching. The root goes in first; elements follow in the order of
 * the given data values, with group nodes created when an element first needs them. Values are
 * part of the node text, and custom drawing then paints them over in another colour.
 */
#include "cfgrunner/propertytree.h"

#include <cstring>

#include "cfgrunner/configrunner.h"
#include "cfgrunner/defaultform.h"
#include "cfgrunner/elementvalues.h"
#include "cfgrunner/selectmodule.h"
#include "cfgrunner/texts.h"
#include "platform/gdi.h"

namespace ql::cfg {
namespace {

// The root's text when the description names no current module.
struct RootTextRow {
  std::u16string_view moduleType;
  const std::u16string& (*text)();
};
constexpr RootTextRow kRootTexts[] = {
    {u"Emul", &TextNoCurrentEmulation},
    {u"Comms", &TextNoCurrentComms},
    {u"FXfer", &TextNoCurrentFileTransfer},
};

constexpr COLORREF kValueColour = RGB(0, 0, 255);

std::u16string RootText(const TConfigRunner& runner) {
  // A current module's description wins over the text for the module type; a type not in the table
  // gets the general text.
  if (const TModuleListEntry* current = CurrentModuleOf(runner)) return current->Description;
  for (const RootTextRow& row : kRootTexts)
    if (runner.ModuleType == row.moduleType) return row.text();
  return TextGeneral();
}

const TConfigGroup* FindGroup(const TConfigRunner& runner, std::u16string_view name) {
  for (const TConfigGroup& group : runner.Groups)
    if (group.Name == name) return &group;
  return nullptr;
}

HWND Tree(HWND dialog) { return GetDlgItem(dialog, kIdPropertyTree); }

// Inserts a node last under the parent, its item data the index of the
// record appended for it.
HTREEITEM InsertNode(HWND dialog, TConfigForm& form, HTREEITEM parent, const std::u16string& text, UINT state,
                     TreeItemRecord record) {
  // The item data is the record count before the append, so the first node gets 0 and its record
  // lands at index 0. Inserting a node or appending a record elsewhere would break this match.
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | (state ? TVIF_STATE : 0);
  // The tree view copies the text during the insert and does not write to it, which is why the
  // cast is harmless and the string may be a temporary.
  insert.item.pszText = const_cast<LPWSTR>(text.c_str());
  insert.item.state = state;
  insert.item.stateMask = state;
  insert.item.lParam = static_cast<LPARAM>(form.TreeItems.size());
  record.Node =
      reinterpret_cast<HTREEITEM>(SendMessageW(Tree(dialog), TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  form.TreeItems.push_back(std::move(record));
  return form.TreeItems.back().Node;
}

// The node the next element goes under, and the group it was chosen for.
struct Placement {
  HTREEITEM parent;
  std::u16string group;
};

void PlaceElementGroup(HWND dialog, TConfigForm& form, const TConfigElement& element, Placement& last) {
  // Neighbours with the same group reuse the node found for the first of them.
  if (element.Group == last.group) return;
  if (element.Group.empty()) {
    // The first record is the root's, so an element without a group goes directly under the root.
    last = {form.TreeItems.front().Node, {}};
    return;
  }
  const TConfigGroup* group = FindGroup(*form.Runner, element.Group);
  // An undeclared or hidden group keeps the element beside the one before.
  if (!group || group->Hidden) return;
  last = {GetGroupTreeItem(dialog, form, element.Group), element.Group};
}

}  // namespace

std::u16string ElementCaption(const TConfigElement& element) {
  return element.Description.empty() ? element.Name : element.Description;
}

std::u16string ElementNodeText(const TConfigElement& element) {
  return ElementCaption(element) + u" " + FormatElementValue(element);
}

void FillPropertyTree(HWND dialog, TConfigForm& form) {
  TConfigRunner& runner = *form.Runner;
  const HTREEITEM root = InsertNode(dialog, form, TVI_ROOT, RootText(runner), 0, {});
  // Starts at the root with an empty group, so leading elements without a group need no lookup.
  Placement last{root, {}};
  for (const TDataValue& value : runner.DataValues) {
    TConfigElement* element = runner.FindElement(value.Name);
    // Values that no element describes, and hidden elements, get no node.
    if (!element || element->Hidden) continue;
    PlaceElementGroup(dialog, form, *element, last);
    element->TreeItem = InsertNode(dialog, form, last.parent, ElementNodeText(*element), 0,
                                   {element->Name, nullptr, element, kTreeItemElement});
  }
  // Comes last because a node without children cannot be expanded.
  SendMessageW(Tree(dialog), TVM_EXPAND, TVE_EXPAND | TVE_EXPANDPARTIAL, reinterpret_cast<LPARAM>(root));
}

HTREEITEM GetGroupTreeItem(HWND dialog, TConfigForm& form, std::u16string_view path) {
  // Element records are passed over, since an element may bear the same name as a group. The empty
  // path is answered by the root's record, which ends the recursion below; the root must therefore
  // exist before the first call.
  for (const TreeItemRecord& record : form.TreeItems)
    if (record.Kind != kTreeItemElement && record.Name == path) return record.Node;
  // Missing parents are created first. For A.B.C the parent path is A.B and the leaf C; A.B then
  // asks for A, and A for the empty path, the root.
  const size_t dot = path.rfind(u'.');
  const std::u16string_view parentPath = dot == std::u16string_view::npos ? std::u16string_view() : path.substr(0, dot);
  const std::u16string_view leaf = dot == std::u16string_view::npos ? path : path.substr(dot + 1);
  const HTREEITEM parent = GetGroupTreeItem(dialog, form, parentPath);
  const std::u16string key = form.Runner->HelpFile + u"." + std::u16string(path);
  // A group on the way may be undeclared; it still gets a node, but a collapsed one.
  const TConfigGroup* group = FindGroup(*form.Runner, path);
  return InsertNode(dialog, form, parent, Translate(key, leaf), group && group->Expanded ? TVIS_EXPANDED : 0,
                    {std::u16string(path), nullptr, nullptr, kTreeItemGroup});
}

LRESULT DrawTreeValue(HWND dialog, const TConfigForm& form, const NMTVCUSTOMDRAW& draw) {
  const DWORD stage = draw.nmcd.dwDrawStage;
  // Custom drawing is asked for in steps: the answer here requests a call for each item, and the
  // next one a call after that item is painted. Without both, the value stage below is not
  // reached.
  if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  if (stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYPOSTPAINT;
  if (stage != CDDS_ITEMPOSTPAINT) return CDRF_DODEFAULT;
  const TreeItemRecord* record = TreeRecordAt(form, draw.nmcd.lItemlParam);
  if (!record || record->Kind != kTreeItemElement || !record->Element) return CDRF_DODEFAULT;
  RECT area{};
  const HTREEITEM node = record->Node;
  static_assert(sizeof area >= sizeof node);
  // TVM_GETITEMRECT expects the node handle in the first bytes of the rectangle it fills. Copying
  // the bytes avoids writing a handle through a pointer to another type. TRUE asks for the text's
  // rectangle alone, and the call fails for a node that is not visible.
  std::memcpy(&area, &node, sizeof node);
  if (!SendMessageW(Tree(dialog), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&area))) return CDRF_DODEFAULT;
  // The tree draws the node's text from the left of its text rectangle,
  // centred in its height, as the toolkit lays text out; this context
  // measures a little differently, so the caption's end is found by its
  // share of the whole text. The value's place, from the middle of the
  // blank after the caption, is painted over in blue on the background.
  const HDC dc = draw.nmcd.hdc;
  const std::u16string caption = ElementCaption(*record->Element);
  const std::u16string value = FormatElementValue(*record->Element);
  const std::u16string whole = caption + u" " + value;
  SIZE captionSize{}, blankSize{}, wholeSize{};
  GetTextExtentPointW(dc, caption.c_str(), static_cast<int>(caption.size()), &captionSize);
  GetTextExtentPointW(dc, u" ", 1, &blankSize);
  GetTextExtentPointW(dc, whole.c_str(), static_cast<int>(whole.size()), &wholeSize);
  // Guards the division below.
  if (wholeSize.cx <= 0) return CDRF_DODEFAULT;
  // Scales a measured width to the real text rectangle. With the rectangle from 20 to 220, a whole
  // text measured as 100 and a caption as 60, the caption ends at 20 + 200 * 60 / 100 = 140. The
  // product is taken in 64 bits so that it cannot overflow.
  const auto at = [&](LONG measured) {
    return area.left + static_cast<LONG>(static_cast<int64_t>(area.right - area.left) * measured / wholeSize.cx);
  };
  RECT place{at(captionSize.cx + blankSize.cx / 2), area.top, area.right, area.bottom};
  const int top = area.top + (area.bottom - area.top - wholeSize.cy) / 2;
  const COLORREF text = SetTextColor(dc, kValueColour);
  const COLORREF back = SetBkColor(dc, draw.clrTextBk);
  // ETO_OPAQUE fills the place with the background first, which hides the value the tree has
  // drawn; ETO_CLIPPED keeps a long value inside the rectangle.
  ExtTextOutW(dc, at(captionSize.cx + blankSize.cx), top, ETO_OPAQUE | ETO_CLIPPED, &place, value.c_str(),
              static_cast<UINT>(value.size()), nullptr);
  // The context belongs to the tree, so its colours are put back before it goes on drawing.
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  return CDRF_DODEFAULT;
}

bool SelectTreeItemByName(HWND dialog, const TConfigForm& form, std::u16string_view name) {
  for (const TreeItemRecord& record : form.TreeItems) {
    // The first record with the name wins, whether group or element. An empty name would match the
    // root.
    if (record.Name != name) continue;
    return SendMessageW(Tree(dialog), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(record.Node)) != 0;
  }
  return false;
}

const TreeItemRecord* TreeRecordAt(const TConfigForm& form, LPARAM itemData) {
  // Item data comes back from the control as a plain number, so it is checked before use. The
  // pointer returned holds until the records are next changed.
  if (itemData < 0 || static_cast<size_t>(itemData) >= form.TreeItems.size()) return nullptr;
  return &form.TreeItems[static_cast<size_t>(itemData)];
}

}  // namespace ql::cfg
