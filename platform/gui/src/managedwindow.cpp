/*
 * Keeps the table from handles to records, passes messages to them and ends them. A message goes
 * from ManagedClassProc through Find to the record's Serve, and to DefWindowProcW if that gives no
 * answer. An ending may start in EndManagedTree or with the toolkit destroying a window, in which
 * case OnDestroy starts the same walk. Forget only moves a record to the retired list; DropRetired
 * deletes it later from the event loop, so code still running in the record keeps valid memory.
 */
#include "managedwindow.h"

#include <wx/app.h>

#include <algorithm>
#include <map>

#include "platform/controls.h"
#include "platform/windowtree.h"

namespace ql::gui {
namespace {

// Allocated and never freed, so no record is destroyed during static teardown at exit.
std::map<HWND, std::unique_ptr<ManagedWindow>>& Records() {
  static auto* records = new std::map<HWND, std::unique_ptr<ManagedWindow>>;
  return *records;
}

std::vector<std::unique_ptr<ManagedWindow>>& Retired() {
  static auto* retired = new std::vector<std::unique_ptr<ManagedWindow>>;
  return *retired;
}

// True while a DropRetired call is queued, so that many windows ending together queue just one.
bool dropScheduled = false;

}  // namespace

ManagedWindow::ManagedWindow(wxWindow* window) : window_(window) {}

ManagedWindow::~ManagedWindow() {
  // The toolkit window can outlive the record, and its destroy event would then call into a
  // deleted object.
  if (window_) window_->Unbind(wxEVT_DESTROY, &ManagedWindow::OnDestroy, this);
}

void ManagedWindow::Attach(HWND handle) {
  handle_ = handle;
  window_->Bind(wxEVT_DESTROY, &ManagedWindow::OnDestroy, this);
}

HWND ManagedWindow::Parent() const { return GetParent(handle_); }

int ManagedWindow::Id() const { return GetDlgCtrlID(handle_); }

DWORD ManagedWindow::Style() const { return static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE)); }

std::optional<LRESULT> ManagedWindow::Serve(UINT, WPARAM, LPARAM) { return std::nullopt; }

void ManagedWindow::StyleChanged(DWORD, DWORD) {}

bool ManagedWindow::TakesFocus() const { return window_ && window_->AcceptsFocus(); }

void ManagedWindow::Press() {
  if (window_) window_->SetFocus();
}

SCROLLINFO* ManagedWindow::ScrollValues(int bar) {
  // SB_HORZ is 0 and SB_VERT is 1, so the bar is the index.
  return bar == SB_HORZ || bar == SB_VERT ? &ownBars_[static_cast<size_t>(bar)] : nullptr;
}

void ManagedWindow::BarChanged(int, bool) {}

void ManagedWindow::Notify(WORD code) const {
  if (HWND parent = Parent())
    SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(Id()), code), reinterpret_cast<LPARAM>(handle_));
}

void ManagedWindow::OnDestroy(wxWindowDestroyEvent& event) {
  event.Skip();
  // Destroy events travel up from child windows, so those of children arrive here too and must not
  // end this record.
  if (event.GetEventObject() != window_) return;
  // The toolkit window goes without the manager (its parent went): the
  // window's program hears of it as the handle ends.
  window_ = nullptr;
  const HWND handle = handle_;
  if (!ending_) EndManagedTree(handle);
  ManagedWindows::Forget(handle);
}

ManagedWindow* ManagedWindows::Find(HWND window) {
  const auto found = Records().find(window);
  return found == Records().end() ? nullptr : found->second.get();
}

ManagedWindow* ManagedWindows::Around(const wxWindow* window) {
  // The climb stops at a top-level window, so a dialog never resolves to the window that owns it.
  for (const wxWindow* at = window; at; at = at->IsTopLevel() ? nullptr : at->GetParent())
    for (const auto& [handle, record] : Records())
      if (record->Window() == at) return record.get();
  return nullptr;
}

void ManagedWindows::Add(std::unique_ptr<ManagedWindow> window) {
  const HWND handle = window->Handle();
  Records()[handle] = std::move(window);
}

void ManagedWindows::Forget(HWND window) {
  const auto found = Records().find(window);
  if (found == Records().end()) return;
  Retired().push_back(std::move(found->second));
  Records().erase(found);
  if (!dropScheduled && wxTheApp) {
    dropScheduled = true;
    wxTheApp->CallAfter(&ManagedWindows::DropRetired);
  }
}

void ManagedWindows::DropRetired() {
  dropScheduled = false;
  // Taken out first: a destructor may find the table.
  std::vector<std::unique_ptr<ManagedWindow>> dropped = std::move(Retired());
  Retired().clear();
}

std::vector<ManagedWindow*> ManagedWindows::ChildrenOf(HWND parent) {
  std::vector<ManagedWindow*> children;
  for (const auto& [handle, record] : Records())
    if (record->Parent() == parent && handle != parent) children.push_back(record.get());
  std::sort(children.begin(), children.end(), [](const ManagedWindow* a, const ManagedWindow* b) {
    return reinterpret_cast<uintptr_t>(a->Handle()) < reinterpret_cast<uintptr_t>(b->Handle());
  });
  return children;
}

LRESULT ManagedClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // An answer of 0 is still an answer; only an empty optional reaches the default procedure.
  if (ManagedWindow* record = ManagedWindows::Find(window))
    if (const std::optional<LRESULT> answer = record->Serve(message, wParam, lParam)) return *answer;
  return DefWindowProcW(window, message, wParam, lParam);
}

void EndManagedTree(HWND window) {
  ManagedWindow* record = ManagedWindows::Find(window);
  if (record) {
    // A WM_DESTROY handler may end the same window again; the mark, set before the message is
    // sent, stops that second walk.
    if (record->Ending()) return;
    record->MarkEnding();
  }
  SendMessageW(window, WM_DESTROY, 0, 0);
  // Asked for after WM_DESTROY, so children the handler has already ended are left out. The result
  // is a copy, so the table may shrink during the walk.
  for (ManagedWindow* child : ManagedWindows::ChildrenOf(window)) EndManagedTree(child->Handle());
  RemoveManagedWindow(window);
}

}  // namespace ql::gui
