// The module messages the kernel sends the terminal: its identity, the
// cursor, selections, the kernel's data, the keyboard and the message line.
#include <algorithm>
#include <array>

#include "api/emulationmessages.h"
#include "emulbase/emulsession.h"
#include "emulbase/terminalinfo.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "term7561/term7561ex.h"

namespace ql::term7561 {
namespace {

constexpr int32_t kSelectionRefused = 10;
constexpr int32_t kNoMessageLine = 10;

// Each message reaches the emulation object of the session that got it.
template <int32_t (Term7561Ex::*Member)(WPARAM, void*)>
LRESULT Handler(void* owner, WPARAM argument, void* record) {
  auto* terminal = dynamic_cast<Term7561Ex*>(static_cast<EmulSession*>(owner)->Emulation());
  if (!terminal) return TE_UNKNOWN_MSG;
  // The kernel reads and writes the form whole, and the display's fields.
  terminal->SettleTail();
  terminal->SendWaitingDisplayFields();
  const LRESULT result = (terminal->*Member)(argument, record);
  terminal->SettleTail();
  terminal->SyncCursor();
  return result;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &Handler<&Term7561Ex::TerminalIdentity>},
    {kEmMsgSetCursor, &Handler<&Term7561Ex::PlaceCursorForOperator>},
    {kEmMsgEmulationToDisplay, &Handler<&Term7561Ex::AdjustSelectionEnd>},
    {kEmMsgDisplayToEmulation, &Handler<&Term7561Ex::AdjustSelectionStart>},
    {kEmMsgWriteData, &Handler<&Term7561Ex::WriteData>},
    {kEmMsgWriteFieldData, &Handler<&Term7561Ex::WriteFieldData>},
    {kEmMsgKeyboardState, &Handler<&Term7561Ex::KeyboardStateQuery>},
    {kEmMsgGetStatusMessage, &Handler<&Term7561Ex::ReadMessageLine>},
    {kEmMsgSetStatusMessage, &Handler<&Term7561Ex::SetMessageLine>},
    {kEmMsgGetCursor, &Handler<&Term7561Ex::CursorQuery>},
    {kEmMsgReserveKeyboard, &Handler<&Term7561Ex::SetKeyboardLock>},
    {0, nullptr},
};

bool Usable(const CoordinateRecord* record) { return record && record->size == sizeof(CoordinateRecord); }
bool Usable(const EmulationDataRecord* record) { return record && record->size == sizeof(EmulationDataRecord); }
bool Usable(const StatusMessageRecord* record) { return record && record->size == sizeof(StatusMessageRecord); }

}  // namespace

// The record's fields are read out of the packed record first.
void Term7561Ex::WriteKernelData(const EmulationDataRecord& data, bool stopAtDelimiter) {
  const uint64_t length = data.length;
  const uint64_t attributes = data.attributes;
  const auto count = static_cast<int32_t>(std::min<uint64_t>(length, kCells));
  Term7561::WriteKernelData(data.text, reinterpret_cast<const CellAttr*>(attributes), count, stopAtDelimiter);
}

void Term7561Ex::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

int32_t Term7561Ex::TerminalIdentity(WPARAM, void* record) {
  return FillTerminalInfo(record, {u"ICL-7561"}, kRows, kColumns);
}

int32_t Term7561Ex::PlaceCursorForOperator(WPARAM, void* record) {
  const auto* request = static_cast<const EmSetCursorRequest*>(record);
  if (!request || !request->row || !request->column) return TE_INVALID_PARAM;
  MoveCursor(*request->row - 1, *request->column - 1);
  return TE_OK;
}

int32_t Term7561Ex::AdjustSelectionEnd(WPARAM, void* record) {
  const auto* position = static_cast<const CoordinateRecord*>(record);
  if (!Usable(position)) return TE_INVALID_PARAM;
  return position->mode != 0 ? kSelectionRefused : TE_OK;
}

int32_t Term7561Ex::AdjustSelectionStart(WPARAM, void* record) {
  auto* position = static_cast<CoordinateRecord*>(record);
  if (!Usable(position)) return TE_INVALID_PARAM;
  position->mode = 0;
  return TE_OK;
}

int32_t Term7561Ex::WriteData(WPARAM, void* record) {
  const auto* data = static_cast<const EmulationDataRecord*>(record);
  if (!Usable(data) || (!data->text && data->length > 0)) return TE_INVALID_PARAM;
  WriteKernelData(*data, false);
  return TE_OK;
}

int32_t Term7561Ex::WriteFieldData(WPARAM, void* record) {
  const auto* data = static_cast<const EmulationDataRecord*>(record);
  if (!Usable(data) || (!data->text && data->length > 0)) return TE_INVALID_PARAM;
  WriteKernelData(*data, true);
  return TE_OK;
}

int32_t Term7561Ex::KeyboardStateQuery(WPARAM, void* record) {
  auto* state = static_cast<int32_t*>(record);
  if (!state) return TE_INVALID_PARAM;
  *state = KeyboardLocked() ? 1 : 0;
  return TE_OK;
}

int32_t Term7561Ex::ReadMessageLine(WPARAM, void* record) {
  auto* message = static_cast<StatusMessageRecord*>(record);
  if (!Usable(message)) return TE_INVALID_PARAM;
  if (!Modes().messageLine) return kNoMessageLine;
  std::array<char16_t, kColumns> characters{};
  std::array<CellAttr, kColumns> attributes{};
  Screen().ReadRowCells(kMessageRow, kColumns, characters.data(), attributes.data(), kColumns);
  // The line's text starts after its delimiter.
  const uint64_t room = message->value3;
  const auto count = static_cast<size_t>(std::min<uint64_t>(room, kColumns - 1));
  if (auto* out = reinterpret_cast<char16_t*>(message->value1)) std::copy_n(characters.begin() + 1, count, out);
  if (auto* out = reinterpret_cast<CellAttr*>(message->value2)) std::copy_n(attributes.begin() + 1, count, out);
  return TE_OK;
}

int32_t Term7561Ex::SetMessageLine(WPARAM, void* record) {
  const auto* message = static_cast<const StatusMessageRecord*>(record);
  if (!Usable(message)) return TE_INVALID_PARAM;
  const auto* text = reinterpret_cast<const char16_t*>(message->value1);
  const uint64_t length = message->value3;
  const auto count = text ? static_cast<size_t>(std::min<uint64_t>(length, kColumns - 2)) : 0;
  SetModes(FormModes{Modes().somFixed, true, Modes().forcedSend, Modes().underscoreFill});
  ClearMessageLine();
  WriteMessage(std::u16string_view(text ? text : u"", count));
  if (message->value2 != 0 && count > 0) {
    // The line's cells show the text in the plain attribute.
    Screen().KeepOnWrite(true, false, true);
    Screen().FillRegion({kMessageRow, 1}, {kMessageRow, static_cast<int32_t>(count)}, CellAttr{0, 0, 0});
    Screen().KeepOnWrite(false, false, false);
  }
  return TE_OK;
}

int32_t Term7561Ex::CursorQuery(WPARAM, void* record) {
  auto* position = static_cast<CoordinateRecord*>(record);
  if (!Usable(position)) return TE_INVALID_PARAM;
  // Counted from 1, as the kernel reads positions and as 8403 gives them.
  position->row1 = Cursor().row + 1;
  position->col1 = Cursor().column + 1;
  position->mode = 0;
  return TE_OK;
}

int32_t Term7561Ex::SetKeyboardLock(WPARAM argument, void*) {
  SetKeyboardFlag(argument != 0);
  return TE_OK;
}

}  // namespace ql::term7561
