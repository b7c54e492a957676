// The standard control classes of dialogs: their names, styles, messages,
// notifications and records. A dialog template or CreateWindowExW names a
// class (compared without regard to case); the GUI backend makes the
// toolkit's control for it (platform/dialogs.h).
//
// A control tells its parent what the user did: buttons, edits, static
// texts, list boxes and combo boxes with WM_COMMAND (its id in the low
// word of wParam, the notification code in the high word, its window in
// lParam); scroll bars and track bars with WM_HSCROLL or WM_VSCROLL (the
// code in the low word, the thumb's position in the high word, the
// control in lParam); the tree with WM_NOTIFY (its id in wParam, an NMHDR
// record in lParam; the parent's answer is the message's result, from a
// dialog its DWLP_MSGRESULT). Owner-drawn buttons and list boxes ask the
// parent to draw their items with WM_DRAWITEM. Changes a program makes
// with messages are not notified, with the exceptions each class names.
#pragma once

#include "platform/dialogs.h"

namespace ql {
inline constexpr char16_t kButtonClass[] = u"Button";
inline constexpr char16_t kEditClass[] = u"Edit";
inline constexpr char16_t kStaticClass[] = u"Static";
inline constexpr char16_t kListBoxClass[] = u"ListBox";
inline constexpr char16_t kScrollBarClass[] = u"ScrollBar";
inline constexpr char16_t kComboBoxClass[] = u"ComboBox";
inline constexpr char16_t kTreeViewClass[] = u"SysTreeView32";
inline constexpr char16_t kTrackBarClass[] = u"msctls_trackbar32";
// The ordinals a template may name the first six by.
inline constexpr WORD kButtonOrdinal = 0x0080;
inline constexpr WORD kEditOrdinal = 0x0081;
inline constexpr WORD kStaticOrdinal = 0x0082;
inline constexpr WORD kListBoxOrdinal = 0x0083;
inline constexpr WORD kScrollBarOrdinal = 0x0084;
inline constexpr WORD kComboBoxOrdinal = 0x0085;
}  // namespace ql

// What a control answers WM_GETDLGCODE with: the keys it keeps from the
// dialog's navigation, and what kind of control it is.
inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// ---- "Button" ----------------------------------------------------------------------
// Push buttons tell BN_CLICKED; check boxes and radio buttons tell it
// after a click (the automatic kinds have changed their state by then, a
// radio button clearing the others of its WS_GROUP group); an owner-drawn
// button asks its parent to draw it (ODT_BUTTON). BM_CLICK clicks as the
// user does.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
inline constexpr DWORD BS_TYPEMASK = 0x000F;
// The text left of the box.
inline constexpr DWORD BS_LEFTTEXT = 0x0020;
// A check box or radio button that looks like a push button.
inline constexpr DWORD BS_PUSHLIKE = 0x1000;
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0;
inline constexpr WPARAM BST_CHECKED = 1;
inline constexpr WORD BN_CLICKED = 0;

// ---- "Edit" ------------------------------------------------------------------------
// A single-line field. EN_CHANGE follows every change of its text, also
// through WM_SETTEXT; EN_SETFOCUS and EN_KILLFOCUS its focus. The modified
// flag is set by the user's edits and cleared by WM_SETTEXT and
// EM_SETMODIFY FALSE. ES_NUMBER takes typed digits only, ES_UPPERCASE and
// ES_LOWERCASE change the case of typed letters.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_NUMBER = 0x2000;
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
// At most wParam characters (0: no limit of its own).
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
// The character shown for each one typed (0: the text itself).
inline constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;

// ---- "Static" ----------------------------------------------------------------------
// A text label; "&" marks its mnemonic unless SS_NOPREFIX.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_TYPEMASK = 0x001F;
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_SUNKEN = 0x1000;

// ---- "ListBox" ---------------------------------------------------------------------
// A list of texts, each with a value of the caller's. With LBS_NOTIFY the
// user's choice is told: LBN_SELCHANGE, LBN_DBLCLK. LBS_SORT keeps the texts
// in order (without regard to case); LBS_USETABSTOPS draws each Tab to the
// next tab stop (every 32 dialog units, or those of LB_SETTABSTOPS); an
// owner-drawn list (LBS_OWNERDRAWFIXED) asks for its height once
// (WM_MEASUREITEM) and has each item drawn (ODT_LISTBOX).
inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_SORT = 0x0002;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_USETABSTOPS = 0x0080;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr UINT LB_ADDSTRING = 0x0180;
inline constexpr UINT LB_INSERTSTRING = 0x0181;
inline constexpr UINT LB_DELETESTRING = 0x0182;
inline constexpr UINT LB_RESETCONTENT = 0x0184;
inline constexpr UINT LB_SETCURSEL = 0x0186;
inline constexpr UINT LB_GETCURSEL = 0x0188;
inline constexpr UINT LB_GETTEXT = 0x0189;
inline constexpr UINT LB_GETTEXTLEN = 0x018A;
inline constexpr UINT LB_GETCOUNT = 0x018B;
inline constexpr UINT LB_SELECTSTRING = 0x018C;
inline constexpr UINT LB_GETTOPINDEX = 0x018E;
inline constexpr UINT LB_FINDSTRING = 0x018F;
inline constexpr UINT LB_SETTABSTOPS = 0x0192;
inline constexpr UINT LB_SETTOPINDEX = 0x0197;
inline constexpr UINT LB_GETITEMDATA = 0x0199;
inline constexpr UINT LB_SETITEMDATA = 0x019A;
inline constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
inline constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
inline constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
inline constexpr LRESULT LB_OKAY = 0;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr WORD LBN_SELCHANGE = 1;
inline constexpr WORD LBN_DBLCLK = 2;
inline constexpr WORD LBN_SETFOCUS = 4;
inline constexpr WORD LBN_KILLFOCUS = 5;

// ---- "ComboBox" --------------------------------------------------------------------
// A drop-down list (CBS_DROPDOWNLIST), or a field with a list
// (CBS_DROPDOWN). The user's choice tells CBN_SELCHANGE, typing in the
// field CBN_EDITCHANGE. CB_FINDSTRING and CB_SELECTSTRING look for the
// first item that begins with the text (without regard to case), from the
// item after the one in wParam (-1: from the first) round to it.
inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;

// ---- "ScrollBar" -------------------------------------------------------------------
// A bar of its own. The user's scrolling is told to the parent with the
// SB_* codes (SB_ENDSCROLL after each); the thumb moves only where the
// parent sets it (SBM_SETPOS, SetScrollInfo with SB_CTL), except while it
// is dragged.
inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;
inline constexpr UINT SBM_SETPOS = 0x00E0;
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;
inline constexpr UINT SBM_GETRANGE = 0x00E3;
inline constexpr UINT SBM_SETSCROLLINFO = 0x00E9;
inline constexpr UINT SBM_GETSCROLLINFO = 0x00EA;

// ---- "SysTreeView32" ---------------------------------------------------------------
// A tree of items. A change of the selection, the user's or TVM_SELECTITEM's,
// is asked first (TVN_SELCHANGINGW: an answer of TRUE keeps the old one) and
// told after (TVN_SELCHANGEDW). Each paint is offered to the parent stage by
// stage (NM_CUSTOMDRAW): CDDS_PREPAINT; with CDRF_NOTIFYITEMDRAW,
// CDDS_ITEMPREPAINT for each item shown; CDDS_ITEMPOSTPAINT, once the item
// is drawn, for each item whose answer held CDRF_NOTIFYPOSTPAINT; and
// CDDS_POSTPAINT when the first answer held it. The record's context draws
// on the tree with its font.
struct HTREEITEM__;
typedef HTREEITEM__* HTREEITEM;
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(-0x0FFFE)))

inline constexpr DWORD TVS_HASBUTTONS = 0x0001;
inline constexpr DWORD TVS_HASLINES = 0x0002;
inline constexpr DWORD TVS_LINESATROOT = 0x0004;
inline constexpr DWORD TVS_SHOWSELALWAYS = 0x0020;
inline constexpr UINT TVM_DELETEITEM = 0x1101;
inline constexpr UINT TVM_EXPAND = 0x1102;
// lParam: a RECT whose first bytes hold the item; wParam TRUE: the
// text's rectangle only. FALSE for an item that is not shown.
inline constexpr UINT TVM_GETITEMRECT = 0x1104;
inline constexpr UINT TVM_GETCOUNT = 0x1105;
inline constexpr UINT TVM_GETNEXTITEM = 0x110A;
inline constexpr UINT TVM_SELECTITEM = 0x110B;
inline constexpr UINT TVM_ENSUREVISIBLE = 0x1114;
inline constexpr UINT TVM_INSERTITEMW = 0x1132;
inline constexpr UINT TVM_GETITEMW = 0x113E;
inline constexpr UINT TVM_SETITEMW = 0x113F;
// What a TVITEMW carries.
inline constexpr UINT TVIF_TEXT = 0x0001;
inline constexpr UINT TVIF_PARAM = 0x0004;
inline constexpr UINT TVIF_STATE = 0x0008;
inline constexpr UINT TVIF_HANDLE = 0x0010;
inline constexpr UINT TVIF_CHILDREN = 0x0040;
inline constexpr UINT TVIS_SELECTED = 0x0002;
inline constexpr UINT TVIS_BOLD = 0x0010;
inline constexpr UINT TVIS_EXPANDED = 0x0020;
inline constexpr WPARAM TVE_COLLAPSE = 0x0001;
inline constexpr WPARAM TVE_EXPAND = 0x0002;
inline constexpr WPARAM TVE_TOGGLE = 0x0003;
inline constexpr WPARAM TVE_EXPANDPARTIAL = 0x4000;
// TVM_GETNEXTITEM's and TVM_SELECTITEM's relations.
inline constexpr WPARAM TVGN_ROOT = 0x0000;
inline constexpr WPARAM TVGN_NEXT = 0x0001;
inline constexpr WPARAM TVGN_PREVIOUS = 0x0002;
inline constexpr WPARAM TVGN_PARENT = 0x0003;
inline constexpr WPARAM TVGN_CHILD = 0x0004;
inline constexpr WPARAM TVGN_FIRSTVISIBLE = 0x0005;
inline constexpr WPARAM TVGN_NEXTVISIBLE = 0x0006;
inline constexpr WPARAM TVGN_PREVIOUSVISIBLE = 0x0007;
inline constexpr WPARAM TVGN_CARET = 0x0009;
// How a selection changed (NMTREEVIEWW's action).
inline constexpr UINT TVC_UNKNOWN = 0;
inline constexpr UINT TVC_BYMOUSE = 1;
inline constexpr UINT TVC_BYKEYBOARD = 2;
// Notification codes of WM_NOTIFY.
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
inline constexpr UINT TVN_SELCHANGINGW = static_cast<UINT>(-450);
inline constexpr UINT TVN_SELCHANGEDW = static_cast<UINT>(-451);

struct TVITEMW {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
static_assert(sizeof(TVITEMW) == 56);

struct TVINSERTSTRUCTW {
  HTREEITEM hParent;
  HTREEITEM hInsertAfter;
  TVITEMW item;
};
static_assert(sizeof(TVINSERTSTRUCTW) == 72);

struct NMTREEVIEWW {
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
};
static_assert(sizeof(NMHDR) == 24);
static_assert(sizeof(NMTREEVIEWW) == 152);

// NM_CUSTOMDRAW: the stage, the context, the area and the item.
inline constexpr DWORD CDDS_PREPAINT = 0x00000001;
inline constexpr DWORD CDDS_POSTPAINT = 0x00000002;
inline constexpr DWORD CDDS_ITEM = 0x00010000;
inline constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
inline constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
inline constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
inline constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
inline constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
inline constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
inline constexpr UINT CDIS_SELECTED = 0x0001;
inline constexpr UINT CDIS_FOCUS = 0x0010;
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
static_assert(sizeof(NMCUSTOMDRAW) == 80);
// The tree's: the item's text and background colours and its level.
struct NMTVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  COLORREF clrText;
  COLORREF clrTextBk;
  int iLevel;
};
static_assert(sizeof(NMTVCUSTOMDRAW) == 96);

// ---- "msctls_trackbar32" -----------------------------------------------------------
// A slider; the user's moves are told with WM_HSCROLL (WM_VSCROLL for
// TBS_VERT) and the TB_* codes, the slider in its new place.
inline constexpr DWORD TBS_HORZ = 0x0000;
inline constexpr DWORD TBS_AUTOTICKS = 0x0001;
inline constexpr DWORD TBS_VERT = 0x0002;
inline constexpr UINT TBM_GETPOS = WM_USER + 0;
inline constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
inline constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
// lParam the position; wParam TRUE redraws.
inline constexpr UINT TBM_SETPOS = WM_USER + 5;
// lParam MAKELONG(minimum, maximum).
inline constexpr UINT TBM_SETRANGE = WM_USER + 6;
inline constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
inline constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
inline constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
inline constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
inline constexpr WORD TB_LINEUP = 0;
inline constexpr WORD TB_LINEDOWN = 1;
inline constexpr WORD TB_PAGEUP = 2;
inline constexpr WORD TB_PAGEDOWN = 3;
inline constexpr WORD TB_THUMBPOSITION = 4;
inline constexpr WORD TB_THUMBTRACK = 5;
inline constexpr WORD TB_TOP = 6;
inline constexpr WORD TB_BOTTOM = 7;
inline constexpr WORD TB_ENDTRACK = 8;
