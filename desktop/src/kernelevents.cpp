#include "desktop/kernelevents.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iterator>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "desktop/quillonctrl.h"
#include "text/utf16.h"

namespace ql::desktop {

wxDEFINE_EVENT(wxEVT_TERMINAL_PAINTED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_COMMSINPUTEMPTIED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_COMMSOUTPUTEMPTIED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_KEYPRESSEMPTIED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_KEYSTRINGEMPTIED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_CONNECT, TCommConnectEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_FIELDENTER, TFieldEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_FIELDEXIT, TFieldEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_FIELDMODIFY, TFieldEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_KBDSTATECHANGE, TKbdStateChangedEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_PRINTCTRL, TPrintCtrlEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_PRINTDATA, TStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_PAUSE, TBooleanStateEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_CAPTURE, TBooleanStateEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_EMCHANGED, TStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_COMMCHANGED, TStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_FTCHANGED, TStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_IMAGECHANGED, TImageChangedEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_IMAGESIZECHANGED, TImageSizeChangedEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_CFGFILEOPENED, TStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_CFGFILESAVED, TStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_COMMSINPUT, TwxCommsInputEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_COMMSOUTPUT, TwxCommsOutputEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_KEYSTRING, TwxKeyStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_BKGNDCOLOUR, TColourEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_MOUSEDOWN, TwxMouseEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_MOUSEUP, TwxMouseEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_MOUSEDBLCLK, TwxMouseEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_MOUSEMOVE, TwxMouseEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_TEXTSELECT, TBooleanStateEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_VIEWINGHISTORY, TBooleanStateEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_PASTE, TBooleanStateEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_HOSTQUIET, TwxHostQuietEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_WATCHSTRING, TwxWatchStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_BEFORE_CONNECT, TBeforeCommConnectEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_WATCHSCREENSTRING, TwxWatchScreenStringEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_HOSTSCREENUPDATE, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_PROMPT_CONNECT_PARAMS, TPromptConnectParamsEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_MACRO, TBooleanStateEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_FILEXFER, TFileTransferEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_MESSAGE, TKernelMessageEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_APPMSG, TAppMsgEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_SCRIPT, TScriptRunEvent);
wxDEFINE_EVENT(wxEVT_KERNEL_FTSTATUS, TFtStatusEvent);

namespace {

template <typename Event>
Event Make(const wxEventTypeTag<Event>& type) {
  return Event(type, kTerminalControlId);
}

wxCommandEvent Plain(wxEventType type) { return wxCommandEvent(type, kTerminalControlId); }

// A zero-terminated text of the kernel's; null gives an empty text.
std::u16string WideText(const char16_t* text) { return text ? std::u16string(View(text)) : std::u16string(); }

// A zero-terminated text of at most `size` bytes.
std::string NarrowText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

template <typename Record>
const Record& RecordAt(uint64_t lParam) {
  return *reinterpret_cast<const Record*>(lParam);
}

void Queue(wxQuillonCtrl& control, const wxEvent& event) { wxPostEvent(&control, event); }

void AtOnce(wxQuillonCtrl& control, wxEvent& event) { control.GetEventHandler()->ProcessEvent(event); }

// The shapes of the events' payloads: each builds its command event from
// wParam and lParam and queues it, or hands it to the control at once when
// its data lives only during the kernel's call or the kernel waits for its
// answer.

// The five buffers and capacities of the packed record, read by name (their
// addresses are not aligned).
struct PromptBuffers {
  std::array<char16_t*, TPromptConnectParamsEvent::kPairs> text;
  std::array<uint32_t, TPromptConnectParamsEvent::kPairs> capacity;
};

PromptBuffers BuffersOf(const ConnectPromptRequest& record) {
  return {{record.text1, record.text2, record.text3, record.text4, record.text5},
          {record.capacity1, record.capacity2, record.capacity3, record.capacity4, record.capacity5}};
}

void PromptConnect(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  auto& record = *reinterpret_cast<ConnectPromptRequest*>(lParam);
  const PromptBuffers asked = BuffersOf(record);
  auto event = Make(wxEVT_KERNEL_PROMPT_CONNECT_PARAMS);
  for (size_t i = 0; i < TPromptConnectParamsEvent::kPairs; ++i) {
    event.Text(i) = WideText(asked.text[i]);
    event.Capacity(i) = asked.capacity[i];
  }
  event.Type = static_cast<int32_t>(record.kind);
  event.Result = static_cast<int32_t>(record.answered);
  AtOnce(control, event);
  record.answered = static_cast<uint32_t>(event.Result);
  // Back into the requester's buffers, read anew: at most capacity - 1
  // characters, zeros after them.
  const PromptBuffers answer = BuffersOf(record);
  for (size_t i = 0; i < TPromptConnectParamsEvent::kPairs; ++i) {
    char16_t* buffer = answer.text[i];
    const uint32_t capacity = answer.capacity[i];
    if (!buffer || capacity == 0) continue;
    const std::u16string& text = event.Text(i);
    const size_t copied = std::min<size_t>(text.size(), capacity);
    std::copy_n(text.begin(), copied, buffer);
    std::fill(buffer + copied, buffer + capacity, u'\0');
    buffer[capacity - 1] = u'\0';
  }
}

void TransferStatus(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& record = RecordAt<FtStatusRecord>(lParam);
  auto event = Make(wxEVT_KERNEL_FTSTATUS);
  event.Kind = record.kind;
  event.Done = record.done;
  event.Total = record.total;
  event.Count1 = record.count1;
  event.Count2 = record.count2;
  switch (record.kind) {
    case kFtFileStarts:
    case kFtProgress:
      event.Text1 = Utf8ToUtf16(NarrowText(record.text1, sizeof record.text1));
      event.Text2 = Utf8ToUtf16(NarrowText(record.text2, sizeof record.text2));
      break;
    // A log line or error text may run on into the second field.
    case kFtMessage:
      event.Message = Utf8ToUtf16(NarrowText(record.text1, kFtStatusLongTextBytes));
      break;
    case kFtErrorText:
      control.LastTransferError = Latin1ToUtf16(NarrowText(record.text1, kFtStatusLongTextBytes));
      break;
    default:
      break;
  }
  Queue(control, event);
}

template <const wxEventTypeTag<wxCommandEvent>& Type>
void Signal(wxQuillonCtrl& control, uint64_t, uint64_t) {
  Queue(control, Plain(Type));
}

// The low 32 bits of a parameter as a signed value.
int32_t Low32(uint64_t value) { return static_cast<int32_t>(value & 0xFFFFFFFF); }

template <typename Event, const wxEventTypeTag<Event>& Type>
void Value(wxQuillonCtrl& control, uint64_t wParam, uint64_t) {
  auto event = Make(Type);
  event.Value = Low32(wParam);
  Queue(control, event);
}

template <const wxEventTypeTag<TStringEvent>& Type>
void Text(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  auto event = Make(Type);
  event.Text = WideText(reinterpret_cast<const char16_t*>(lParam));
  Queue(control, event);
}

template <const wxEventTypeTag<TBooleanStateEvent>& Type>
void State(wxQuillonCtrl& control, uint64_t wParam, uint64_t) {
  auto event = Make(Type);
  event.State = wParam != 0;
  Queue(control, event);
}

template <const wxEventTypeTag<TFieldEvent>& Type>
void Field(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<FieldEventInfo>(lParam);
  auto event = Make(Type);
  event.FieldRow = info.fieldRow;
  event.FieldCol = info.fieldColumn;
  event.Length = info.fieldLength;
  event.FieldAttr = info.fieldAttribute;
  event.VisAttr = info.visualAttribute;
  event.CursorRow = info.cursorRow;
  event.CursorCol = info.cursorColumn;
  Queue(control, event);
}

template <const wxEventTypeTag<TwxMouseEvent>& Type>
void Mouse(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<MouseEventInfo>(lParam);
  auto event = Make(Type);
  event.Button = info.button;
  event.Modifiers = info.modifiers;
  event.X = info.x;
  event.Y = info.y;
  event.Row = info.row;
  event.Column = info.column;
  Queue(control, event);
}

void Connect(wxQuillonCtrl& control, uint64_t wParam, uint64_t lParam) {
  auto event = Make(wxEVT_KERNEL_CONNECT);
  event.State = Low32(wParam);
  // Only the low 16 bits count.
  event.Flag = (lParam & 0xFFFF) != 0;
  Queue(control, event);
}

void KeyboardState(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  auto event = Make(wxEVT_KERNEL_KBDSTATECHANGE);
  event.LowWord = static_cast<int32_t>(lParam & 0xFFFF);
  event.HighWord = static_cast<int32_t>((lParam >> 16) & 0xFFFF);
  Queue(control, event);
}

void ImageChanged(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<ImageChangeInfo>(lParam);
  auto event = Make(wxEVT_KERNEL_IMAGECHANGED);
  event.Reserved = info.reserved;
  event.StartRow = info.startRow;
  event.StartCol = info.startColumn;
  event.Count = info.cellCount;
  Queue(control, event);
}

void ImageSizeChanged(wxQuillonCtrl& control, uint64_t wParam, uint64_t lParam) {
  auto event = Make(wxEVT_KERNEL_IMAGESIZECHANGED);
  event.Rows = Low32(wParam);
  event.Cols = Low32(lParam);
  Queue(control, event);
}

void CommsInput(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<DataEventInfo>(lParam);
  auto event = Make(wxEVT_KERNEL_COMMSINPUT);
  event.Data = info.data;
  event.Length = info.length;
  event.Status = info.value1;
  event.Kind = info.value2;
  AtOnce(control, event);
}

void CommsOutput(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<DataEventInfo>(lParam);
  auto event = Make(wxEVT_KERNEL_COMMSOUTPUT);
  event.Data = info.data;
  event.Length = info.length;
  AtOnce(control, event);
}

void KeyString(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<DataEventInfo>(lParam);
  auto event = Make(wxEVT_KERNEL_KEYSTRING);
  event.Data = info.data;
  event.Length = info.length;
  event.Kind = info.value1;
  AtOnce(control, event);
}

void BackgroundColour(wxQuillonCtrl& control, uint64_t wParam, uint64_t) {
  auto event = Make(wxEVT_KERNEL_BKGNDCOLOUR);
  event.Colour = wxColour(wParam & 0xFF, (wParam >> 8) & 0xFF, (wParam >> 16) & 0xFF, wxALPHA_OPAQUE);
  Queue(control, event);
}

void WatchString(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<WatchStringEventInfo>(lParam);
  auto event = Make(wxEVT_KERNEL_WATCHSTRING);
  event.Text = info.text ? Latin1ToUtf16(info.text) : std::u16string();
  event.Found = info.found;
  event.Handle = info.watchHandle;
  Queue(control, event);
}

// The answer goes back into the kernel's byte.
void BeforeConnect(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  auto* proceed = reinterpret_cast<uint8_t*>(lParam);
  auto event = Make(wxEVT_KERNEL_BEFORE_CONNECT);
  event.Proceed = *proceed;
  AtOnce(control, event);
  *proceed = event.Proceed;
}

void WatchScreenString(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<WatchScreenEventInfo>(lParam);
  auto event = Make(wxEVT_KERNEL_WATCHSCREENSTRING);
  event.Text = WideText(info.text);
  event.Row = info.row;
  event.Col = info.column;
  event.Id = info.id;
  event.Handle = info.watchHandle;
  Queue(control, event);
}

void FileTransfer(wxQuillonCtrl& control, uint64_t wParam, uint64_t lParam) {
  auto event = Make(wxEVT_KERNEL_FILEXFER);
  event.State = Low32(wParam);
  event.Param = Low32(lParam);
  Queue(control, event);
}

void Message(wxQuillonCtrl& control, uint64_t, uint64_t lParam) {
  const auto& info = RecordAt<MessageEventInfo>(lParam);
  auto event = Make(wxEVT_KERNEL_MESSAGE);
  event.Level = info.level;
  event.ErrorId = info.errorId;
  event.Text = WideText(info.stringParam);
  AtOnce(control, event);
}

void AppMessage(wxQuillonCtrl& control, uint64_t wParam, uint64_t lParam) {
  auto event = Make(wxEVT_KERNEL_APPMSG);
  event.Code = Low32(wParam);
  event.Data = lParam;
  AtOnce(control, event);
}

// One kernel event: its number and the shape that delivers it as its
// command event.
struct EventRow {
  int32_t event;
  void (*deliver)(wxQuillonCtrl& control, uint64_t wParam, uint64_t lParam);
};

// Events 5, 9, 10, 25, 43, 47, 50 and above are not converted.
constexpr EventRow kEventRows[] = {
    {NEV_COMMSINPUTEMPTIED, Signal<wxEVT_KERNEL_COMMSINPUTEMPTIED>},
    {NEV_COMMSOUTPUTEMPTIED, Signal<wxEVT_KERNEL_COMMSOUTPUTEMPTIED>},
    {NEV_KEYPRESSEMPTIED, Signal<wxEVT_KERNEL_KEYPRESSEMPTIED>},
    {NEV_KEYSTRINGEMPTIED, Signal<wxEVT_KERNEL_KEYSTRINGEMPTIED>},
    {NEV_CONNECT, Connect},
    {NEV_FIELDENTER, Field<wxEVT_KERNEL_FIELDENTER>},
    {NEV_FIELDEXIT, Field<wxEVT_KERNEL_FIELDEXIT>},
    {NEV_FIELDMODIFY, Field<wxEVT_KERNEL_FIELDMODIFY>},
    {NEV_KBDSTATECHANGE, KeyboardState},
    {NEV_PRINTCTRL, Value<TPrintCtrlEvent, wxEVT_KERNEL_PRINTCTRL>},
    {NEV_PRINTDATA, Text<wxEVT_KERNEL_PRINTDATA>},
    {NEV_PAUSE, State<wxEVT_KERNEL_PAUSE>},
    {NEV_CAPTURE, State<wxEVT_KERNEL_CAPTURE>},
    {NEV_EMCHANGED, Text<wxEVT_KERNEL_EMCHANGED>},
    {NEV_COMMCHANGED, Text<wxEVT_KERNEL_COMMCHANGED>},
    {NEV_FTCHANGED, Text<wxEVT_KERNEL_FTCHANGED>},
    {NEV_IMAGECHANGED, ImageChanged},
    {NEV_IMAGESIZECHANGED, ImageSizeChanged},
    {NEV_CFGFILEOPENED, Text<wxEVT_KERNEL_CFGFILEOPENED>},
    {NEV_CFGFILESAVED, Text<wxEVT_KERNEL_CFGFILESAVED>},
    {NEV_COMMSINPUT, CommsInput},
    {NEV_COMMSOUTPUT, CommsOutput},
    {NEV_KEYSTRING, KeyString},
    {NEV_BKGNDCOLOUR, BackgroundColour},
    {NEV_MOUSEDOWN, Mouse<wxEVT_KERNEL_MOUSEDOWN>},
    {NEV_MOUSEUP, Mouse<wxEVT_KERNEL_MOUSEUP>},
    {NEV_MOUSEDBLCLK, Mouse<wxEVT_KERNEL_MOUSEDBLCLK>},
    {NEV_MOUSEMOVE, Mouse<wxEVT_KERNEL_MOUSEMOVE>},
    {NEV_TEXTSELECT, State<wxEVT_KERNEL_TEXTSELECT>},
    {NEV_VIEWINGHISTORY, State<wxEVT_KERNEL_VIEWINGHISTORY>},
    {NEV_PASTE, State<wxEVT_KERNEL_PASTE>},
    {NEV_HOSTQUIET, Value<TwxHostQuietEvent, wxEVT_KERNEL_HOSTQUIET>},
    {NEV_WATCHSTRING, WatchString},
    {NEV_BEFORE_CONNECT, BeforeConnect},
    {NEV_WATCHSCREENSTRING, WatchScreenString},
    {NEV_HOSTSCREENUPDATE, Signal<wxEVT_KERNEL_HOSTSCREENUPDATE>},
    {NEV_MESSAGE, Message},
    {NEV_PROMPT_CONNECT_PARAMS, PromptConnect},
    {NEV_MACRO, State<wxEVT_KERNEL_MACRO>},
    {NEV_FILEXFER, FileTransfer},
    {NEV_APPMSG, AppMessage},
    {NEV_SCRIPT, Value<TScriptRunEvent, wxEVT_KERNEL_SCRIPT>},
    {NEV_FTSTATUS, TransferStatus},
};
// Each event once, in ascending numbers.
static_assert(std::ranges::adjacent_find(kEventRows, std::greater_equal<>{}, &EventRow::event) ==
              std::end(kEventRows));

}  // namespace

int32_t KernelEventCallback(uint64_t, uint32_t eventId, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  auto* control = reinterpret_cast<wxQuillonCtrl*>(userData);
  if (!control) return 0;
  const auto event = static_cast<int32_t>(eventId);
  const auto* row = std::ranges::find(kEventRows, event, &EventRow::event);
  if (row != std::end(kEventRows)) row->deliver(*control, wParam, lParam);
  return 0;
}

}  // namespace ql::desktop
