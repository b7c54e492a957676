#include "desktop/kernelevents.h"

#include <algorithm>
#include <array>
#include <cstring>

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

void PromptForConnectParams(wxQuillonCtrl& control, uint64_t lParam) {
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

void FileTransferStatus(wxQuillonCtrl& control, uint64_t lParam) {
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

void Field(wxQuillonCtrl& control, const wxEventTypeTag<TFieldEvent>& type, uint64_t lParam) {
  const auto& info = RecordAt<FieldEventInfo>(lParam);
  auto event = Make(type);
  event.FieldRow = info.fieldRow;
  event.FieldCol = info.fieldColumn;
  event.Length = info.fieldLength;
  event.FieldAttr = info.fieldAttribute;
  event.VisAttr = info.visualAttribute;
  event.CursorRow = info.cursorRow;
  event.CursorCol = info.cursorColumn;
  Queue(control, event);
}

void Text(wxQuillonCtrl& control, const wxEventTypeTag<TStringEvent>& type, uint64_t lParam) {
  auto event = Make(type);
  event.Text = WideText(reinterpret_cast<const char16_t*>(lParam));
  Queue(control, event);
}

void State(wxQuillonCtrl& control, const wxEventTypeTag<TBooleanStateEvent>& type, uint64_t wParam) {
  auto event = Make(type);
  event.State = wParam != 0;
  Queue(control, event);
}

void Mouse(wxQuillonCtrl& control, const wxEventTypeTag<TwxMouseEvent>& type, uint64_t lParam) {
  const auto& info = RecordAt<MouseEventInfo>(lParam);
  auto event = Make(type);
  event.Button = info.button;
  event.Modifiers = info.modifiers;
  event.X = info.x;
  event.Y = info.y;
  event.Row = info.row;
  event.Column = info.column;
  Queue(control, event);
}

}  // namespace

int32_t KernelEventCallback(uint64_t, uint32_t eventId, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  auto* control = reinterpret_cast<wxQuillonCtrl*>(userData);
  if (!control) return 0;
  const auto low32 = [](uint64_t value) { return static_cast<int32_t>(value & 0xFFFFFFFF); };
  switch (static_cast<int32_t>(eventId)) {
    case NEV_COMMSINPUTEMPTIED:
      Queue(*control, Plain(wxEVT_KERNEL_COMMSINPUTEMPTIED));
      break;
    case NEV_COMMSOUTPUTEMPTIED:
      Queue(*control, Plain(wxEVT_KERNEL_COMMSOUTPUTEMPTIED));
      break;
    case NEV_KEYPRESSEMPTIED:
      Queue(*control, Plain(wxEVT_KERNEL_KEYPRESSEMPTIED));
      break;
    case NEV_KEYSTRINGEMPTIED:
      Queue(*control, Plain(wxEVT_KERNEL_KEYSTRINGEMPTIED));
      break;
    case NEV_HOSTSCREENUPDATE:
      Queue(*control, Plain(wxEVT_KERNEL_HOSTSCREENUPDATE));
      break;
    case NEV_CONNECT: {
      auto event = Make(wxEVT_KERNEL_CONNECT);
      event.State = low32(wParam);
      // Only the low 16 bits count.
      event.Flag = (lParam & 0xFFFF) != 0;
      Queue(*control, event);
      break;
    }
    case NEV_FIELDENTER:
      Field(*control, wxEVT_KERNEL_FIELDENTER, lParam);
      break;
    case NEV_FIELDEXIT:
      Field(*control, wxEVT_KERNEL_FIELDEXIT, lParam);
      break;
    case NEV_FIELDMODIFY:
      Field(*control, wxEVT_KERNEL_FIELDMODIFY, lParam);
      break;
    case NEV_KBDSTATECHANGE: {
      auto event = Make(wxEVT_KERNEL_KBDSTATECHANGE);
      event.LowWord = static_cast<int32_t>(lParam & 0xFFFF);
      event.HighWord = static_cast<int32_t>((lParam >> 16) & 0xFFFF);
      Queue(*control, event);
      break;
    }
    case NEV_PRINTCTRL: {
      auto event = Make(wxEVT_KERNEL_PRINTCTRL);
      event.Value = low32(wParam);
      Queue(*control, event);
      break;
    }
    case NEV_HOSTQUIET: {
      auto event = Make(wxEVT_KERNEL_HOSTQUIET);
      event.Value = low32(wParam);
      Queue(*control, event);
      break;
    }
    case NEV_SCRIPT: {
      auto event = Make(wxEVT_KERNEL_SCRIPT);
      event.Value = low32(wParam);
      Queue(*control, event);
      break;
    }
    case NEV_PRINTDATA:
      Text(*control, wxEVT_KERNEL_PRINTDATA, lParam);
      break;
    case NEV_EMCHANGED:
      Text(*control, wxEVT_KERNEL_EMCHANGED, lParam);
      break;
    case NEV_COMMCHANGED:
      Text(*control, wxEVT_KERNEL_COMMCHANGED, lParam);
      break;
    case NEV_FTCHANGED:
      Text(*control, wxEVT_KERNEL_FTCHANGED, lParam);
      break;
    case NEV_CFGFILEOPENED:
      Text(*control, wxEVT_KERNEL_CFGFILEOPENED, lParam);
      break;
    case NEV_CFGFILESAVED:
      Text(*control, wxEVT_KERNEL_CFGFILESAVED, lParam);
      break;
    case NEV_PAUSE:
      State(*control, wxEVT_KERNEL_PAUSE, wParam);
      break;
    case NEV_CAPTURE:
      State(*control, wxEVT_KERNEL_CAPTURE, wParam);
      break;
    case NEV_TEXTSELECT:
      State(*control, wxEVT_KERNEL_TEXTSELECT, wParam);
      break;
    case NEV_VIEWINGHISTORY:
      State(*control, wxEVT_KERNEL_VIEWINGHISTORY, wParam);
      break;
    case NEV_PASTE:
      State(*control, wxEVT_KERNEL_PASTE, wParam);
      break;
    case NEV_MACRO:
      State(*control, wxEVT_KERNEL_MACRO, wParam);
      break;
    case NEV_IMAGECHANGED: {
      const auto& info = RecordAt<ImageChangeInfo>(lParam);
      auto event = Make(wxEVT_KERNEL_IMAGECHANGED);
      event.Reserved = info.reserved;
      event.StartRow = info.startRow;
      event.StartCol = info.startColumn;
      event.Count = info.cellCount;
      Queue(*control, event);
      break;
    }
    case NEV_IMAGESIZECHANGED: {
      auto event = Make(wxEVT_KERNEL_IMAGESIZECHANGED);
      event.Rows = low32(wParam);
      event.Cols = low32(lParam);
      Queue(*control, event);
      break;
    }
    case NEV_COMMSINPUT: {
      const auto& info = RecordAt<DataEventInfo>(lParam);
      auto event = Make(wxEVT_KERNEL_COMMSINPUT);
      event.Data = info.data;
      event.Length = info.length;
      event.Status = info.value1;
      event.Kind = info.value2;
      AtOnce(*control, event);
      break;
    }
    case NEV_COMMSOUTPUT: {
      const auto& info = RecordAt<DataEventInfo>(lParam);
      auto event = Make(wxEVT_KERNEL_COMMSOUTPUT);
      event.Data = info.data;
      event.Length = info.length;
      AtOnce(*control, event);
      break;
    }
    case NEV_KEYSTRING: {
      const auto& info = RecordAt<DataEventInfo>(lParam);
      auto event = Make(wxEVT_KERNEL_KEYSTRING);
      event.Data = info.data;
      event.Length = info.length;
      event.Kind = info.value1;
      AtOnce(*control, event);
      break;
    }
    case NEV_BKGNDCOLOUR: {
      auto event = Make(wxEVT_KERNEL_BKGNDCOLOUR);
      event.Colour = wxColour(wParam & 0xFF, (wParam >> 8) & 0xFF, (wParam >> 16) & 0xFF, wxALPHA_OPAQUE);
      Queue(*control, event);
      break;
    }
    case NEV_MOUSEDOWN:
      Mouse(*control, wxEVT_KERNEL_MOUSEDOWN, lParam);
      break;
    case NEV_MOUSEUP:
      Mouse(*control, wxEVT_KERNEL_MOUSEUP, lParam);
      break;
    case NEV_MOUSEDBLCLK:
      Mouse(*control, wxEVT_KERNEL_MOUSEDBLCLK, lParam);
      break;
    case NEV_MOUSEMOVE:
      Mouse(*control, wxEVT_KERNEL_MOUSEMOVE, lParam);
      break;
    case NEV_WATCHSTRING: {
      const auto& info = RecordAt<WatchStringEventInfo>(lParam);
      auto event = Make(wxEVT_KERNEL_WATCHSTRING);
      event.Text = info.text ? Latin1ToUtf16(info.text) : std::u16string();
      event.Found = info.found;
      event.Handle = info.watchHandle;
      Queue(*control, event);
      break;
    }
    case NEV_BEFORE_CONNECT: {
      auto* proceed = reinterpret_cast<uint8_t*>(lParam);
      auto event = Make(wxEVT_KERNEL_BEFORE_CONNECT);
      event.Proceed = *proceed;
      AtOnce(*control, event);
      *proceed = event.Proceed;
      break;
    }
    case NEV_WATCHSCREENSTRING: {
      const auto& info = RecordAt<WatchScreenEventInfo>(lParam);
      auto event = Make(wxEVT_KERNEL_WATCHSCREENSTRING);
      event.Text = WideText(info.text);
      event.Row = info.row;
      event.Col = info.column;
      event.Id = info.id;
      event.Handle = info.watchHandle;
      Queue(*control, event);
      break;
    }
    case NEV_PROMPT_CONNECT_PARAMS:
      PromptForConnectParams(*control, lParam);
      break;
    case NEV_FILEXFER: {
      auto event = Make(wxEVT_KERNEL_FILEXFER);
      event.State = low32(wParam);
      event.Param = low32(lParam);
      Queue(*control, event);
      break;
    }
    case NEV_MESSAGE: {
      const auto& info = RecordAt<MessageEventInfo>(lParam);
      auto event = Make(wxEVT_KERNEL_MESSAGE);
      event.Level = info.level;
      event.ErrorId = info.errorId;
      event.Text = WideText(info.stringParam);
      AtOnce(*control, event);
      break;
    }
    case NEV_APPMSG: {
      auto event = Make(wxEVT_KERNEL_APPMSG);
      event.Code = low32(wParam);
      event.Data = lParam;
      AtOnce(*control, event);
      break;
    }
    case NEV_FTSTATUS:
      FileTransferStatus(*control, lParam);
      break;
    default:
      // Events 5, 9, 10, 25, 43, 47, 50 and above are not converted.
      break;
  }
  return 0;
}

}  // namespace ql::desktop
