/*
 * Runs modal dialogs built from templates, and makes, restyles and destroys the wx windows that
 * stand behind window handles. A window made here has a wx window, a record that knows it, and a
 * handle from AddManagedWindow; the record is attached to the handle and then handed to
 * ManagedWindows, through which later calls find it. RunDialog goes through these steps for the
 * dialog, has MakeChild make the controls, sends the start messages and stays in the modal loop
 * until EndDialog ends it. It reads the result before TearDown, because the record holding it goes
 * there. Windows outside templates come in through CreateManagedWindow.
 */
#include "wxdialogmanager.h"

#include <wx/app.h>
#include <wx/thread.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "controlclasses.h"
#include "customwindow.h"
#include "hostwindowadapter.h"
#include "platform/errors.h"
#include "templatedialog.h"
#include "text/utf16.h"
#include "wxbackend.h"

namespace ql::gui {
namespace {

// SetObserver writes this one object and RunDialog reads it. It is allocated and not deleted, so
// no destructor of it runs at program exit.
DialogObserver& Observer() {
  static auto* observer = new DialogObserver;
  return *observer;
}

// Null both for a handle without a record and for a record of another kind, since dynamic_cast of
// null is null.
DialogWindow* DialogOf(HWND window) { return dynamic_cast<DialogWindow*>(ManagedWindows::Find(window)); }

// The dialog a window belongs to: itself, or the nearest dialog above it.
DialogWindow* DialogAround(HWND window) {
  for (HWND at = window; at; at = GetParent(at))
    if (DialogWindow* dialog = DialogOf(at)) return dialog;
  return nullptr;
}

// The frame a template's window styles ask for.
long DialogStyle(DWORD style) {
  long frame = 0;
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared: a style with
  // WS_BORDER alone would pass a plain & test and get a title bar.
  if ((style & WS_CAPTION) == WS_CAPTION) frame |= wxCAPTION;
  if (style & WS_SYSMENU) frame |= wxSYSTEM_MENU | wxCLOSE_BOX;
  if (style & WS_THICKFRAME) frame |= wxRESIZE_BORDER;
  return frame;
}

// The top-level window a dialog or popup lies over: the owner's, when the
// owner is a window of the toolkit.
wxWindow* OwnerTopLevel(HWND owner) {
  wxWindow* window = ToolkitWindowOf(owner);
  return window ? wxGetTopLevelParent(window) : nullptr;
}

bool IsInputMessage(UINT message) {
  // Two closed ranges, keys and mouse. What lies between them is not input: WM_COMMAND, 0x0111, is
  // above the first and below the second.
  return (message >= WM_KEYDOWN && message <= 0x0109) || (message >= WM_MOUSEMOVE && message <= 0x020E);
}

// The controls of the template, made in order inside the dialog; false
// with the last error of the control that could not be made.
bool MakeControls(DialogWindow& dialog, const ParsedDialog& parsed, HINSTANCE instance,
                  HWND (*makeChild)(wxWindow*, const WindowRequest&)) {
  // Stops at the first control that fails. Those already made stay in the dialog, and the caller's
  // TearDown ends them with it.
  for (const ParsedDialogItem& item : parsed.items) {
    WindowRequest control;
    control.className = ItemClassName(item.className);
    control.text = item.text.text;
    control.style = item.style;
    control.exStyle = item.exStyle;
    const wxRect place = dialog.ToPixels(item.x, item.y, item.width, item.height);
    control.x = place.x;
    control.y = place.y;
    control.width = place.width;
    control.height = place.height;
    control.parent = dialog.Handle();
    control.controlId = item.id;
    control.instance = instance;
    // The pointer leads into the item's own data, which RunDialog keeps until the dialog is over.
    // An item without data passes null, not the address of an empty block.
    control.parameter = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    if (!makeChild(&dialog.Dialog(), control)) return false;
  }
  return true;
}

// The dialog and its controls go: WM_DESTROY to each, their handles end,
// the toolkit window with them.
void TearDown(HWND handle, wxDialog* dialog) {
  // The handles end first, while the wx windows still exist, so that a WM_DESTROY handler can
  // still reach its controls. Deleting the dialog then deletes its child windows.
  EndManagedTree(handle);
  delete dialog;
  ManagedWindows::DropRetired();
}

}  // namespace

wxWindow* ToolkitWindowOf(HWND window) {
  if (!window) return nullptr;
  // The cast is unchecked: it relies on the hosts that HostOfWindow returns being
  // HostWindowAdapters.
  if (auto* adapter = static_cast<HostWindowAdapter*>(HostOfWindow(window))) return adapter->Window();
  ManagedWindow* record = ManagedWindows::Find(window);
  return record ? record->Window() : nullptr;
}

WxDialogManager::WxDialogManager() { RegisterControlClasses(); }

WxDialogManager::~WxDialogManager() {
  ManagedWindows::DropRetired();
  UnregisterControlClasses();
}

void WxDialogManager::SetObserver(DialogObserver observer) { Observer() = std::move(observer); }

INT_PTR WxDialogManager::RunDialog(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND owner,
                                   DLGPROC procedure, LPARAM parameter) {
  // wx windows belong to the main thread, so a call from another one is turned away before
  // anything has been made.
  if (!wxThread::IsMain()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
  }
  const ParsedDialog parsed = ParseDialogTemplate(dialogTemplate);
  wxWindow* over = OwnerTopLevel(owner);
  auto* dialog = new wxDialog(over, wxID_ANY, wxString::FromUTF8(Utf16ToUtf8(parsed.title)), wxDefaultPosition,
                              wxDefaultSize, DialogStyle(parsed.style));
  dialog->SetName("TemplateDialog");
  auto record = std::make_unique<DialogWindow>(dialog, parsed, procedure);
  WindowRequest request;
  request.className = kDialogClass;
  request.text = parsed.title;
  // The handle starts without WS_VISIBLE whatever the template says, because the new wxDialog is
  // not on the screen yet.
  request.style = parsed.style & ~static_cast<DWORD>(WS_VISIBLE);
  request.parent = IsWindow(owner) ? owner : nullptr;
  request.instance = BackendInstance();
  const HWND handle = AddManagedWindow(request, nullptr);
  if (!handle) {
    // No handle exists, so there is nothing for TearDown to end; the record goes before the
    // wxDialog it was built on.
    record.reset();
    delete dialog;
    return -1;
  }
  MarkDialogWindow(handle);
  record->Attach(handle);
  // Taken before the move below, which empties `record`. The reference holds until TearDown.
  DialogWindow& running = *record;
  ManagedWindows::Add(std::move(record));
  if (!MakeControls(running, parsed, instance, &WxDialogManager::MakeChild)) {
    // Kept aside because the teardown sends messages and may change the last error, which has to
    // tell why the control failed.
    const DWORD error = GetLastError();
    TearDown(handle, dialog);
    SetLastError(error);
    return -1;
  }
  running.Place(parsed, over);
  // The font first, to no dialog object yet; then the dialog's start.
  if (running.HasTemplateFont()) SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(running.Font()), FALSE);
  const HWND first = running.FirstTabStop();
  // WM_INITDIALOG is sent even when there is no tab stop. A result of zero means the procedure has
  // set the focus itself. IsWindow is asked afterwards, because the handler may have destroyed the
  // control.
  if (SendMessageW(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), parameter) && first && IsWindow(first))
    SetFocus(first);
  running.KeepInitialFocus();
  // Told after WM_INITDIALOG, so the controls start with the texts and states its handler gave
  // them.
  for (ManagedWindow* control : running.Controls()) control->DialogStarted();
  // Called through a copy, so an observer that sets another one does not destroy the function that
  // is running.
  if (const DialogObserver observer = Observer()) observer(handle);
  {
    // GTK's modal loop leaves the other windows enabled: the owner and the
    // program's other windows take no input while the dialog runs.
    wxWindowDisabler others(dialog);
    running.RunModal();
  }
  const INT_PTR result = running.Result();
  TearDown(handle, dialog);
  // The disabler's block has ended, so the owner is enabled again and can take the focus. It is
  // checked anew, as it may have been destroyed while the dialog ran.
  if (owner && IsWindow(owner)) SetFocus(owner);
  return result;
}

BOOL WxDialogManager::EndDialog(HWND dialog, INT_PTR result) {
  DialogWindow* running = DialogOf(dialog);
  if (!running) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The handles outlive this call: RunDialog tears the dialog down once its loop has returned, so
  // a procedure may go on using its controls after EndDialog.
  running->End(result);
  return TRUE;
}

// Tells which requests get a toolkit window: a popup that is visible from the start, or a child
// whose parent has one. A popup without WS_VISIBLE gives false, as does a call off the main
// thread.
bool WxDialogManager::Shows(const WindowRequest& request) {
  if (!wxThread::IsMain()) return false;
  if ((request.style & WS_POPUP) && (request.style & WS_VISIBLE)) return true;
  return (request.style & WS_CHILD) && ToolkitWindowOf(request.parent) != nullptr;
}

HWND WxDialogManager::CreateManagedWindow(const WindowRequest& request) {
  if (!(request.style & WS_CHILD)) return MakePopup(OwnerTopLevel(request.parent), request);
  wxWindow* parent = ToolkitWindowOf(request.parent);
  if (!parent) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return MakeChild(parent, request);
}

HWND WxDialogManager::MakeChild(wxWindow* parent, const WindowRequest& request) {
  const ControlMaker make = StandardControlMaker(request.className);
  if (!make) return MakeCustomChild(parent, request);
  std::unique_ptr<ManagedWindow> record = make(parent, request);
  wxWindow* window = record->Window();
  WindowRequest registered = request;
  // Changed in a copy: the handle is registered under the backend's instance and without a caller,
  // while the maker above has had the request as it came.
  registered.instance = BackendInstance();
  registered.caller = nullptr;
  const HWND handle = AddManagedWindow(registered, nullptr);
  if (!handle) {
    record.reset();
    window->Destroy();
    return nullptr;
  }
  record->Attach(handle);
  ManagedWindow& made = *record;
  ManagedWindows::Add(std::move(record));
  if (request.style & WS_DISABLED) window->Enable(false);
  window->Show((request.style & WS_VISIBLE) != 0);
  // Last, when the control has its handle, its record, and its enabled and shown state.
  made.Created();
  return handle;
}

BOOL WxDialogManager::DestroyManagedWindow(HWND handle) {
  ManagedWindow* record = ManagedWindows::Find(handle);
  if (record && DialogOf(handle)) {
    // A modal dialog ends with EndDialog.
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // Fetched before EndManagedTree, after which the record may no longer be used.
  wxWindow* window = record ? record->Window() : nullptr;
  EndManagedTree(handle);
  if (!window) return TRUE;
  if (window->IsTopLevel()) {
    // wx itself puts off the deletion of a top-level window, so this may be called from one of its
    // events; a child's Destroy would delete at once.
    window->Destroy();
  } else {
    // Never inside one of its own events: it goes once they are over.
    window->Hide();
    wxTheApp->ScheduleForDestruction(window);
  }
  return TRUE;
}

LRESULT WxDialogManager::DefaultProcedure(HWND window, UINT message, WPARAM, LPARAM) {
  if (message == WM_CLOSE) {
    DestroyWindow(window);
    return 0;
  }
  if (message == WM_GETDLGCODE) {
    ManagedWindow* record = ManagedWindows::Find(window);
    return record ? record->DialogCode() : 0;
  }
  // Keys and the mouse go on to the toolkit, as a host window's do.
  if (IsInputMessage(message) && HostOfWindow(window))
    if (WxBackend* backend = WxBackend::Instance()) backend->DefaultProcessing(window, message);
  return 0;
}

void WxDialogManager::StyleChanged(HWND window, DWORD before, DWORD after) {
  ManagedWindow* record = ManagedWindows::Find(window);
  wxWindow* shown = record ? record->Window() : nullptr;
  if (!shown) return;
  // The bits that differ. Going from WS_VISIBLE to WS_VISIBLE | WS_DISABLED leaves just
  // WS_DISABLED, so the window is disabled and Show is not called.
  const DWORD changed = before ^ after;
  if (changed & WS_VISIBLE) shown->Show((after & WS_VISIBLE) != 0);
  if (changed & WS_DISABLED) {
    shown->Enable(!(after & WS_DISABLED));
    SendMessageW(window, WM_ENABLE, (after & WS_DISABLED) ? FALSE : TRUE, 0);
  }
  record->StyleChanged(before, after);
}

BOOL WxDialogManager::MapDialogRect(HWND dialog, RECT* rect) {
  DialogWindow* running = DialogAround(dialog);
  if (!running) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // Each corner is converted as a point of no size, so right and bottom are mapped as positions
  // and not as a width and height.
  const wxRect from = running->ToPixels(rect->left, rect->top, 0, 0);
  const wxRect to = running->ToPixels(rect->right, rect->bottom, 0, 0);
  *rect = RECT{from.x, from.y, to.x, to.y};
  return TRUE;
}

void ObserveDialogs(DialogObserver observer) { WxDialogManager::SetObserver(std::move(observer)); }

}  // namespace ql::gui
