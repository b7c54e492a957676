// Dialog tables, the templates built from them and read back, the checks
// of a module's tables, and the dialog calls of a program without a GUI
// backend.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "platform/errors.h"
#include "platform/loader.h"

namespace ql {
namespace {

// The layout keeps clear of the rules in CheckDialogTable: the group box spans x 7 to 107 and y 20
// to 80, the checkbox and the hidden static lie wholly inside it, and the palette starts at x 110,
// just right of it. Moving or resizing an item here can break the test that expects no faults. The
// trailing true marks the one hidden item.
constexpr DialogItem kItems[] = {
    {1050, kStaticClass, SS_LEFT, u"Emulation attribute: Normal", 7, 7, 150, 8},
    {1232, kButtonClass, BS_GROUPBOX, u"Features", 7, 20, 100, 60},
    {1039, kButtonClass, BS_AUTOCHECKBOX | WS_TABSTOP, u"Blin&k", 12, 30, 60, 10},
    {kUnnamedControlId, kStaticClass, SS_RIGHT, u"", 12, 45, 20, 8, true},
    {1063, u"qlpalette", 0, u"", 110, 20, 80, 20},
    {IDOK, kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, u"&Ok", 7, 90, 50, 14},
};
// Several tests look this table up by id 115, and others copy it and change one field. The style
// leaves out DS_SETFONT on purpose of the first test, which expects the builder to add it because
// a font face is given.
constexpr DialogTable kTable{.id = 115,
                             .caption = u"Edit Attribute",
                             .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                             .x = 3,
                             .y = 4,
                             .width = 200,
                             .height = 110,
                             .fontFace = u"MS Sans Serif",
                             .pointSize = 8,
                             .items = kItems};

TEST(DialogTemplates, ATableReadsBackAsItWasWritten) {
  const DialogTemplateBytes bytes = BuildDialogTemplate(kTable);
  // Windows requires a DLGTEMPLATE to start on a DWORD boundary, and the reader works on the same
  // memory.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.Template()) % 4, 0u);
  const ParsedDialog dialog = ParseDialogTemplate(bytes.Template());
  EXPECT_EQ(dialog.style, DWORD{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT});
  EXPECT_EQ(dialog.x, 3);
  EXPECT_EQ(dialog.y, 4);
  EXPECT_EQ(dialog.width, 200);
  EXPECT_EQ(dialog.height, 110);
  // Empty text together with ordinal 0 is how an absent menu reads back.
  EXPECT_EQ(dialog.menu.text, u"");
  EXPECT_EQ(dialog.menu.ordinal, 0);
  EXPECT_EQ(dialog.className.text, u"");
  EXPECT_EQ(dialog.title, u"Edit Attribute");
  EXPECT_EQ(dialog.pointSize, 8);
  EXPECT_EQ(dialog.fontFace, u"MS Sans Serif");
  ASSERT_EQ(dialog.items.size(), std::size(kItems));
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const DialogItem& written = kItems[i];
    const ParsedDialogItem& read = dialog.items[i];
    // The template stores ids as 16-bit words, so the written id is narrowed before comparing; an
    // id of -1, for example, reads back as 0xFFFF.
    EXPECT_EQ(read.id, static_cast<WORD>(written.id)) << i;
    // ItemClassName gives a class name for ordinals and for spelled-out classes alike, so the
    // standard controls and "qlpalette" can share one comparison.
    EXPECT_EQ(ItemClassName(read.className), written.className) << i;
    EXPECT_EQ(read.text.text, written.text) << i;
    // The builder adds WS_CHILD to each item and WS_VISIBLE to those not marked hidden. The
    // checkbox thus gains both bits, while the unnamed static gains WS_CHILD alone.
    EXPECT_EQ(read.style, written.style | WS_CHILD | (written.hidden ? 0u : DWORD{WS_VISIBLE})) << i;
    EXPECT_EQ(read.x, written.x) << i;
    EXPECT_EQ(read.width, written.width) << i;
    EXPECT_TRUE(read.creationData.empty()) << i;
  }
}

TEST(DialogTemplates, ATableWithoutAFaceHasNoFontAndOrdinalsNameTheStandardClasses) {
  DialogTable table = kTable;
  table.fontFace = u"";
  // The built bytes are a temporary that lives to the end of this statement, long enough for the
  // parse; keeping the Template() pointer beyond it would need a named object, as in the test
  // above.
  const ParsedDialog dialog = ParseDialogTemplate(BuildDialogTemplate(table).Template());
  EXPECT_EQ(dialog.style & DS_SETFONT, 0u);
  EXPECT_EQ(dialog.items.size(), std::size(kItems)) << "the items follow the title";
  EXPECT_EQ(ItemClassName(TemplateName{{}, kComboBoxOrdinal}), kComboBoxClass);
  EXPECT_EQ(ItemClassName(TemplateName{{}, kButtonOrdinal}), kButtonClass);
  // An ordinal that stands for no standard class gives an empty name instead of a failure.
  EXPECT_EQ(ItemClassName(TemplateName{{}, 0x0099}), u"");
}

TEST(DialogTemplates, RegisteredTemplatesAreTheModulesUntilUnregistered) {
  // A module is found from the address of a function inside it. Both functions may be linked into
  // the same module, which is why the check on the other module's templates below is conditional.
  const HMODULE module = ModuleOfAddress(reinterpret_cast<const void*>(&ParseDialogTemplate));
  const HMODULE other = ModuleOfAddress(reinterpret_cast<const void*>(&RegisterDialogTemplates));
  const DialogTable tables[] = {kTable};
  RegisterDialogTemplates(module, tables);
  const DLGTEMPLATE* found = FindDialogTemplate(module, 115);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(ParseDialogTemplate(found).title, u"Edit Attribute");
  EXPECT_EQ(FindDialogTemplate(module, 116), nullptr);
  if (other != module) {
    EXPECT_EQ(FindDialogTemplate(other, 115), nullptr) << "each module its own";
  }
  // The registration lasts until it is undone here, so leaving it out would let the table show up
  // in later lookups for this module.
  UnregisterDialogTemplates(module);
  EXPECT_EQ(FindDialogTemplate(module, 115), nullptr);
}

TEST(DialogTableChecks, AWellLaidTableHasNoFault) { EXPECT_TRUE(CheckDialogTable(kTable).empty()); }

TEST(DialogTableChecks, RepeatsOverlapsAndControlsOutsideAreFound) {
  // Each row places two items in the 200 by 110 dialog of kTable. Edges are half open: "touching"
  // ends at 5 + 50 = 55 where its neighbour starts, without a fault, while "overlapping" starts at
  // 40 and has one. "outside" reaches 180 + 50 = 230, past 200. "across a group box" runs from 80
  // to 130 over the box's right edge at 105. The combo's height of 72 includes its dropped list,
  // so an edit at y 20 does not collide with it.
  const struct {
    const char* name;
    DialogItem first;
    DialogItem second;
    size_t faults;
  } cases[] = {
      {"apart", {10, kEditClass, 0, u"", 5, 5, 50, 12}, {11, kEditClass, 0, u"", 5, 20, 50, 12}, 0},
      {"touching", {10, kEditClass, 0, u"", 5, 5, 50, 12}, {11, kEditClass, 0, u"", 55, 5, 50, 12}, 0},
      {"overlapping", {10, kEditClass, 0, u"", 5, 5, 50, 12}, {11, kEditClass, 0, u"", 40, 10, 50, 12}, 1},
      {"one id twice", {10, kEditClass, 0, u"", 5, 5, 50, 12}, {10, kEditClass, 0, u"", 5, 20, 50, 12}, 1},
      {"unnamed twice", {-1, kStaticClass, 0, u"a", 5, 5, 50, 8}, {-1, kStaticClass, 0, u"b", 5, 20, 50, 8}, 0},
      {"outside", {10, kEditClass, 0, u"", 5, 5, 50, 12}, {11, kEditClass, 0, u"", 180, 5, 50, 12}, 1},
      {"no size", {10, kEditClass, 0, u"", 5, 5, 0, 12}, {11, kEditClass, 0, u"", 5, 20, 50, 12}, 1},
      {"in a group box", {10, kButtonClass, BS_GROUPBOX, u"", 5, 5, 100, 60}, {11, kEditClass, 0, u"", 10, 20, 50, 12}, 0},
      {"across a group box", {10, kButtonClass, BS_GROUPBOX, u"", 5, 5, 100, 60},
       {11, kEditClass, 0, u"", 80, 20, 50, 12}, 1},
      {"a combo's list", {10, kComboBoxClass, CBS_DROPDOWNLIST, u"", 5, 5, 50, 72},
       {11, kEditClass, 0, u"", 5, 20, 50, 12}, 0},
      {"shared", {20, kEditClass, 0, u"", 5, 5, 50, 12}, {21, kButtonClass, 0, u"", 5, 5, 50, 12}, 0},
  };
  // Names ids 21 and 20 as a pair allowed to occupy one place, which keeps the "shared" row free
  // of faults. The other rows use ids 10, 11 and -1, so the exemption does not touch them.
  constexpr SharedPlace shared[] = {{21, 20}};
  for (const auto& c : cases) {
    const DialogItem items[] = {c.first, c.second};
    DialogTable table = kTable;
    table.items = items;
    const std::vector<std::string> faults = CheckDialogTable(table, shared);
    EXPECT_EQ(faults.size(), c.faults) << c.name << (faults.empty() ? "" : ": " + faults.front());
  }
}

TEST(DialogTableChecks, TheIdsTheCodeNamesAreThere) {
  const int named[] = {1050, 1063, 1049, IDOK, 9};
  // The missing ids come back in the order they were asked for, not sorted: 1049 before 9.
  EXPECT_EQ(MissingControlIds(kTable, named), (std::vector<int>{1049, 9}));
}

TEST(DialogsWithoutBackend, NothingIsShownAndTheCallsSaySo) {
  const DialogTemplateBytes bytes = BuildDialogTemplate(kTable);
  const auto procedure = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
  // Clearing the last error first shows that the value read afterwards was set by the dialog call
  // itself.
  SetLastError(0);
  // The result -1 means the dialog could not be created, which keeps it apart from values a dialog
  // passes to EndDialog.
  EXPECT_EQ(DialogBoxIndirectParamW(nullptr, bytes.Template(), nullptr, procedure, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  const DialogTable tables[] = {kTable};
  // Registering under the null module gives the call by resource id a template 115 to find, so the
  // expected error is about the lack of a backend.
  RegisterDialogTemplates(nullptr, tables);
  SetLastError(0);
  EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(115), nullptr, procedure, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  UnregisterDialogTemplates(nullptr);
  EXPECT_FALSE(EndDialog(nullptr, 1));
  RECT units{0, 0, 4, 8};
  EXPECT_FALSE(MapDialogRect(nullptr, &units));
  EXPECT_FALSE(EnableWindow(nullptr, TRUE));
  EXPECT_EQ(DrawTextW(nullptr, u"x", 1, &units, DT_SINGLELINE), 0);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&controls));
  // The size field is how the call recognises the structure; 4 covers just the size field itself
  // and is refused.
  controls.dwSize = 4;
  EXPECT_FALSE(InitCommonControlsEx(&controls));
}

// The order, ids and texts of windows, on hidden windows of the registry.
LRESULT Keeper(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Default handling accepts WM_NCCREATE; a procedure returning 0 for it would make window
  // creation fail.
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(DialogsWithoutBackend, ClassesAreRegisteredWithoutSizeAndFound) {
  // hInstance stays null, and the lookup below expects the class to have been given the module
  // that contains its window procedure.
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = &Keeper;
  windowClass.lpszClassName = u"DialogTestKeeper";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  EXPECT_EQ(RegisterClassW(&windowClass), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASSEXW found{};
  found.cbSize = sizeof found;
  // The lower-case spelling shows that class names are matched without regard to case.
  ASSERT_TRUE(GetClassInfoExW(nullptr, u"dialogtestkeeper", &found));
  EXPECT_EQ(found.lpfnWndProc, &Keeper);
  EXPECT_EQ(found.hInstance, ModuleOfAddress(reinterpret_cast<const void*>(&Keeper)));
  // A child needs a parent.
  EXPECT_EQ(CreateWindowExW(0, u"DialogTestKeeper", u"", WS_CHILD, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TLW_WITH_WSCHILD));
  HWND parent = CreateWindowExW(0, u"DialogTestKeeper", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  // Neither window has WS_CHILD, yet the parent argument is enough to list both beneath it, in the
  // order of creation, as the GetWindow checks rely on.
  HWND first = CreateWindowExW(0, u"DialogTestKeeper", u"", 0, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
  HWND second = CreateWindowExW(0, u"DialogTestKeeper", u"", 0, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent && first && second);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(second, GW_HWNDPREV), first);
  EXPECT_EQ(GetWindow(second, GW_HWNDFIRST), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDLAST), second);
  EXPECT_EQ(GetDlgItem(parent, 0), first) << "hidden windows have id 0";
  EXPECT_EQ(GetDlgItem(parent, 5), nullptr);
  EXPECT_EQ(GetDlgItem(nullptr, 5), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // Destroying the parent takes its children along. It has to come before UnregisterClassW, since
  // Windows refuses to unregister a class that still has windows.
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(UnregisterClassW(u"DialogTestKeeper", nullptr));
  EXPECT_FALSE(GetClassInfoExW(nullptr, u"DialogTestKeeper", &found));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

}  // namespace
}  // namespace ql
