/*
 * One table pairs each standard class name with the function that makes its control, and lookup,
 * registration and unregistration all walk it, so a new entry is served by all three. The dialog
 * class is registered beside the table because it has no maker.
 */
#include "controlclasses.h"

#include "platform/controls.h"
#include "platform/loader.h"
#include "text/utf16.h"

namespace ql::gui {
namespace {

struct StandardClass {
  const char16_t* name;
  ControlMaker make;
};
constexpr StandardClass kStandardClasses[] = {
    {kButtonClass, &MakeButton},       {kEditClass, &MakeEdit},           {kStaticClass, &MakeStatic},
    {kListBoxClass, &MakeListBox},     {kComboBoxClass, &MakeComboBox},   {kScrollBarClass, &MakeScrollBar},
    {kTreeViewClass, &MakeTreeView},   {kTrackBarClass, &MakeTrackBar},
};

void Register(const char16_t* name, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = BackendInstance();
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

}  // namespace

// Scans the table in order and returns the first match; kDialogClass is not in it, so that name
// gives null here although it is registered.
ControlMaker StandardControlMaker(std::u16string_view className) {
  for (const StandardClass& known : kStandardClasses)
    if (EqualsNoCase(className, known.name)) return known.make;
  return nullptr;
}

// The function passes its own address, so the instance is looked up from where this code lies;
// registering and unregistering must both use it to name the same classes.
HINSTANCE BackendInstance() { return ModuleOfAddress(reinterpret_cast<const void*>(&BackendInstance)); }

void RegisterControlClasses() {
  for (const StandardClass& known : kStandardClasses) Register(known.name, &ManagedClassProc);
  Register(kDialogClass, &ManagedClassProc);
}

void UnregisterControlClasses() {
  for (const StandardClass& known : kStandardClasses) UnregisterClassW(known.name, BackendInstance());
  UnregisterClassW(kDialogClass, BackendInstance());
}

}  // namespace ql::gui
