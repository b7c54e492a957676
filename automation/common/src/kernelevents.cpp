#include "automationcommon/kernelevents.h"

#include "api/records.h"
#include "memberconventions.h"
#include "text/utf16.h"

namespace ql::automation {
namespace {

using members::RecordText;

// The event's record; null when the kernel sent none.
template <typename Record>
const Record* RecordAt(uint64_t lParam) {
  return reinterpret_cast<const Record*>(lParam);
}

int32_t Low32(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
int32_t Low16(uint64_t value) { return static_cast<int32_t>(value & 0xFFFF); }

bool Nothing(EventArguments&, uint64_t, uint64_t) { return true; }

bool Connect(EventArguments& arguments, uint64_t wParam, uint64_t lParam) {
  arguments.Number(Low32(wParam));
  arguments.Number(Low16(lParam));
  return true;
}

bool Field(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* field = RecordAt<FieldEventInfo>(lParam);
  if (!field) return false;
  for (const int32_t value : {field->fieldRow, field->fieldColumn, field->fieldLength, field->fieldAttribute,
                              field->visualAttribute, field->cursorRow, field->cursorColumn})
    arguments.Number(value);
  return true;
}

bool KeyboardState(EventArguments& arguments, uint64_t wParam, uint64_t lParam) {
  arguments.Number(Low16(wParam));
  arguments.Number(Low16(lParam));
  return true;
}

bool Values(EventArguments& arguments, uint64_t wParam, uint64_t lParam) {
  arguments.Number(Low32(wParam));
  arguments.Number(Low32(lParam));
  return true;
}

// wParam characters at lParam.
bool CountedText(EventArguments& arguments, uint64_t wParam, uint64_t lParam) {
  return arguments.Text({reinterpret_cast<const char16_t*>(lParam), lParam ? static_cast<size_t>(wParam) : 0});
}

bool TerminatedText(EventArguments& arguments, uint64_t, uint64_t lParam) {
  return arguments.Text(RecordText(reinterpret_cast<const char16_t*>(lParam)));
}

bool ImageChanged(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* change = RecordAt<ImageChangeInfo>(lParam);
  if (!change) return false;
  for (const int32_t value : {change->reserved, change->startRow, change->startColumn, change->cellCount})
    arguments.Number(value);
  return true;
}

// A data record's bytes, its status (host input) and its tag.
bool HostInput(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* block = RecordAt<DataEventInfo>(lParam);
  if (!block) return false;
  if (!arguments.Bytes(block->data, static_cast<uint32_t>(block->length))) return false;
  arguments.Number(block->value1);
  arguments.Number(block->value2);
  return true;
}

bool HostOutput(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* block = RecordAt<DataEventInfo>(lParam);
  if (!block) return false;
  if (!arguments.Bytes(block->data, static_cast<uint32_t>(block->length))) return false;
  arguments.Number(block->value2);
  return true;
}

// A text record: the characters and the tag.
bool KeyString(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* text = RecordAt<DataEventInfo>(lParam);
  if (!text) return false;
  if (!arguments.Text({static_cast<const char16_t*>(text->data), text->data ? static_cast<size_t>(text->length) : 0}))
    return false;
  arguments.Number(text->value1);
  return true;
}

// The watched text is the kernel's 8-bit text, Latin-1.
bool WatchString(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* watch = RecordAt<WatchStringEventInfo>(lParam);
  if (!watch) return false;
  if (!arguments.Text(watch->text ? Latin1ToUtf16(watch->text) : std::u16string())) return false;
  arguments.Number(watch->found);
  arguments.Number(watch->watchHandle);
  return true;
}

bool BeforeConnect(EventArguments& arguments, uint64_t, uint64_t lParam) {
  if (!lParam) return false;
  arguments.FlagReference(*reinterpret_cast<const uint8_t*>(lParam) != 0);
  return true;
}

void AllowConnect(const EventArguments& arguments, uint64_t, uint64_t lParam) {
  *reinterpret_cast<uint8_t*>(lParam) = arguments.FlagAt(0) ? 1 : 0;
}

bool WatchScreenString(EventArguments& arguments, uint64_t, uint64_t lParam) {
  const auto* watch = RecordAt<WatchScreenEventInfo>(lParam);
  if (!watch) return false;
  if (!arguments.Text(RecordText(watch->text))) return false;
  for (const int32_t value : {watch->row, watch->column, watch->id, watch->watchHandle}) arguments.Number(value);
  return true;
}

constexpr KernelEventRow kSharedRows[] = {
    {NEV_COMMSINPUTEMPTIED, QL_DISPID_COMMSINPUTEMPTIED, &FireMade<&Nothing>},
    {NEV_COMMSOUTPUTEMPTIED, QL_DISPID_COMMSOUTPUTEMPTIED, &FireMade<&Nothing>},
    {NEV_KEYSTRINGEMPTIED, QL_DISPID_KEYSTRINGEMPTIED, &FireMade<&Nothing>},
    {NEV_CONNECT, QL_DISPID_COMMCONNECTEVENT, &FireMade<&Connect>},
    {NEV_FIELDENTER, QL_DISPID_FIELDENTEREVENT, &FireMade<&Field>},
    {NEV_FIELDEXIT, QL_DISPID_FIELDEXITEVENT, &FireMade<&Field>},
    {NEV_FIELDMODIFY, QL_DISPID_FIELDMODIFYEVENT, &FireMade<&Field>},
    {NEV_KBDSTATECHANGE, QL_DISPID_KBDSTATECHANGEDEVENT, &FireMade<&KeyboardState>},
    {NEV_PRINTCTRL, QL_DISPID_PRINTCTRLEVENT, &FireMade<&ValueArgument>},
    {NEV_PRINTDATA, QL_DISPID_PRINTDATAEVENT, &FireMade<&CountedText>},
    {NEV_PAUSE, QL_DISPID_PAUSEEVENT, &FireMade<&StateArgument>},
    {NEV_CAPTURE, QL_DISPID_CAPTUREEVENT, &FireMade<&StateArgument>},
    {NEV_EMCHANGED, QL_DISPID_EMCHANGED, &FireMade<&TerminatedText>},
    {NEV_COMMCHANGED, QL_DISPID_COMMCHANGED, &FireMade<&TerminatedText>},
    {NEV_FTCHANGED, QL_DISPID_FTCHANGED, &FireMade<&TerminatedText>},
    {NEV_IMAGECHANGED, QL_DISPID_IMAGECHANGEDEVENT, &FireMade<&ImageChanged>},
    {NEV_IMAGESIZECHANGED, QL_DISPID_IMAGESIZECHANGEDEVENT, &FireMade<&Values>},
    {NEV_CFGFILEOPENED, QL_DISPID_CONFIGFILEOPENEDEVENT, &FireMade<&TerminatedText>},
    {NEV_CFGFILESAVED, QL_DISPID_CONFIGFILESAVEDEVENT, &FireMade<&TerminatedText>},
    {NEV_COMMSINPUT, QL_DISPID_COMMSINPUTEVENT, &FireMade<&HostInput>},
    {NEV_COMMSOUTPUT, QL_DISPID_COMMSOUTPUTEVENT, &FireMade<&HostOutput>},
    {NEV_KEYSTRING, QL_DISPID_KEYSTRINGEVENT, &FireMade<&KeyString>},
    {NEV_BKGNDCOLOUR, QL_DISPID_BKGNDCOLOUREVENT, &FireMade<&ValueArgument>},
    {NEV_HOSTQUIET, QL_DISPID_HOSTQUIET, &FireMade<&ValueArgument>},
    {NEV_WATCHSTRING, QL_DISPID_WATCHSTRINGEVENT, &FireMade<&WatchString>},
    {NEV_BEFORE_CONNECT, QL_DISPID_BEFORECOMMCONNECTEVENT, &FireMade<&BeforeConnect, &AllowConnect>},
    {NEV_WATCHSCREENSTRING, QL_DISPID_WATCHSCREENSTRINGEVENT, &FireMade<&WatchScreenString>},
    {NEV_HOSTSCREENUPDATE, QL_DISPID_HOSTSCREENUPDATEEVENT, &FireMade<&Nothing>},
};

}  // namespace

bool ValueArgument(EventArguments& arguments, uint64_t wParam, uint64_t) {
  arguments.Number(Low32(wParam));
  return true;
}

bool StateArgument(EventArguments& arguments, uint64_t wParam, uint64_t) {
  arguments.Flag(wParam != 0);
  return true;
}

std::span<const KernelEventRow> SharedKernelEvents() { return kSharedRows; }

const KernelEventRow* FindKernelEvent(std::initializer_list<std::span<const KernelEventRow>> tables,
                                      int32_t eventId) {
  for (const std::span<const KernelEventRow> table : tables)
    for (const KernelEventRow& row : table)
      if (row.eventId == eventId) return &row;
  return nullptr;
}

}  // namespace ql::automation
