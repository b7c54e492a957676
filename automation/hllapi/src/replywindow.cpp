/*
 * Owns a hidden window that receives what the servers send back: WM_COPYDATA records become
 * ReplyBlocks in a list, while notices and wait ticks go on to the owner. WndProc finds the object
 * through the window's user data and then looks the message up in kHandlers. The list and the
 * awaiting flag are shared with the code that sends requests. That code clears the list and sets
 * the flag before a send; OnCopyData appends to the list and clears the flag, normally while the
 * send is still running.
 */
#include "hllapilib/replywindow.h"

#include <cstring>
#include <string>

#include "api/kernelmessages.h"
#include "hllapilib/hllapitrace.h"
#include "platform/errors.h"
#include "platform/loader.h"

namespace ql::hllapi {
namespace {

constexpr const char16_t* kWindowClass = u"Quillon-HLLAPI";
constexpr UINT_PTR kWaitTimer = 1;
constexpr UINT kWaitTickMs = 100;

// The window an enquiry answer names: the server's window as a stand-in of
// the process that sent it, or a window of this process; never a window of
// a third process.
HWND NamedWindow(const COPYDATASTRUCT& record) {
  // Ordinary replies fail this test and get no named window, so OnCopyData can store both kinds in
  // one list and an enquiry can pick out its answers.
  if (record.dwData != kHllapiEnquiryData || record.cbData != sizeof(HllapiEnquiryReply) || !record.lpData)
    return nullptr;
  HllapiEnquiryReply answer{};
  memcpy(&answer, record.lpData, sizeof answer);
  if (HWND sender = SenderWindow(answer.serverWindow)) return sender;
  HWND own = reinterpret_cast<HWND>(static_cast<uintptr_t>(answer.serverWindow));
  DWORD process = 0;
  // A number sent by another process could match an unrelated window here, so it is taken as a
  // handle for this process's own messages and windows alone.
  if (!MessageFromOtherProcess() && GetWindowThreadProcessId(own, &process) != 0 && process == GetCurrentProcessId())
    return own;
  return nullptr;
}

}  // namespace

const ReplyWindow::Handler ReplyWindow::kHandlers[] = {
    {WM_COPYDATA, &ReplyWindow::OnCopyData},
    {kHllapiNotice, &ReplyWindow::OnNotice},
    {WM_TIMER, &ReplyWindow::OnTimer},
};

ReplyWindow::ReplyWindow(Owner& owner, HllapiTrace& trace) : owner_(owner), trace_(trace) {
  module_ = ModuleOfAddress(reinterpret_cast<const void*>(&ReplyWindow::WndProc));
  enquiry_ = RegisterWindowMessageW(kHllapiMessageName);
  CreateReplyWindow();
}

void ReplyWindow::CreateReplyWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &ReplyWindow::WndProc;
  windowClass.hInstance = module_;
  windowClass.lpszClassName = kWindowClass;
  // A class left by an earlier load of the library is taken as it is.
  RegisterClassExW(&windowClass);
  window_ = CreateWindowExW(0, kWindowClass, u"", 0, 0, 0, 0, 0, nullptr, nullptr, module_, nullptr);
  if (!window_) {
    trace_.Line("    reply window not made (%u)\n", GetLastError());
    return;
  }
  // Messages that arrive during the creation find no object yet and go to DefWindowProcW.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  if (!PublishWindow(window_, PublishScope::PerWindow))
    trace_.Line("    reply window not reachable from other programs (%u)\n", GetLastError());
}

ReplyWindow::~ReplyWindow() {
  if (Alive()) {
    // The pointer is cleared first, so messages sent by the destruction no longer reach this
    // object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  UnregisterClassW(kWindowClass, module_);
}

bool ReplyWindow::Alive() const { return window_ && IsWindow(window_); }

void ReplyWindow::StartWaitTimer() { timerRunning_ = SetTimer(window_, kWaitTimer, kWaitTickMs, nullptr) != 0; }

void ReplyWindow::StopWaitTimer() {
  // The flag ties the kill to a timer that did start; a second stop does nothing.
  if (timerRunning_) KillTimer(window_, kWaitTimer);
  timerRunning_ = false;
}

LRESULT ReplyWindow::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ReplyWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  self->trace_.Line("HLLAPI callback=%u\n", message);
  for (const Handler& handler : kHandlers)
    if (handler.message == message) return (self->*handler.handle)(wParam, lParam);
  // The enquiry's number is registered at run time, so it cannot stand in the constant table and
  // is compared here.
  if (message == self->enquiry_) return self->OnEnquiry(wParam, lParam);
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT ReplyWindow::OnCopyData(WPARAM, LPARAM lParam) {
  // Cleared before the record is checked: an empty record also ends the wait, but adds no reply.
  awaitingReply_ = false;
  const auto* record = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (!record || record->cbData == 0 || !record->lpData) return 0;
  // The sender's memory is valid only during this message, so the block takes a copy.
  replies_.emplace_back(record->lpData, record->cbData, NamedWindow(*record));
  if (trace_.On()) {
    trace_.Line("       pointer=0x%p\n", static_cast<const void*>(record));
    trace_.Line("       space=0x%p:%u\n", record->lpData, record->cbData);
    std::string content = "       content";
    const auto* bytes = static_cast<const unsigned char*>(record->lpData);
    static const char digits[] = "0123456789abcdef";
    // The prefix has 14 characters and a byte adds 3, so the dump stops after 329 bytes, at 1001
    // characters.
    for (DWORD i = 0; i < record->cbData && content.size() < 1000; ++i) {
      content += ' ';
      content += digits[bytes[i] >> 4];
      content += digits[bytes[i] & 15];
    }
    trace_.Line("%s\n", content.c_str());
    trace_.Line("       vector=0x%p\n", static_cast<const void*>(replies_.back().Bytes().data()));
  }
  return 0;
}

LRESULT ReplyWindow::OnNotice(WPARAM wParam, LPARAM lParam) {
  owner_.OnNotice(wParam, lParam);
  return 0;
}

LRESULT ReplyWindow::OnTimer(WPARAM wParam, LPARAM lParam) {
  if (wParam == kWaitTimer) owner_.OnWaitTick();
  return DefWindowProcW(window_, WM_TIMER, wParam, lParam);
}

LRESULT ReplyWindow::OnEnquiry(WPARAM wParam, LPARAM lParam) {
  if (wParam == kHllapiAliveProbe && lParam == kHllapiAliveAnswer) return kHllapiAliveAnswer;
  return 0;
}

}  // namespace ql::hllapi
