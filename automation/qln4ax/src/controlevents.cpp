// The control's events: its event interface _IQuillon4Events as a table of
// members with the variant types of their arguments (those the COM object
// shares and the control's own), the kernel events it
// fires beyond those the COM object shares (automationcommon/
// kernelevents.h), the event procedure the kernel calls for every
// registered event, and its filter procedures of the four data streams.
// The GUI kernel raises events and runs filters on the control's own
// thread, so each is fired at once and what the sinks answered is in
// place when the kernel goes on.
#include <algorithm>
#include <iterator>
#include <string>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "automationcommon/eventmembers.h"
#include "automationcommon/filterevents.h"
#include "automationcommon/kernelevents.h"
#include "automationcommon/waitmembers.h"
#include "qln4ax/quillon4.h"

namespace ql::qln4ax {
namespace {

using automation::EventArguments;
using automation::EventMember;
using automation::EventSource;
using automation::FireMade;
using automation::KernelEventRow;

using namespace automation::parameters;

constexpr VARTYPE kFilterKeyPress[] = {kNumberRef, kNumberRef, kNumberRef, kNumberRef, kNumberRef, kNumberRef, kFlagRef};
constexpr VARTYPE kFiveNumbers[] = {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4};
constexpr VARTYPE kSixNumbers[] = {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4};
constexpr VARTYPE kMessage[] = {VT_I4, VT_BSTR, VT_BSTR, VT_I4, VT_I4};
constexpr VARTYPE kPromptConnectParams[] = {kTextRef, kTextRef, kTextRef, kTextRef, kTextRef, kNumberRef, kNumberRef};
constexpr VARTYPE kScriptRun[] = {kTextRef, VT_I4, kFlagRef};

// The control's members beyond those the COM object has too.
constexpr EventMember kOwnEventMembers[] = {
    {u"FilterKeyPress", QL_DISPID_FILTERKEYPRESS, kFilterKeyPress},
    {u"MouseDownEvent", QL_DISPID_MOUSEDOWNEVENT, kSixNumbers},
    {u"MouseDblClkEvent", QL_DISPID_MOUSEDBLCLKEVENT, kSixNumbers},
    {u"MouseUpEvent", QL_DISPID_MOUSEUPEVENT, kSixNumbers},
    {u"MouseMoveEvent", QL_DISPID_MOUSEMOVEEVENT, kFiveNumbers},
    {u"ViewHistoryEvent", QL_DISPID_VIEWHISTORYEVENT, kOneFlag},
    {u"MessageEvent", QL_DISPID_MESSAGEEVENT, kMessage},
    {u"PromptConnectParamsEvent", QL_DISPID_PROMPTCONNECTPARAMSEVENT, kPromptConnectParams},
    {u"MacroEvent", QL_DISPID_MACROEVENT, kOneNumber},
    {u"InitEvent", QL_DISPID_INITEVENT, kIniFileName},
    {u"KeyPressEvent", QL_DISPID_KEYPRESSEVENT, kSixNumbers},
    {u"ScriptEvent", QL_DISPID_SCRIPTEVENT, kOneNumber},
    {u"ScriptRunEvent", QL_DISPID_SCRIPTRUNEVENT, kScriptRun},
};
constexpr auto kEventMembers = automation::WithSharedEvents(kOwnEventMembers);

bool Mouse(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* mouse = reinterpret_cast<const MouseEventInfo*>(lParam);
  if (!mouse) return false;
  for (const int32_t value : {mouse->button, mouse->modifiers, mouse->x, mouse->y, mouse->row, mouse->column})
    arguments.Number(value);
  return true;
}

bool MouseMove(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* mouse = reinterpret_cast<const MouseEventInfo*>(lParam);
  if (!mouse) return false;
  for (const int32_t value : {mouse->modifiers, mouse->x, mouse->y, mouse->row, mouse->column}) arguments.Number(value);
  return true;
}

std::u16string_view TextAt(const char16_t* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

bool Message(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* message = reinterpret_cast<const MessageEventInfo*>(lParam);
  if (!message) return false;
  arguments.Number(message->errorId);
  if (!arguments.Text(TextAt(message->errorText)) || !arguments.Text(TextAt(message->stringParam))) return false;
  arguments.Number(message->intParam);
  arguments.Number(message->level);
  return true;
}

// One KeyPressEvent a key record of the block, each with the block's tag.
void FireKeyPresses(EventSource& events, DISPID member, uint64_t, uint64_t lParam) {
  const auto* block = reinterpret_cast<const DataEventInfo*>(lParam);
  if (!block || !block->data) return;
  const auto* keys = static_cast<const KeyPressRecord*>(block->data);
  for (uint64_t index = 0; index < block->length; ++index) {
    const KeyPressRecord& key = keys[index];
    EventArguments arguments;
    arguments.Number(static_cast<int16_t>(key.virtualKey));
    arguments.Number(static_cast<int16_t>(key.emulationKey));
    arguments.Number(key.character);
    arguments.Number(static_cast<int32_t>(key.shiftState));
    arguments.Number(key.action);
    arguments.Number(block->value1);
    events.Fire(member, arguments);
  }
}

// The five texts by reference, the kind and the answer the kernel's own;
// each text goes back into its buffer cut to the buffer's capacity - 1.
// When a text cannot be made nothing is fired and the prompt is left
// unanswered (1).
void FirePromptConnectParams(EventSource& events, DISPID member, uint64_t, uint64_t lParam) {
  auto* prompt = reinterpret_cast<ConnectPromptRequest*>(lParam);
  if (!prompt) return;
  struct Buffer {
    char16_t* text;
    uint32_t capacity;
  };
  const Buffer buffers[] = {{prompt->text1, prompt->capacity1},
                            {prompt->text2, prompt->capacity2},
                            {prompt->text3, prompt->capacity3},
                            {prompt->text4, prompt->capacity4},
                            {prompt->text5, prompt->capacity5}};
  EventArguments arguments;
  size_t slots[std::size(buffers)];
  for (size_t index = 0; index < std::size(buffers); ++index) {
    const Buffer& buffer = buffers[index];
    std::u16string_view text;
    if (buffer.text && buffer.capacity != 0)
      text = std::u16string_view(buffer.text, std::char_traits<char16_t>::length(buffer.text));
    const auto slot = arguments.TextReference(text);
    if (!slot) {
      prompt->answered = 1;
      return;
    }
    slots[index] = *slot;
  }
  arguments.Variable(reinterpret_cast<int32_t*>(&prompt->kind));
  arguments.Variable(reinterpret_cast<int32_t*>(&prompt->answered));
  if (!events.Fire(member, arguments)) return;
  for (size_t index = 0; index < std::size(buffers); ++index) {
    const Buffer& buffer = buffers[index];
    if (!buffer.text || buffer.capacity == 0) continue;
    const BSTR answer = arguments.TextAt(slots[index]);
    const size_t length = std::min<size_t>(SysStringLen(answer), buffer.capacity - 1);
    std::copy_n(answer ? answer : u"", length, buffer.text);
    buffer.text[length] = 0;
  }
}

bool ScriptRun(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* script = reinterpret_cast<const ScriptRunEventInfo*>(lParam);
  if (!script) return false;
  const std::u16string_view text =
      script->text ? std::u16string_view(script->text, static_cast<size_t>(script->length)) : std::u16string_view();
  if (!arguments.TextReference(text)) return false;
  arguments.Number(script->kind);
  arguments.FlagReference(script->run != 0);
  return true;
}

// A changed script text is not handed back; only whether it runs.
void LetScriptRun(const EventArguments& arguments, uint64_t, uint64_t lParam) {
  reinterpret_cast<ScriptRunEventInfo*>(lParam)->run = arguments.FlagAt(0) ? 1 : 0;
}

constexpr KernelEventRow kControlRows[] = {
    {NEV_KEYPRESS, QL_DISPID_KEYPRESSEVENT, &FireKeyPresses},
    {NEV_MOUSEDOWN, QL_DISPID_MOUSEDOWNEVENT, &FireMade<&Mouse>},
    {NEV_MOUSEUP, QL_DISPID_MOUSEUPEVENT, &FireMade<&Mouse>},
    {NEV_MOUSEDBLCLK, QL_DISPID_MOUSEDBLCLKEVENT, &FireMade<&Mouse>},
    {NEV_MOUSEMOVE, QL_DISPID_MOUSEMOVEEVENT, &FireMade<&MouseMove>},
    {NEV_TEXTSELECT, QL_DISPID_TEXTSELECTEVENT, &FireMade<&automation::ValueArgument>},
    {NEV_VIEWINGHISTORY, QL_DISPID_VIEWHISTORYEVENT, &FireMade<&automation::StateArgument>},
    {NEV_MESSAGE, QL_DISPID_MESSAGEEVENT, &FireMade<&Message>},
    {NEV_PROMPT_CONNECT_PARAMS, QL_DISPID_PROMPTCONNECTPARAMSEVENT, &FirePromptConnectParams},
    {NEV_MACRO, QL_DISPID_MACROEVENT, &FireMade<&automation::ValueArgument>},
    {NEV_SCRIPT, QL_DISPID_SCRIPTEVENT, &FireMade<&automation::ValueArgument>},
    {NEV_SCRIPTRUN, QL_DISPID_SCRIPTRUNEVENT, &FireMade<&ScriptRun, &LetScriptRun>},
};

}  // namespace

const automation::EventInterface kQuillon4Events{kEventMembers};

void CQuillon4::BindEventProcedures() {
  automation::KernelRegistrations& held = client_.registrations;
  held.userData = reinterpret_cast<uint64_t>(this);
  held.onEvent = &CQuillon4::EventCallback;
  // The kernel's messages have no switch of their own: the session's
  // MessageEventFilter says which of them raise the event, and the control
  // passes on each one it is given.
  held.eventSwitches[NEV_MESSAGE] = true;
  // Stream 1's filter is called with the block's status as well.
  held.filters = {nullptr, reinterpret_cast<FilterProc>(reinterpret_cast<void (*)()>(&CQuillon4::CommsInputFilter)),
                  &CQuillon4::CommsOutputFilter, &CQuillon4::KeyPressFilter, &CQuillon4::KeyTextFilter};
}

int32_t CQuillon4::EventCallback(uint64_t, uint32_t eventId, uint64_t userData, uint64_t wParam, uint64_t lParam) {
  auto* control = reinterpret_cast<CQuillon4*>(userData);
  const auto id = static_cast<int32_t>(eventId);
  try {
    if (!automation::NoteWaitEvent(control->client_, id, wParam, lParam)) return 0;
    if (const KernelEventRow* row = automation::FindKernelEvent({kControlRows, automation::SharedKernelEvents()}, id))
      row->fire(control->eventSource_, row->member, wParam, lParam);
  } catch (...) {
    // A sink's failure stays with the control; the kernel goes on.
  }
  return 0;
}

int32_t CQuillon4::CommsInputFilter(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t* status,
                                    int32_t* tag) {
  auto* control = reinterpret_cast<CQuillon4*>(userData);
  automation::FilterBytes(control->eventSource_, QL_DISPID_FILTERCOMMSINPUT, control->filterBuffers_.hostInput, data,
                          length, status, tag);
  return 0;
}

int32_t CQuillon4::CommsOutputFilter(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t* tag) {
  auto* control = reinterpret_cast<CQuillon4*>(userData);
  automation::FilterBytes(control->eventSource_, QL_DISPID_FILTERCOMMSOUTPUT, control->filterBuffers_.hostOutput, data,
                          length, nullptr, tag);
  return 0;
}

int32_t CQuillon4::KeyPressFilter(uint64_t, uint64_t userData, const void** data, uint64_t* count, int32_t* tag) {
  automation::FilterKeyPress(reinterpret_cast<CQuillon4*>(userData)->eventSource_, data, count, tag);
  return 0;
}

int32_t CQuillon4::KeyTextFilter(uint64_t, uint64_t userData, const void** data, uint64_t* length, int32_t* tag) {
  auto* control = reinterpret_cast<CQuillon4*>(userData);
  automation::FilterText(control->eventSource_, control->filterBuffers_.keyText, data, length, tag);
  return 0;
}

}  // namespace ql::qln4ax
