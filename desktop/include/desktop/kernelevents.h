// Kernel events in the desktop: the one procedure the session panels
// register (KernelEventCallback) turns each kernel event into a command
// event of the terminal control, of a type of its own, which travels up to
// the session panel. Most are queued; those whose data lives only during
// the kernel's call, or whose answer the kernel waits for, are handled at
// once, and the answers of NEV_BEFORE_CONNECT and NEV_PROMPT_CONNECT_PARAMS
// go back into the kernel's records.
#pragma once

#include <wx/colour.h>
#include <wx/event.h>

#include <array>
#include <cstdint>
#include <string>

namespace ql::desktop {

class wxQuillonCtrl;

// Every event a class: a command event carrying the fields the kernel
// event's payload gives, copied whole when queued.
template <typename Derived>
class KernelEvent : public wxCommandEvent {
 public:
  using wxCommandEvent::wxCommandEvent;
  wxEvent* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
};

class TStringEvent : public KernelEvent<TStringEvent> {
 public:
  using KernelEvent::KernelEvent;
  std::u16string Text;
};

class TBooleanStateEvent : public KernelEvent<TBooleanStateEvent> {
 public:
  using KernelEvent::KernelEvent;
  bool State = false;
};

class TColourEvent : public KernelEvent<TColourEvent> {
 public:
  using KernelEvent::KernelEvent;
  wxColour Colour;
};

class TCommConnectEvent : public KernelEvent<TCommConnectEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t State = 0;
  bool Flag = false;
};

class TFieldEvent : public KernelEvent<TFieldEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t FieldRow = 0;
  int32_t FieldCol = 0;
  int32_t Length = 0;
  int32_t FieldAttr = 0;
  int32_t VisAttr = 0;
  int32_t CursorRow = 0;
  int32_t CursorCol = 0;
};

class TKbdStateChangedEvent : public KernelEvent<TKbdStateChangedEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t LowWord = 0;
  int32_t HighWord = 0;
};

class TPrintCtrlEvent : public KernelEvent<TPrintCtrlEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Value = 0;
};

class TImageChangedEvent : public KernelEvent<TImageChangedEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Reserved = 0;
  int32_t StartRow = 0;
  int32_t StartCol = 0;
  int32_t Count = 0;
};

class TImageSizeChangedEvent : public KernelEvent<TImageSizeChangedEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Rows = 0;
  int32_t Cols = 0;
};

// The data of the three data events is the kernel's, valid only while the
// event is handled at once.
class TwxCommsInputEvent : public KernelEvent<TwxCommsInputEvent> {
 public:
  using KernelEvent::KernelEvent;
  const void* Data = nullptr;
  uint64_t Length = 0;
  int32_t Status = 0;
  int32_t Kind = 0;
};

class TwxCommsOutputEvent : public KernelEvent<TwxCommsOutputEvent> {
 public:
  using KernelEvent::KernelEvent;
  const void* Data = nullptr;
  uint64_t Length = 0;
};

class TwxKeyStringEvent : public KernelEvent<TwxKeyStringEvent> {
 public:
  using KernelEvent::KernelEvent;
  const void* Data = nullptr;
  uint64_t Length = 0;
  int32_t Kind = 0;
};

class TwxMouseEvent : public KernelEvent<TwxMouseEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Button = 0;
  int32_t Modifiers = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Row = 0;
  int32_t Column = 0;
};

class TwxHostQuietEvent : public KernelEvent<TwxHostQuietEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Value = 0;
};

class TwxWatchStringEvent : public KernelEvent<TwxWatchStringEvent> {
 public:
  using KernelEvent::KernelEvent;
  std::u16string Text;
  int32_t Found = 0;
  int32_t Handle = 0;
};

class TwxWatchScreenStringEvent : public KernelEvent<TwxWatchScreenStringEvent> {
 public:
  using KernelEvent::KernelEvent;
  std::u16string Text;
  int32_t Row = 0;
  int32_t Col = 0;
  int32_t Id = 0;
  int32_t Handle = 0;
};

class TBeforeCommConnectEvent : public KernelEvent<TBeforeCommConnectEvent> {
 public:
  using KernelEvent::KernelEvent;
  uint8_t Proceed = 1;
};

// The connect-parameter request of a comms module: five texts with the
// capacities (in characters, the terminator counted) of the requester's
// buffers, the kind of prompt, and the result (0: the user confirmed).
class TPromptConnectParamsEvent : public KernelEvent<TPromptConnectParamsEvent> {
 public:
  using KernelEvent::KernelEvent;
  static constexpr size_t kPairs = 5;
  // Pair i (0 to 4): Text1 and Capacity1 ... Text5 and Capacity5.
  std::u16string& Text(size_t i) { return *std::array{&Text1, &Text2, &Text3, &Text4, &Text5}[i]; }
  uint64_t& Capacity(size_t i) {
    return *std::array{&Capacity1, &Capacity2, &Capacity3, &Capacity4, &Capacity5}[i];
  }

  std::u16string Text1;
  uint64_t Capacity1 = 0;
  std::u16string Text2;
  uint64_t Capacity2 = 0;
  std::u16string Text3;
  uint64_t Capacity3 = 0;
  std::u16string Text4;
  uint64_t Capacity4 = 0;
  std::u16string Text5;
  uint64_t Capacity5 = 0;
  int32_t Type = 0;
  int32_t Result = 1;
};

// An error, warning or notice the session reports (the kernel shows it in
// a box up to its MessagePopupFilter level).
class TKernelMessageEvent : public KernelEvent<TKernelMessageEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Level = 0;
  int32_t ErrorId = 0;
  std::u16string Text;
};

class TAppMsgEvent : public KernelEvent<TAppMsgEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Code = 0;
  uint64_t Data = 0;
};

class TFileTransferEvent : public KernelEvent<TFileTransferEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t State = 0;
  int32_t Param = 0;
};

class TScriptRunEvent : public KernelEvent<TScriptRunEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Value = 0;
};

class TFtStatusEvent : public KernelEvent<TFtStatusEvent> {
 public:
  using KernelEvent::KernelEvent;
  int32_t Kind = 0;
  uint64_t Done = 0;
  uint64_t Total = 0;
  int32_t Count1 = 0;
  int32_t Count2 = 0;
  std::u16string Text1;
  std::u16string Text2;
  std::u16string Message;
};

wxDECLARE_EVENT(wxEVT_TERMINAL_PAINTED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_COMMSINPUTEMPTIED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_COMMSOUTPUTEMPTIED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_KEYPRESSEMPTIED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_KEYSTRINGEMPTIED, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_CONNECT, TCommConnectEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_FIELDENTER, TFieldEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_FIELDEXIT, TFieldEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_FIELDMODIFY, TFieldEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_KBDSTATECHANGE, TKbdStateChangedEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_PRINTCTRL, TPrintCtrlEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_PRINTDATA, TStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_PAUSE, TBooleanStateEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_CAPTURE, TBooleanStateEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_EMCHANGED, TStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_COMMCHANGED, TStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_FTCHANGED, TStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_IMAGECHANGED, TImageChangedEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_IMAGESIZECHANGED, TImageSizeChangedEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_CFGFILEOPENED, TStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_CFGFILESAVED, TStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_COMMSINPUT, TwxCommsInputEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_COMMSOUTPUT, TwxCommsOutputEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_KEYSTRING, TwxKeyStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_BKGNDCOLOUR, TColourEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_MOUSEDOWN, TwxMouseEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_MOUSEUP, TwxMouseEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_MOUSEDBLCLK, TwxMouseEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_MOUSEMOVE, TwxMouseEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_TEXTSELECT, TBooleanStateEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_VIEWINGHISTORY, TBooleanStateEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_PASTE, TBooleanStateEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_HOSTQUIET, TwxHostQuietEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_WATCHSTRING, TwxWatchStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_BEFORE_CONNECT, TBeforeCommConnectEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_WATCHSCREENSTRING, TwxWatchScreenStringEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_HOSTSCREENUPDATE, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_PROMPT_CONNECT_PARAMS, TPromptConnectParamsEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_MACRO, TBooleanStateEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_FILEXFER, TFileTransferEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_MESSAGE, TKernelMessageEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_APPMSG, TAppMsgEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_SCRIPT, TScriptRunEvent);
wxDECLARE_EVENT(wxEVT_KERNEL_FTSTATUS, TFtStatusEvent);

// The procedure registered with RegisterEvent; the user data is the
// terminal control to notify (null: ignored).
int32_t KernelEventCallback(uint64_t session, uint32_t eventId, uint64_t userData, uint64_t wParam, uint64_t lParam);

}  // namespace ql::desktop
