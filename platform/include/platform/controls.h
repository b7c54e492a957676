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
enum : WORD {
  kButtonOrdinal = 0x0080,
  kEditOrdinal = 0x0081,
  kStaticOrdinal = 0x0082,
  kListBoxOrdinal = 0x0083,
  kScrollBarOrdinal = 0x0084,
  kComboBoxOrdinal = 0x0085,
};
}  // namespace ql

// What a control answers WM_GETDLGCODE with: the keys it keeps from the
// dialog's navigation, and what kind of control it is.
enum : LRESULT {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_HASSETSEL = 0x0008,
  DLGC_DEFPUSHBUTTON = 0x0010,
  DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_RADIOBUTTON = 0x0040,
  DLGC_WANTCHARS = 0x0080,
  DLGC_STATIC = 0x0100,
  DLGC_BUTTON = 0x2000,
};

// ---- "Button" ----------------------------------------------------------------------
// Push buttons tell BN_CLICKED; check boxes and radio buttons tell it
// after a click (the automatic kinds have changed their state by then, a
// radio button clearing the others of its WS_GROUP group); an owner-drawn
// button asks its parent to draw it (ODT_BUTTON). BM_CLICK clicks as the
// user does.
enum : DWORD {
  BS_PUSHBUTTON = 0x0000,
  BS_DEFPUSHBUTTON = 0x0001,
  BS_CHECKBOX = 0x0002,
  BS_AUTOCHECKBOX = 0x0003,
  BS_RADIOBUTTON = 0x0004,
  BS_GROUPBOX = 0x0007,
  BS_AUTORADIOBUTTON = 0x0009,
  BS_OWNERDRAW = 0x000B,
  BS_TYPEMASK = 0x000F,
  // The text left of the box.
  BS_LEFTTEXT = 0x0020,
  // A check box or radio button that looks like a push button.
  BS_PUSHLIKE = 0x1000,
};
enum : UINT {
  BM_GETCHECK = 0x00F0,
  BM_SETCHECK = 0x00F1,
  BM_CLICK = 0x00F5,
};
enum : WPARAM {
  BST_UNCHECKED = 0,
  BST_CHECKED = 1,
};
enum : WORD {
  BN_CLICKED = 0,
};

// ---- "Edit" ------------------------------------------------------------------------
// A single-line field. EN_CHANGE follows every change of its text, also
// through WM_SETTEXT; EN_SETFOCUS and EN_KILLFOCUS its focus. The modified
// flag is set by the user's edits and cleared by WM_SETTEXT and
// EM_SETMODIFY FALSE. ES_NUMBER takes typed digits only, ES_UPPERCASE and
// ES_LOWERCASE change the case of typed letters.
enum : DWORD {
  ES_LEFT = 0x0000,
  ES_CENTER = 0x0001,
  ES_RIGHT = 0x0002,
  ES_UPPERCASE = 0x0008,
  ES_LOWERCASE = 0x0010,
  ES_READONLY = 0x0800,
  ES_NUMBER = 0x2000,
};
enum : UINT {
  EM_GETSEL = 0x00B0,
  EM_GETMODIFY = 0x00B8,
  EM_SETMODIFY = 0x00B9,
  // At most wParam characters (0: no limit of its own).
  EM_LIMITTEXT = 0x00C5,
  // The character shown for each one typed (0: the text itself).
  EM_SETPASSWORDCHAR = 0x00CC,
  EM_SETREADONLY = 0x00CF,
};
enum : WORD {
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
};

// ---- "Static" ----------------------------------------------------------------------
// A text label; "&" marks its mnemonic unless SS_NOPREFIX.
enum : DWORD {
  SS_LEFT = 0x0000,
  SS_CENTER = 0x0001,
  SS_RIGHT = 0x0002,
  SS_TYPEMASK = 0x001F,
  SS_NOPREFIX = 0x0080,
  SS_SUNKEN = 0x1000,
};

// ---- "ListBox" ---------------------------------------------------------------------
// A list of texts, each with a value of the caller's. With LBS_NOTIFY the
// user's choice is told: LBN_SELCHANGE, LBN_DBLCLK. LBS_SORT keeps the texts
// in order (without regard to case); LBS_USETABSTOPS draws each Tab to the
// next tab stop (every 32 dialog units, or those of LB_SETTABSTOPS); an
// owner-drawn list (LBS_OWNERDRAWFIXED) asks for its height once
// (WM_MEASUREITEM) and has each item drawn (ODT_LISTBOX).
enum : DWORD {
  LBS_NOTIFY = 0x0001,
  LBS_SORT = 0x0002,
  LBS_OWNERDRAWFIXED = 0x0010,
  LBS_HASSTRINGS = 0x0040,
  LBS_USETABSTOPS = 0x0080,
  LBS_NOINTEGRALHEIGHT = 0x0100,
};
enum : UINT {
  LB_ADDSTRING = 0x0180,
  LB_INSERTSTRING = 0x0181,
  LB_DELETESTRING = 0x0182,
  LB_RESETCONTENT = 0x0184,
  LB_SETCURSEL = 0x0186,
  LB_GETCURSEL = 0x0188,
  LB_GETTEXT = 0x0189,
  LB_GETTEXTLEN = 0x018A,
  LB_GETCOUNT = 0x018B,
  LB_SELECTSTRING = 0x018C,
  LB_GETTOPINDEX = 0x018E,
  LB_FINDSTRING = 0x018F,
  LB_SETTABSTOPS = 0x0192,
  LB_SETTOPINDEX = 0x0197,
  LB_GETITEMDATA = 0x0199,
  LB_SETITEMDATA = 0x019A,
  LB_SETITEMHEIGHT = 0x01A0,
  LB_GETITEMHEIGHT = 0x01A1,
  LB_FINDSTRINGEXACT = 0x01A2,
};
enum : LRESULT {
  LB_OKAY = 0,
  LB_ERR = -1,
};
enum : WORD {
  LBN_SELCHANGE = 1,
  LBN_DBLCLK = 2,
  LBN_SETFOCUS = 4,
  LBN_KILLFOCUS = 5,
};

// ---- "ComboBox" --------------------------------------------------------------------
// A drop-down list (CBS_DROPDOWNLIST), or a field with a list
// (CBS_DROPDOWN). The user's choice tells CBN_SELCHANGE, typing in the
// field CBN_EDITCHANGE. CB_FINDSTRING and CB_SELECTSTRING look for the
// first item that begins with the text (without regard to case), from the
// item after the one in wParam (-1: from the first) round to it.
enum : DWORD {
  CBS_SIMPLE = 0x0001,
  CBS_DROPDOWN = 0x0002,
  CBS_DROPDOWNLIST = 0x0003,
  CBS_AUTOHSCROLL = 0x0040,
  CBS_SORT = 0x0100,
};
enum : UINT {
  CB_LIMITTEXT = 0x0141,
  CB_ADDSTRING = 0x0143,
  CB_DELETESTRING = 0x0144,
  CB_GETCOUNT = 0x0146,
  CB_GETCURSEL = 0x0147,
  CB_GETLBTEXT = 0x0148,
  CB_GETLBTEXTLEN = 0x0149,
  CB_INSERTSTRING = 0x014A,
  CB_RESETCONTENT = 0x014B,
  CB_FINDSTRING = 0x014C,
  CB_SELECTSTRING = 0x014D,
  CB_SETCURSEL = 0x014E,
  CB_GETITEMDATA = 0x0150,
  CB_SETITEMDATA = 0x0151,
  CB_FINDSTRINGEXACT = 0x0158,
};
enum : LRESULT {
  CB_OKAY = 0,
  CB_ERR = -1,
};
enum : WORD {
  CBN_SELCHANGE = 1,
  CBN_SETFOCUS = 3,
  CBN_KILLFOCUS = 4,
  CBN_EDITCHANGE = 5,
};

// ---- "ScrollBar" -------------------------------------------------------------------
// A bar of its own. The user's scrolling is told to the parent with the
// SB_* codes (SB_ENDSCROLL after each); the thumb moves only where the
// parent sets it (SBM_SETPOS, SetScrollInfo with SB_CTL), except while it
// is dragged.
enum : DWORD {
  SBS_HORZ = 0x0000,
  SBS_VERT = 0x0001,
};
enum : UINT {
  SBM_SETPOS = 0x00E0,
  SBM_GETPOS = 0x00E1,
  SBM_SETRANGE = 0x00E2,
  SBM_GETRANGE = 0x00E3,
  SBM_SETSCROLLINFO = 0x00E9,
  SBM_GETSCROLLINFO = 0x00EA,
};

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

enum : DWORD {
  TVS_HASBUTTONS = 0x0001,
  TVS_HASLINES = 0x0002,
  TVS_LINESATROOT = 0x0004,
  TVS_SHOWSELALWAYS = 0x0020,
};
enum : UINT {
  TVM_DELETEITEM = 0x1101,
  TVM_EXPAND = 0x1102,
  // lParam: a RECT whose first bytes hold the item; wParam TRUE: the
  // text's rectangle only. FALSE for an item that is not shown.
  TVM_GETITEMRECT = 0x1104,
  TVM_GETCOUNT = 0x1105,
  TVM_GETNEXTITEM = 0x110A,
  TVM_SELECTITEM = 0x110B,
  TVM_ENSUREVISIBLE = 0x1114,
  TVM_INSERTITEMW = 0x1132,
  TVM_GETITEMW = 0x113E,
  TVM_SETITEMW = 0x113F,
};
// What a TVITEMW carries.
enum : UINT {
  TVIF_TEXT = 0x0001,
  TVIF_PARAM = 0x0004,
  TVIF_STATE = 0x0008,
  TVIF_HANDLE = 0x0010,
  TVIF_CHILDREN = 0x0040,
};
enum : UINT {
  TVIS_SELECTED = 0x0002,
  TVIS_BOLD = 0x0010,
  TVIS_EXPANDED = 0x0020,
};
enum : WPARAM {
  TVE_COLLAPSE = 0x0001,
  TVE_EXPAND = 0x0002,
  TVE_TOGGLE = 0x0003,
  TVE_EXPANDPARTIAL = 0x4000,
};
// TVM_GETNEXTITEM's and TVM_SELECTITEM's relations.
enum : WPARAM {
  TVGN_ROOT = 0x0000,
  TVGN_NEXT = 0x0001,
  TVGN_PREVIOUS = 0x0002,
  TVGN_PARENT = 0x0003,
  TVGN_CHILD = 0x0004,
  TVGN_FIRSTVISIBLE = 0x0005,
  TVGN_NEXTVISIBLE = 0x0006,
  TVGN_PREVIOUSVISIBLE = 0x0007,
  TVGN_CARET = 0x0009,
};
// How a selection changed (NMTREEVIEWW's action).
enum : UINT {
  TVC_UNKNOWN = 0,
  TVC_BYMOUSE = 1,
  TVC_BYKEYBOARD = 2,
};
// Notification codes of WM_NOTIFY.
enum : UINT {
  NM_DBLCLK = static_cast<UINT>(-3),
  NM_CUSTOMDRAW = static_cast<UINT>(-12),
  TVN_SELCHANGINGW = static_cast<UINT>(-450),
  TVN_SELCHANGEDW = static_cast<UINT>(-451),
};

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
enum : DWORD {
  CDDS_PREPAINT = 0x00000001,
  CDDS_POSTPAINT = 0x00000002,
  CDDS_ITEM = 0x00010000,
  CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT,
  CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT,
};
enum : LRESULT {
  CDRF_DODEFAULT = 0x00000000,
  CDRF_SKIPDEFAULT = 0x00000004,
  CDRF_NOTIFYPOSTPAINT = 0x00000010,
  CDRF_NOTIFYITEMDRAW = 0x00000020,
};
enum : UINT {
  CDIS_SELECTED = 0x0001,
  CDIS_FOCUS = 0x0010,
};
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
enum : DWORD {
  TBS_HORZ = 0x0000,
  TBS_AUTOTICKS = 0x0001,
  TBS_VERT = 0x0002,
};
enum : UINT {
  TBM_GETPOS = WM_USER + 0,
  TBM_GETRANGEMIN = WM_USER + 1,
  TBM_GETRANGEMAX = WM_USER + 2,
  // lParam the position; wParam TRUE redraws.
  TBM_SETPOS = WM_USER + 5,
  // lParam MAKELONG(minimum, maximum).
  TBM_SETRANGE = WM_USER + 6,
  TBM_SETRANGEMIN = WM_USER + 7,
  TBM_SETRANGEMAX = WM_USER + 8,
  TBM_SETPAGESIZE = WM_USER + 21,
  TBM_SETLINESIZE = WM_USER + 23,
};
enum : WORD {
  TB_LINEUP = 0,
  TB_LINEDOWN = 1,
  TB_PAGEUP = 2,
  TB_PAGEDOWN = 3,
  TB_THUMBPOSITION = 4,
  TB_THUMBTRACK = 5,
  TB_TOP = 6,
  TB_BOTTOM = 7,
  TB_ENDTRACK = 8,
};
