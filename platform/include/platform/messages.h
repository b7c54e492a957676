// Hidden windows, window messages, message queues and window timers.
//
// Every thread that calls one of these functions gets a message queue. A
// window belongs to the thread that created it; its procedure runs on that
// thread only: posted messages and timer ticks come out of the thread's queue
// (GetMessage/PeekMessage, then DispatchMessage), and a SendMessage from
// another thread waits until the owner thread takes it in one of its message
// calls. Windows are never shown: they exist to receive messages.
//
// Window handles are registered numbers, never pointers: a stale or forged
// handle is refused with ERROR_INVALID_WINDOW_HANDLE.
//
// Descriptors watched for a window, and the wake target. A thread's queue
// also watches file descriptors for its windows, in the manner of a socket
// that notifies a window (ql::WatchDescriptor): a ready descriptor wakes
// GetMessage, ql::PumpMessages and ql::MessageQueueFd (which a toolkit's loop
// watches) like a posted message, and is served as the sockets of published
// windows are, from the thread's own message calls. A watch is one-shot: the
// ready descriptor posts its message once, coalesced (one message waits
// however many descriptors are ready), and rests until the next watch call
// arms it again; the owner re-arms after doing its work, so a descriptor
// whose work is held back is simply not re-armed and nothing spins. Watches
// go with their window; a watch whose descriptor is closed is dropped.
// On top of this, platform/net keeps a wake target per thread (a window and
// a message, ql::net::SetWakeTarget): after each of its calls every
// connection driven on that thread (TcpClient, TcpListener, SshClient,
// SshForward) arms a watch of its descriptors for the events it awaits
// (PollEvents) against the target, none for reading while its receive queue
// is full, and posts the target's message at once when it has work that no
// descriptor announces (PollTimeoutMs 0: bytes held inside TLS or libssh).
// The session manager points the target of the kernel's thread at its hidden
// window, where the message runs a poll pass at once: host data reaches the
// session without waiting for the 100 ms tick, which stays for time-outs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/messagequeue.h"
#include "platform/win32types.h"

struct HICON__;
typedef HICON__* HICON;
struct HCURSOR__;
typedef HCURSOR__* HCURSOR;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
struct HMENU__;
typedef HMENU__* HMENU;
typedef WORD ATOM;

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

enum : UINT {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_QUIT = 0x0012,
  WM_COPYDATA = 0x004A,
  WM_TIMER = 0x0113,
  WM_USER = 0x0400,
  WM_APP = 0x8000,
};

// SetWindowLongPtr / GetWindowLongPtr indexes.
enum : int {
  GWLP_WNDPROC = -4,
  GWL_STYLE = -16,
  GWLP_USERDATA = -21,
};

enum : UINT {
  CS_DBLCLKS = 0x0008,
};

enum : DWORD {
  WS_POPUP = 0x80000000,
  // A window cannot be shown here: CreateWindowEx refuses this style.
  WS_VISIBLE = 0x10000000,
  // A host window that shows its vertical or horizontal scroll bar.
  WS_VSCROLL = 0x00200000,
  WS_HSCROLL = 0x00100000,
};

enum : int {
  COLOR_WINDOW = 5,
};

#define IDC_ARROW (reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32512)))

// Errors of the window calls.
enum : DWORD {
  ERROR_INVALID_WINDOW_HANDLE = 1400,
  ERROR_TLW_WITH_WSCHILD = 1406,
  ERROR_CANNOT_FIND_WND_CLASS = 1407,
  ERROR_CLASS_ALREADY_EXISTS = 1410,
  ERROR_CLASS_DOES_NOT_EXIST = 1411,
  ERROR_CLASS_HAS_WINDOWS = 1412,
  ERROR_INVALID_INDEX = 1413,
  ERROR_INVALID_THREAD_ID = 1444,
  ERROR_NOT_ENOUGH_QUOTA = 1816,
};

// Window classes: only the style, the procedure, the instance and the name
// mean something; the other fields are accepted and ignored.
struct WNDCLASSEXA {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
  HICON hIconSm;
};

struct WNDCLASSEXW {
  UINT cbSize;
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
  HICON hIconSm;
};

struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  void* lpData;
};
typedef COPYDATASTRUCT* PCOPYDATASTRUCT;

typedef void (*TIMERPROC)(HWND window, UINT message, UINT_PTR id, DWORD time);

extern "C" {
// ---- window classes ----------------------------------------------------
// Classes are registered per (instance, name); names compare without regard
// to case. A null instance stands for the module (program or library) whose
// code makes the call. A class name must be text: atoms are refused
// (ERROR_INVALID_PARAMETER), as is a wrong cbSize or a null procedure.
// Registering an existing class fails with ERROR_CLASS_ALREADY_EXISTS.
QL_PLATFORM_API ATOM RegisterClassExA(const WNDCLASSEXA* windowClass);
QL_PLATFORM_API ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
// ERROR_CLASS_DOES_NOT_EXIST, or ERROR_CLASS_HAS_WINDOWS while windows of
// the class exist.
QL_PLATFORM_API BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
QL_PLATFORM_API BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
// A stand-in handle for IDC_ARROW (there is no pointer to show), and with a
// GUI backend for IDC_IBEAM, IDC_HAND and IDC_WAIT too (SetCursor shows
// them); null with ERROR_NOT_SUPPORTED for anything else.
QL_PLATFORM_API HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR cursorName);

// ---- windows -------------------------------------------------------------
// Creates a hidden window owned by the calling thread. The class is looked
// up by (instance, name); with a null instance, in the calling module first,
// then the one class of that name any module registered (none or several:
// ERROR_CANNOT_FIND_WND_CLASS). Position, size, menu and the creation
// parameter are ignored; the parent, when given, must be a window of this
// process and the window is destroyed with it. WS_VISIBLE is refused with
// ERROR_NOT_SUPPORTED, and WS_CHILD without a parent with
// ERROR_TLW_WITH_WSCHILD, except where a GUI backend shows the window
// (platform/dialogs.h): CreateWindowExW of a visible popup, or of a child
// of a dialog's window or of a window inside one, makes a window of the
// toolkit at the given place (the procedure gets WM_CREATE, then WM_SIZE).
QL_PLATFORM_API HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
QL_PLATFORM_API HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Only the owner thread destroys a window (ERROR_ACCESS_DENIED otherwise),
// and never a host window, which its toolkit owns (ERROR_ACCESS_DENIED);
// a window the GUI backend shows for a module goes with its toolkit
// window.
// The procedure gets WM_DESTROY while the window still exists; then the
// windows it owns are destroyed, its timers killed, its queued messages
// dropped, its published socket closed, and the handle becomes invalid.
QL_PLATFORM_API BOOL DestroyWindow(HWND window);
// True for a live window of this process, and for a window of another
// process (found with FindWindow) while its process still serves it.
QL_PLATFORM_API BOOL IsWindow(HWND window);
// GWLP_USERDATA and GWLP_WNDPROC; Get also GWL_STYLE, which for a host
// window holds WS_VSCROLL and WS_HSCROLL while the toolkit shows that
// scroll bar (0 for other windows). A window the GUI backend shows for a
// module keeps its style (set too: its toolkit window follows), a dialog's
// window also DWLP_MSGRESULT and DWLP_USER (platform/dialogs.h). Other
// indexes fail with
// ERROR_INVALID_INDEX. Set returns the previous value.
QL_PLATFORM_API LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value);
QL_PLATFORM_API LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
QL_PLATFORM_API LONG_PTR GetWindowLongPtrA(HWND window, int index);
QL_PLATFORM_API LONG_PTR GetWindowLongPtrW(HWND window, int index);
// A window by class name and/or window name (either may be null; names
// compare without regard to case). This process's windows are searched
// first; then, when a class name is given, the published windows of other
// processes of the same user (see ql::PublishWindow): such a window is
// answered with a stand-in handle through which WM_COPYDATA and numeric
// messages reach it. Null with ERROR_NOT_FOUND when there is none (with the
// runtime directory's error when that directory is refused).
QL_PLATFORM_API HWND FindWindowA(LPCSTR className, LPCSTR windowName);
QL_PLATFORM_API HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
// With a null parent: the walk over every window of the class (and name,
// when given), this process's first in the order of their handles, then the
// published windows of other processes in the order of their sockets; each
// call answers the window after childAfter (the first for null), null with
// ERROR_NOT_FOUND after the last. The order stays while windows come and go,
// so a walk never answers a window twice. A parent fails with
// ERROR_NOT_SUPPORTED; a walk needs a class name (ERROR_INVALID_PARAMETER).
QL_PLATFORM_API HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
// The owner thread's id, and (when processId is given) its process id; 0
// for an invalid window.
QL_PLATFORM_API DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
// Returns 0 for every message: hidden windows have no default behaviour; a
// host window's event is left to the toolkit (platform/guibackend.h). A
// window the GUI backend shows for a module keeps its text (WM_SETTEXT,
// WM_GETTEXT, WM_GETTEXTLENGTH) and is destroyed by WM_CLOSE.
QL_PLATFORM_API LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QL_PLATFORM_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- messages --------------------------------------------------------------
// Posts to the window's owner thread; a null window posts a thread message
// to the calling thread. At most 10000 messages wait in one queue; beyond
// that the post fails with ERROR_NOT_ENOUGH_QUOTA. To a window of another
// process only messages from WM_USER upwards go (a registered message by its
// name), one way: the call does not wait, the other process's owner thread
// gets the message in its message calls as a sent message nobody waits for
// (ql::MessageFromOtherProcess holds there), and an answer is dropped.
// Others fail with ERROR_NOT_SUPPORTED; a window whose process has gone with
// ERROR_INVALID_WINDOW_HANDLE.
QL_PLATFORM_API BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QL_PLATFORM_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// ERROR_INVALID_THREAD_ID when the thread has no message queue.
QL_PLATFORM_API BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the procedure directly on the owner thread. From another thread the
// message waits until the owner thread takes it; meanwhile the sender serves
// the messages sent to its own windows, so two threads sending to each other
// do not deadlock. 0 (ERROR_INVALID_WINDOW_HANDLE) for a window that does not
// exist or is destroyed before it takes the message.
// For a window of another process only WM_COPYDATA (its record copied) and
// messages from WM_USER upwards (wParam and lParam as numbers; a registered
// message by its name) are carried; others return 0 with
// ERROR_NOT_SUPPORTED. The reply is awaited at most
// ql::RemoteMessageTimeout() milliseconds (then 0 with ERROR_TIMEOUT).
QL_PLATFORM_API LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
QL_PLATFORM_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// While the calling thread's procedure serves a message that another thread
// or process sent, that sender's SendMessage returns the result at once; the
// procedure's own return value is then dropped. FALSE (nothing done) outside
// such a message, and when it was answered already.
QL_PLATFORM_API BOOL ReplyMessage(LRESULT result);
// Nothing to translate without a keyboard: always FALSE.
QL_PLATFORM_API BOOL TranslateMessage(const MSG* msg);
// WM_QUIT with the exit code is taken after the posted messages.
QL_PLATFORM_API void PostQuitMessage(int exitCode);
// A number from 0xC000 to 0xFFFF, the same for the same name (compared
// without regard to case) throughout the process; 0 with
// ERROR_INVALID_PARAMETER for an empty name, ERROR_NOT_ENOUGH_MEMORY when
// every number is taken.
QL_PLATFORM_API UINT RegisterWindowMessageA(LPCSTR name);
QL_PLATFORM_API UINT RegisterWindowMessageW(LPCWSTR name);

// ---- timers ----------------------------------------------------------------
// Window timers only: the window must belong to the calling thread
// (ERROR_ACCESS_DENIED) and no timer procedure may be given
// (ERROR_NOT_SUPPORTED). The interval is held between 10 ms and 0x7FFFFFFF
// ms. Setting an existing (window, id) timer restarts it. Returns the id (1
// for id 0). A due timer makes one WM_TIMER (wParam the id): it is taken
// after the posted messages, and however often the timer came due meanwhile,
// at most one tick per timer waits.
QL_PLATFORM_API UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT milliseconds, TIMERPROC timerProc);
// Also drops the timer's waiting tick. FALSE with ERROR_INVALID_PARAMETER
// when the window has no such timer.
QL_PLATFORM_API BOOL KillTimer(HWND window, UINT_PTR id);
}

namespace ql {

// ---- extensions of the message calls ---------------------------------------
// PeekMessage that takes only messages whose wParam is also the given value:
// singles out, for example, the queued ticks of one timer of a window.
QL_PLATFORM_API BOOL PeekMessageWithParam(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, WPARAM wParam,
                                          UINT removeMsg);
// True while the calling thread's window procedure runs for a numeric
// message that another process sent: its parameters are plain numbers,
// never addresses of this process.
QL_PLATFORM_API bool MessageFromOtherProcess();
// While the calling thread serves a message from another process: the
// stand-in handle of the published window of that process whose handle
// there is `number`; null for any other number (a window of this process or
// of a third one, or none), and outside such a message.
QL_PLATFORM_API HWND SenderWindow(uint64_t number);
// A WM_COPYDATA record sent one way to a window of another process (its
// bytes copied; the call does not wait for the other process to take it).
// FALSE with ERROR_NOT_SUPPORTED for a window of this process,
// ERROR_INVALID_PARAMETER for a bad record, the send's error otherwise.
QL_PLATFORM_API BOOL PostCopyData(HWND window, HWND sender, const COPYDATASTRUCT& record);

// ---- loops for hosts without a toolkit --------------------------------------
// Gets and dispatches the calling thread's messages until WM_QUIT; returns
// its exit code (-1 when the thread's queue cannot be made).
QL_PLATFORM_API int RunMessageLoop();
// Dispatches the calling thread's messages. With 0 it dispatches what waited
// when it was called (the messages of watched descriptors ready then
// included) and never waits: what those dispatches post, and timers that
// come due meanwhile, wait for the next call. Otherwise it also
// waits for messages until `milliseconds` have passed, and stops
// dispatching once they have.
// Returns false when it took WM_QUIT (its exit code in *exitCode when given),
// true otherwise.
QL_PLATFORM_API bool PumpMessages(DWORD milliseconds, int* exitCode = nullptr);
// A file descriptor that is readable while the calling thread has something
// to dispatch: a posted message, a message sent by another thread or
// process, a due timer, or a watched descriptor that is ready. A toolkit's loop watches it and then calls
// PumpMessages(0). It belongs to the thread's queue: never read or close it.
// -1 when the queue could not be made.
QL_PLATFORM_API int MessageQueueFd();

// ---- descriptors watched for a window ------------------------------------------
// Watches fd for the window, one-shot: once fd is ready for one of `events`
// (POLLIN, POLLOUT, POLLPRI; an error or a hang-up counts as ready too), the
// window gets `message` with wParam and lParam 0 once, posted as
// PostCoalescedMessage posts; the watch then rests until the next call for
// fd arms it again. One watch per descriptor and thread: a new call replaces
// the window, message and events. The window must be a window of the calling
// thread (ERROR_INVALID_WINDOW_HANDLE, ERROR_ACCESS_DENIED); fd must be open
// (ERROR_INVALID_HANDLE); events must hold one of the three and nothing else
// (ERROR_INVALID_PARAMETER). Destroying the window removes its watches. A
// watch whose descriptor is closed is dropped: it never fires, whatever file
// later takes the number.
QL_PLATFORM_API BOOL WatchDescriptor(int fd, short events, HWND window, UINT message, WPARAM wParam);
// Ends the calling thread's watch of fd. FALSE with ERROR_NOT_FOUND when it
// has none, also when fd was closed meanwhile (its watch was dropped).
QL_PLATFORM_API BOOL UnwatchDescriptor(int fd);
// PostMessage to a window of this process, unless a message of the window
// with the same number and wParam already waits: then that one stands for
// both, nothing is posted, and the answer is TRUE.
QL_PLATFORM_API BOOL PostCoalescedMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- test seam ---------------------------------------------------------------
// While held, no window timer of any thread comes due, and ticks that were
// due already wait until the hold ends; a test then shows that work arrives
// by posted messages and watched descriptors alone.
QL_PLATFORM_API void HoldWindowTimers(bool hold);

// ---- windows reachable from other processes ----------------------------------
enum class PublishScope {
  // The one window of its class for the user: a second process publishing
  // the same class fails with ERROR_ALREADY_EXISTS while the first serves.
  PerClass,
  // One of many windows of its class (in several processes, or several in
  // one process).
  PerWindow,
};
// Makes a window of the calling thread reachable from other processes of the
// same user through FindWindow: it listens on a Unix-domain socket in the
// runtime directory, named after its class (and, for PerWindow, the process
// id and the window). Requests are served by the owner thread's message
// calls; the socket closes when the window is destroyed. Fails with the
// runtime directory's error, ERROR_ACCESS_DENIED for a window of another
// thread, ERROR_ALREADY_EXISTS for a window already published, or
// ERROR_FILENAME_EXCED_RANGE when the socket's path would be too long.
QL_PLATFORM_API BOOL PublishWindow(HWND window, PublishScope scope);
// How long a message to a window of another process (and the search for
// one) waits for the other process; 500 ms unless changed.
QL_PLATFORM_API void SetRemoteMessageTimeout(DWORD milliseconds);
QL_PLATFORM_API DWORD RemoteMessageTimeout();

}  // namespace ql
