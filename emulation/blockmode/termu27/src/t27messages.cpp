// The module messages the kernel, the comms module and host programs send
// the T27: the terminal type, the default attribute, the comms module's
// name, the host's commands and blocks, the cursor, the cells and fields,
// the keyboard state and the application status line.
#include <algorithm>
#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "termu27/t27em.h"
#include "text/utf16.h"

namespace ql::t27 {
namespace {

// The terminal class under which the telnet module marks each end of
// record in the host data with 0xFE RS US.
constexpr int32_t kT27TerminalKind = 4;
constexpr std::u16string_view kPersonalityNames[] = {u"T27", u"TD830-ASCII", u"TD830-NDL"};
// The comms modules whose names choose the line protocol; "Rerun" replays
// a recorded session and keeps the configured one.
constexpr std::u16string_view kSerialComms = u"Serial";
constexpr std::u16string_view kRerunComms = u"Rerun";
// 0x2013's answers on a poll/select line.
constexpr int32_t kNoPollYet = 2;
constexpr int32_t kTransmissionWaiting = 1;

// Each message reaches the emulation object of the session that got it.
template <int32_t (T27Em::*Member)(WPARAM, void*)>
LRESULT On(void* owner, WPARAM argument, void* record) {
  auto* terminal = dynamic_cast<T27Em*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? (terminal->*Member)(argument, record) : TE_UNKNOWN_MSG;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &On<&T27Em::FillTerminalType>},
    {kEmMsgDefaultAttribute, &On<&T27Em::TakeDefaultAttribute>},
    {kEmMsgCommsName, &On<&T27Em::TakeCommsName>},
    {kEmMsgHostCommand, &On<&T27Em::FoldHostCommand>},
    {kEmMsgT27SendBlock, &On<&T27Em::SendBlock>},
    {kEmMsgSetCursor, &On<&T27Em::SetCursorFromKernel>},
    {kEmMsgReadData, &On<&T27Em::ReadData>},
    {kEmMsgReadFieldData, &On<&T27Em::ReadFieldData>},
    {kEmMsgWriteFieldData, &On<&T27Em::WriteFieldData>},
    {kEmMsgKeyboardState, &On<&T27Em::KeyboardState>},
    {kEmMsgGetStatusMessage, &On<&T27Em::GetStatusMessage>},
    {kEmMsgSetStatusMessage, &On<&T27Em::SetStatusMessage>},
    {kEmMsgGetCursor, &On<&T27Em::GetCursor>},
    {0, nullptr},
};

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
           return lower(x) == lower(y);
         });
}

// The cell request of a kernel data record on the window's page: its
// page-relative position, its count held to the page's end (none for a
// position outside the page) and its buffers (the record is packed: read
// field by field).
CellRequest RequestOf(const EmulationDataRecord& data, const BlockWindow& window) {
  const uint64_t length = data.length;
  const uint64_t attributes = data.attributes;
  const int32_t columns = window.Memory().Columns();
  const int32_t rows = window.RowsPerPage();
  CellRequest request;
  request.row = data.row;
  request.column = data.col;
  request.characters = data.text;
  request.attributes = reinterpret_cast<CellAttr*>(attributes);
  if (request.row < 0 || request.row >= rows || request.column < 0 || request.column >= columns) return request;
  const int64_t left = int64_t{rows - request.row} * columns - request.column;
  request.count = static_cast<int32_t>(std::min<uint64_t>(length, static_cast<uint64_t>(left)));
  return request;
}

EmulationDataRecord* DataOf(void* record) {
  auto* data = static_cast<EmulationDataRecord*>(record);
  return data && data->size == sizeof(EmulationDataRecord) ? data : nullptr;
}

StatusMessageRecord* StatusOf(void* record) {
  auto* message = static_cast<StatusMessageRecord*>(record);
  return message && message->size == sizeof(StatusMessageRecord) ? message : nullptr;
}

}  // namespace

void T27Em::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

int32_t T27Em::FillTerminalType(WPARAM, void* record) {
  const std::u16string name = u"UNISYS-" + std::u16string(kPersonalityNames[personality_ < 0 ? kT27 : personality_]);
  return FillTerminalInfo(record, {name}, size_.rows, size_.columns, TerminalSizeFill::kWhenRowsZero,
                          kT27TerminalKind);
}

int32_t T27Em::TakeDefaultAttribute(WPARAM, void*) {
  CellAttr answer = defaultAttribute_;
  if (Session().KernelMessage(kKernelMsgDefaultAttribute, 0, reinterpret_cast<LPARAM>(&answer)) == TE_OK)
    defaultAttribute_ = answer;
  return TE_OK;
}

int32_t T27Em::TakeCommsName(WPARAM, void* record) {
  const auto* name = static_cast<const char16_t*>(record);
  commsName_ = name ? name : u"";
  if (EqualIgnoringCase(commsName_, kSerialComms))
    Telnet = kPollSelect;
  else if (commsName_ != kRerunComms)
    Telnet = kTelnetProtocol;
  if (started_) ApplyProperties();
  RefreshFilterPasses();
  return TE_OK;
}

int32_t T27Em::FoldHostCommand(WPARAM argument, void* record) {
  if (Telnet != kPollSelect) return TE_OK;
  if (const auto* text = static_cast<const char*>(record)) {
    for (; *text; ++text) blockCheck_ ^= static_cast<uint8_t>(*text);
  } else {
    blockCheck_ ^= static_cast<uint8_t>(argument);
  }
  return TE_OK;
}

int32_t T27Em::SendBlock(WPARAM count, void* record) {
  const auto* text = static_cast<const char16_t*>(record);
  if (!text && count > 0) return TE_INVALID_PARAM;
  if (Telnet == kPollSelect) {
    if (pollState < 0) return kNoPollYet;
    if (outputPending != 0) return kTransmissionWaiting;
  }
  Transmit({text ? text : u"", text ? count : 0});
  return TE_OK;
}

int32_t T27Em::SetCursorFromKernel(WPARAM, void* record) {
  const auto* request = static_cast<const EmSetCursorRequest*>(record);
  BlockWindow* window = CurrentWindow();
  if (!request || !request->row || !request->column) return TE_INVALID_PARAM;
  const int32_t row = *request->row;
  const int32_t column = *request->column;
  if (!window || row < 1 || row > size_.rows || column < 1 || column > size_.columns) return TE_OK;
  window->MoveCursorInMemory(row - 1 + window->ScrollOffset(), column - 1, true);
  if (T27PageState* state = PageState(window->Page())) state->cursor = window->Cursor();
  RedrawStatusLines();
  return TE_OK;
}

namespace {

// Reads leave the count of cells delivered in the record's length.
template <typename Read>
int32_t ReadInto(void* record, const BlockWindow* window, Read read) {
  EmulationDataRecord* data = DataOf(record);
  if (!data) return TE_INVALID_PARAM;
  data->length = window ? static_cast<uint64_t>(std::max(read(*window, RequestOf(*data, *window)), 0)) : 0;
  return TE_OK;
}

}  // namespace

int32_t T27Em::ReadData(WPARAM, void* record) {
  return ReadInto(record, CurrentWindow(),
                  [](const BlockWindow& window, const CellRequest& request) { return window.ReadCells(request); });
}

int32_t T27Em::ReadFieldData(WPARAM, void* record) {
  return ReadInto(record, CurrentWindow(), [](const BlockWindow& window, const CellRequest& request) {
    return window.ReadFieldCells(request);
  });
}

int32_t T27Em::WriteFieldData(WPARAM, void* record) {
  const EmulationDataRecord* data = DataOf(record);
  if (!data) return TE_INVALID_PARAM;
  const uint64_t length = data->length;
  if (!data->text && length > 0) return TE_INVALID_PARAM;
  BlockWindow* window = CurrentWindow();
  if (!window) return TE_OK;
  CellRequest request = RequestOf(*data, *window);
  request.attributes = nullptr;
  window->WriteFieldCells(request);
  return TE_OK;
}

// Asked, never told: the lock is the host's and the keyboard's.
int32_t T27Em::KeyboardState(WPARAM, void* record) {
  auto* state = static_cast<int32_t*>(record);
  if (!state) return TE_INVALID_PARAM;
  *state = keyboardUnlocked ? 0 : 1;
  return TE_OK;
}

// Attributes travel as whole CellAttr records, as EmReadData gives them.
int32_t T27Em::GetStatusMessage(WPARAM, void* record) {
  StatusMessageRecord* message = StatusOf(record);
  if (!message) return TE_INVALID_PARAM;
  const uint64_t characters = message->value1;
  const uint64_t attributes = message->value2;
  const uint64_t asked = message->value3;
  const size_t count = static_cast<size_t>(std::min<uint64_t>(asked, kStatusCells));
  if (characters) std::copy_n(applicationStatus_.begin(), count, reinterpret_cast<char16_t*>(characters));
  if (attributes) std::copy_n(applicationStatusAttributes_.begin(), count, reinterpret_cast<CellAttr*>(attributes));
  return TE_OK;
}

int32_t T27Em::SetStatusMessage(WPARAM, void* record) {
  StatusMessageRecord* message = StatusOf(record);
  if (!message) return TE_INVALID_PARAM;
  const uint64_t characters = message->value1;
  const uint64_t attributes = message->value2;
  const uint64_t asked = message->value3;
  const size_t count = static_cast<size_t>(std::min<uint64_t>(asked, kStatusCells));
  BlankApplicationStatusLine();
  if (characters) std::copy_n(reinterpret_cast<const char16_t*>(characters), count, applicationStatus_.begin());
  if (attributes)
    std::copy_n(reinterpret_cast<const CellAttr*>(attributes), count, applicationStatusAttributes_.begin());
  DrawApplicationStatusLine();
  return TE_OK;
}

// Counted from 1, as 0x20D3 takes them back.
int32_t T27Em::GetCursor(WPARAM, void* record) {
  auto* position = static_cast<CoordinateRecord*>(record);
  const BlockWindow* window = CurrentWindow();
  if (!position) return TE_INVALID_PARAM;
  if (!window) return TE_OK;
  position->mode = 0;
  position->row1 = window->CursorMemoryRow() + 1;
  position->col1 = window->CursorColumn() + 1;
  return TE_OK;
}

}  // namespace ql::t27
