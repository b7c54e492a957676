// The standard control classes the backend makes (platform/controls.h),
// each a toolkit control behind a managed window, and the classes modules
// register, whose windows are host windows with a surface.
#pragma once

#include <memory>
#include <string_view>

#include "managedwindow.h"

namespace ql::gui {

// Makes the toolkit control of a standard class inside `parent`, at the
// request's place in pixels; the record is not attached yet.
using ControlMaker = std::unique_ptr<ManagedWindow> (*)(wxWindow* parent, const WindowRequest& request);

// The maker of a standard class (compared without regard to case), or
// null for another name.
ControlMaker StandardControlMaker(std::u16string_view className);

// The class the dialogs' own windows are registered under.
inline constexpr char16_t kDialogClass[] = u"#32770";
// The instance the backend registers its classes under.
HINSTANCE BackendInstance();
// Registers the standard classes and the dialog class with the window
// registry, or unregisters them.
void RegisterControlClasses();
void UnregisterControlClasses();

// The makers of each standard class.
std::unique_ptr<ManagedWindow> MakeButton(wxWindow* parent, const WindowRequest& request);
std::unique_ptr<ManagedWindow> MakeEdit(wxWindow* parent, const WindowRequest& request);
std::unique_ptr<ManagedWindow> MakeStatic(wxWindow* parent, const WindowRequest& request);
std::unique_ptr<ManagedWindow> MakeListBox(wxWindow* parent, const WindowRequest& request);
std::unique_ptr<ManagedWindow> MakeComboBox(wxWindow* parent, const WindowRequest& request);
std::unique_ptr<ManagedWindow> MakeScrollBar(wxWindow* parent, const WindowRequest& request);
std::unique_ptr<ManagedWindow> MakeTreeView(wxWindow* parent, const WindowRequest& request);
std::unique_ptr<ManagedWindow> MakeTrackBar(wxWindow* parent, const WindowRequest& request);

}  // namespace ql::gui
