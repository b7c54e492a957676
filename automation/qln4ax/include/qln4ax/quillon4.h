// The terminal control: one session of the GUI kernel (qln4gui) in a child
// window of the host's window.
//
// The control never links against the kernel. When its window is made
// (WM_CREATE) it loads qln4gui.so by full path from its own directory,
// binds the kernel's exports by name, checks the kernel's interface,
// initialises the kernel when it is the first user in the process, and
// creates its session; Run lends the session the window and starts it, and
// from then on the kernel paints the window and takes its input. Before
// that the window shows a picture with the control's version. The window
// may be destroyed and made again; the session stays with the control
// until the control goes.
//
// Everything runs on the thread of the host's GUI: construction, the
// window's messages, the members and destruction.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "automation/automation.h"
#include "automationcommon/comobject.h"
#include "automationcommon/eventconnections.h"
#include "automationcommon/eventinterface.h"
#include "automationcommon/filterevents.h"
#include "automationcommon/kernelclient.h"
#include "automationcommon/membertable.h"
#include "framework/debuglog.h"
#include "platform/gdi.h"

namespace ql::qln4ax {

// A start-up failure, with the text the control shows.
class QuillonaxException : public std::exception {
 public:
  explicit QuillonaxException(std::u16string text) : text_(std::move(text)) {}
  const std::u16string& Text() const { return text_; }
  const char* what() const noexcept override { return "Quillon4 ActiveX start-up failure"; }

 private:
  std::u16string text_;
};

// The control's members (IQuillon4) and their table of entries; the
// entries of IQuillonEmbed.
std::span<const automation::Member> Quillon4Members();
extern const IQuillon4Vtbl kQuillon4Entries;
extern const IQuillonEmbedVtbl kQuillonEmbedEntries;
// The control's event interface, _IQuillon4Events.
extern const automation::EventInterface kQuillon4Events;

class CQuillon4 final : public automation::ComObject {
 public:
  // The trace log and the control's directory are set up, the tables
  // cleared; the kernel is loaded only when the window is made.
  CQuillon4();
  // Shuts the session down, destroys it and releases the kernel.
  ~CQuillon4() override;

  // ---- IQuillon4 ----
  // The members of the session's own (automationcommon/*members.h) work on
  // the control's client; these are the control's.
  automation::KernelClient& Client() { return client_; }
  HRESULT Run(INT* result);
  // The shared Shutdown, and the window shows the picture again.
  HRESULT Shutdown(INT* result);
  // The shared KbdMacro, the mode it runs in traced first.
  HRESULT KbdMacro(BSTR data, INT* result);
  HRESULT GetPreRunDisplayMode(INT* mode);
  HRESULT PutPreRunDisplayMode(INT mode);
  // The configuration dialogs of one module of the session (0 kernel, 1
  // comms, 2 emulation, 3 file transfer), owned by the control's window,
  // the edited configuration written back; failures reported to the
  // session (ReportMessage). Result the reported code, 0 otherwise.
  HRESULT ConfigModule(INT moduleId, INT* result);
  // Posts a message to the session (kernel message 2060), which reports it
  // as its own: the message event, a box by the level and the session's
  // filters; held until the session has started. Nothing without a
  // session.
  void ReportMessage(int32_t alertLevel, int32_t code, const std::u16string& text, int32_t intParam);

  // ---- the kernel's events and filters ----
  // The procedure registered for every kernel event: the waits' bookkeeping,
  // then the event of _IQuillon4Events the kernel event makes, if any.
  static int32_t EventCallback(uint64_t session, uint32_t eventId, uint64_t userData, uint64_t wParam,
                               uint64_t lParam);
  // The filters of streams 1 to 4: each block fired to the sinks, what they
  // changed handed back to the kernel.
  static int32_t CommsInputFilter(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                                  int32_t* status, int32_t* tag);
  static int32_t CommsOutputFilter(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                                   int32_t* tag);
  static int32_t KeyPressFilter(uint64_t session, uint64_t userData, const void** data, uint64_t* count,
                                int32_t* tag);
  static int32_t KeyTextFilter(uint64_t session, uint64_t userData, const void** data, uint64_t* length,
                               int32_t* tag);

  // ---- IQuillonEmbed ----
  HRESULT CreateControlWindow(HWND parent, const RECT* rect, HWND* window);
  HRESULT DestroyControlWindow();
  HRESULT TranslateAccelerator(UINT message, WPARAM wParam, LPARAM lParam);
  HRESULT GetExtent(SIZE* himetric);
  HRESULT SetExtent(const SIZE* himetric);
  HRESULT Draw(HDC dc, const RECT* bounds);

  // ---- the kernel ----
  // WM_CREATE: binds, initialises and creates the session (failures shown
  // in a box), or lends an existing session the new window. 0.
  LRESULT LoadQuillon();
  // The start-up; throws QuillonaxException.
  void StartKernel();
  // Loads the kernel and binds its exports; throws QuillonaxException.
  void BindKernel();
  // One name of the bind list: its entry, under the name or "_" and the
  // name; null when the kernel has neither.
  FARPROC ResolveExport(std::string_view name);
  // Forgets the kernel: the module handle and every entry.
  void ResetKernelTable();
  // WM_DESTROY: the session no longer paints into the window. 0.
  LRESULT OnDestroy();
  // A session property as text (PropGetValueW): the kernel's result, 510
  // when the entry is not bound.
  int32_t GetKernelStringProperty(std::u16string_view name, std::u16string& text);
  // The window message to the kernel's terminal window; 0 when the entry
  // is not bound.
  LRESULT ForwardToKernel(UINT message, WPARAM wParam, LPARAM lParam);

  // The window's procedure calls this for every message.
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void* InterfaceFor(const IID& iid) override;
  void FinalRelease() override;

 private:
  // The message map: the messages the window handles, in the order they
  // are looked at; every other message goes to the default procedure.
  struct Route {
    UINT message;
    LRESULT (CQuillon4::*handle)(UINT message, WPARAM wParam, LPARAM lParam);
  };
  static const Route kMessageMap[];

  LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnDestroyMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnEraseBackground(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnGetDialogCode(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseWheel(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Forwarded(UINT message, WPARAM wParam, LPARAM lParam);

  // Hands the client the control and its procedures for the kernel's
  // registrations.
  void BindEventProcedures();
  // The box of a start-up failure, owned by the control's window.
  void ShowFailure(const std::u16string& text);
  // The texts of a failed initialisation.
  std::u16string InitialisationFailure(int32_t result);
  std::u16string KernelErrorText(int32_t result);
  std::u16string KernelLastErrorText();
  // Lets the kernel go: the library released, the table forgotten.
  void ReleaseKernel();
  // What the window shows before the run, by the display mode: the
  // picture tiled from (0, 0) (the whole tiles that reach into the bounds)
  // with the version, black, or nothing.
  void DrawBeforeRun(HDC dc, const RECT& bounds);

  HMODULE kernel_ = nullptr;
  // The kernel's entries, the session, LastResult, the running flag (set by
  // Run: the kernel paints the window) and the busy flag of the waits,
  // which end when it is cleared.
  automation::KernelClient client_;
  // The control's own directory, with a trailing "/"; empty when unknown.
  std::u16string controlDirectory_;
  // The global INI file offered to the host before the kernel is
  // initialised: empty, never changed by the control.
  std::u16string iniFileName_;
  TDebugLog log_;
  // What the window shows before the run: 0 the picture, 1 black, others
  // nothing.
  int32_t preRunDisplayMode_ = 0;
  HBITMAP placeholder_ = nullptr;
  // The host's size of the control, in HIMETRIC.
  SIZE extent_{5080, 5080};
  HWND window_ = nullptr;

  automation::InterfaceSlot<IQuillon4> dispatch_;
  automation::InterfaceSlot<IQuillonEmbed> embed_;
  automation::EventConnections events_;
  // The events fired through the connection point, as the event interface
  // types them.
  automation::EventSource eventSource_{events_, kQuillon4Events};
  // What a filter's sinks made longer than the kernel's block, kept and
  // only grown.
  automation::FilterBuffers filterBuffers_;
};

}  // namespace ql::qln4ax
