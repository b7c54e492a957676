// The module messages of the 3270 display: the range 0x20F0 to 0x2105 that
// the emulation object answers first, and the handler table it registers
// with the session at Start.
#include <algorithm>

#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "term3270/em3270.h"
#include "term3270/term3270keys.h"

namespace ql::ibm3270 {

namespace {

constexpr uint32_t kFirstRangeMessage = 0x20F0;
constexpr uint32_t kLastRangeMessage = 0x2105;
constexpr int32_t kBadRecord = 20;
constexpr int32_t kRefused = 10;
constexpr int32_t kBufferTooSmall = 160;
// 0x2101: the size asked for when the record's is 0.
constexpr uint64_t kZeroFillSize = 1000;
// The session modes 0x20FC reports.
constexpr int32_t kModeDisconnected = 0;
constexpr int32_t kModeBound = 1;
constexpr int32_t kModeUnbound = 2;
constexpr int32_t kModeNvt = 3;

Em3270& EmulationOf(void* owner) { return static_cast<Em3270&>(*static_cast<EmulSession*>(owner)->Emulation()); }

template <LRESULT (*Body)(Em3270&, WPARAM, void*)>
LRESULT Handler(void* owner, WPARAM argument, void* record) {
  return Body(EmulationOf(owner), argument, record);
}

LRESULT TypeAndEnter(Em3270& em, WPARAM count, void* units) {
  const auto* text = static_cast<const uint16_t*>(units);
  for (WPARAM i = 0; text && i < count; ++i) em.HandleKeyPress(text[i], kKeyCharacter);
  em.HandleKeyPress(0, kKeyEnter);
  return TE_OK;
}

LRESULT InjectHostData(Em3270& em, WPARAM count, void* units) {
  if (units) em.InjectHostData({static_cast<const uint16_t*>(units), static_cast<size_t>(count)});
  return TE_OK;
}

LRESULT Description(Em3270&, WPARAM size, void* buffer) {
  constexpr std::u16string_view kText = u"TERM3270 Emulations";
  auto* out = static_cast<char16_t*>(buffer);
  if (!out || size == 0) return TE_OK;
  const size_t count = std::min<size_t>(kText.size(), static_cast<size_t>(size) - 1);
  std::copy_n(kText.begin(), count, out);
  out[count] = 0;
  return TE_OK;
}

LRESULT Nothing(Em3270&, WPARAM, void*) { return TE_OK; }

LRESULT DisplayCharacter(Em3270& em, WPARAM code, void* result) {
  if (result) *static_cast<uint16_t*>(result) = em.DisplayCharacterOf(static_cast<uint16_t>(code));
  return TE_OK;
}

LRESULT HostCharacter(Em3270& em, WPARAM character, void* result) {
  return em.HostCharacterMessage(character, static_cast<uint16_t*>(result));
}

LRESULT FieldAtPosition(Em3270& em, WPARAM, void* record) {
  return em.FieldAtPosition(static_cast<FieldAtPositionRecord*>(record));
}

LRESULT ClearKey(Em3270& em, WPARAM, void*) {
  em.HandleKeyPress(0, kKeyClear);
  return TE_OK;
}

LRESULT FindField(Em3270& em, WPARAM direction, void* record) {
  em.FindFieldMessage(direction, static_cast<FindFieldRecord*>(record));
  return TE_OK;
}

LRESULT TypeText(Em3270& em, WPARAM, void* units) {
  for (const auto* unit = static_cast<const uint16_t*>(units); unit && *unit; ++unit) {
    const int32_t refusal = em.TypeChar(*unit);
    if (refusal != 0) return refusal;
  }
  return TE_OK;
}

LRESULT LightPen(Em3270& em, WPARAM, void*) {
  em.Session().QueryUser(u"TERM3270 CustomMsg_SelectLightPenField()", u"TERM3270 Message Handler", 1);
  return TE_OK;
}

LRESULT SetCursor(Em3270& em, WPARAM, void* record) {
  const auto* request = static_cast<const EmSetCursorRequest*>(record);
  if (request && request->row && request->column) em.SetCursorMessage(*request->row, *request->column);
  return TE_OK;
}

LRESULT AwaitingReply(Em3270& em, WPARAM, void* result) {
  if (result) *static_cast<int32_t*>(result) = em.AwaitingReply() ? 1 : 0;
  return TE_OK;
}

LRESULT ScreenUpdateHook(Em3270& em, WPARAM argument, void* function) {
  em.SetScreenUpdateCallback(reinterpret_cast<Em3270::ScreenUpdateCallback>(function),
                             reinterpret_cast<void*>(argument));
  return TE_OK;
}

LRESULT SelectionStart(Em3270& em, WPARAM, void* record) {
  auto* position = static_cast<CoordinateRecord*>(record);
  if (!position) return TE_OK;
  if (position->mode == 0) {
    position->row2 = position->row1;
    position->col2 = position->col1;
  } else if (position->mode == 2) {
    position->row2 = em.ScreenRows();
    position->col2 = position->col1;
  } else {
    return kRefused;
  }
  return TE_OK;
}

LRESULT SelectionEnd(Em3270& em, WPARAM, void* record) {
  auto* position = static_cast<CoordinateRecord*>(record);
  if (!position) return TE_OK;
  if (position->row2 == em.ScreenRows()) {
    position->mode = 2;
    position->row1 = 0;
  } else {
    position->mode = 0;
    position->row1 = position->row2;
  }
  position->col1 = position->col2;
  return TE_OK;
}

LRESULT KeyboardState(Em3270& em, WPARAM, void* result) {
  if (result) *static_cast<int32_t*>(result) = em.AwaitingReply() ? 1 : em.StatusCode() != 0 ? 2 : 0;
  return TE_OK;
}

LRESULT StatusMessage(Em3270& em, WPARAM, void* record) {
  return em.CopyOperatorArea(static_cast<StatusMessageRecord*>(record));
}

LRESULT SessionType(Em3270&, WPARAM, void* result) {
  if (result) *static_cast<uint16_t*>(result) = 0x44;
  return TE_OK;
}

LRESULT NoticeNextKey(Em3270& em, WPARAM, void*) {
  em.NoticeNextKey();
  return TE_OK;
}

LRESULT FieldFlags(Em3270& em, WPARAM, void* record) {
  return em.FieldFlagsMessage(static_cast<const FieldFlagsRecord*>(record));
}

LRESULT FieldText(Em3270& em, WPARAM, void* record) {
  return em.FieldTextMessage(static_cast<const FieldTextRecord*>(record));
}

LRESULT InputMethodCharacter(Em3270& em, WPARAM, void* record) {
  em.InputMethodCharacter(static_cast<const InputMethodCharacterRecord*>(record));
  return TE_OK;
}

LRESULT SetAwaitingReply(Em3270& em, WPARAM on, void*) {
  const bool was = em.AwaitingReply();
  em.SetAwaitingReply(on != 0);
  em.Session().KernelMessage(kDispMsgKeyboardState, 0,
                             static_cast<LPARAM>(was ? 1 : 0) << 16 | static_cast<LPARAM>(on != 0 ? 1 : 0));
  return TE_OK;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsg3270ClearKey, &Handler<ClearKey>},
    {kEmMsg3270DisplayCharacter, &Handler<DisplayCharacter>},
    {kEmMsgHostCharacter, &Handler<HostCharacter>},
    {kEmMsg3270NoticeNextKey, &Handler<NoticeNextKey>},
    {kEmMsg3270TypeAndEnter, &Handler<TypeAndEnter>},
    {kEmMsg3270InjectHostData, &Handler<InjectHostData>},
    {kEmMsg3270Description, &Handler<Description>},
    {kEmMsg3270Nothing, &Handler<Nothing>},
    {kEmMsg3270FindField, &Handler<FindField>},
    {kEmMsg3270FieldFlags, &Handler<FieldFlags>},
    {kEmMsg3270FieldText, &Handler<FieldText>},
    {kEmMsgFieldAtPosition, &Handler<FieldAtPosition>},
    {kEmMsg3270TypeText, &Handler<TypeText>},
    {kEmMsg3270LightPen, &Handler<LightPen>},
    {kEmMsgSetCursor, &Handler<SetCursor>},
    {kEmMsg3270AwaitingReply, &Handler<AwaitingReply>},
    {kEmMsg3270ScreenUpdateHook, &Handler<ScreenUpdateHook>},
    {kEmMsgEmulationToDisplay, &Handler<SelectionStart>},
    {kEmMsgDisplayToEmulation, &Handler<SelectionEnd>},
    {kEmMsg3270SessionType, &Handler<SessionType>},
    {kEmMsg3270SetAwaitingReply, &Handler<SetAwaitingReply>},
    {kEmMsgKeyboardState, &Handler<KeyboardState>},
    {kEmMsgGetStatusMessage, &Handler<StatusMessage>},
    {kEmMsgTypedCharacter, &Handler<InputMethodCharacter>},
    {0, nullptr},
};

}  // namespace

void Em3270::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

int32_t Em3270::RangeMessage(uint32_t id, WPARAM argument, void* record) {
  if (id < kFirstRangeMessage || id > kLastRangeMessage) return TE_UNKNOWN_MSG;
  switch (id) {
    case kEmMsgGetCursor: {
      auto* position = static_cast<CoordinateRecord*>(record);
      if (!position || position->size != sizeof(CoordinateRecord)) return kBadRecord;
      const Partition* partition = CurrentPartition();
      const int32_t columns = partition && partition->columns > 0 ? partition->columns : 1;
      position->row1 = CursorAddress() / columns + 1;
      position->col1 = CursorAddress() % columns + 1;
      return TE_OK;
    }
    case kEmMsgConnectionState:
      if (argument == 0 || argument == 3) {
        bound_ = false;
        streamMode_ = kStreamNvt;
        connected_ = false;
        Reset(0, 0, 0);
      } else if (argument == 1) {
        Session().KernelMessage(kKernelMsgAnnounceInputLanguage, 1, 0);
        connected_ = true;
      }
      return TE_OK;
    case kEmMsg3270SessionMode: {
      if (!record) return TE_OK;
      int32_t mode = kModeUnbound;
      if (!connected_) {
        mode = kModeDisconnected;
      } else if (streamMode_ == kStreamNvt) {
        mode = kModeNvt;
      } else if (bound_) {
        mode = kModeBound;
      }
      *static_cast<int32_t*>(record) = mode;
      return TE_OK;
    }
    case kEmMsgInputMethod: {
      const auto* input = static_cast<const InputMethodRecord*>(record);
      // The window announces the input language whenever it gets a window:
      // a language without an input method is no attempt to use one.
      if (input && input->kind == 1 && input->value == 0 && !settings3270_.DBCSEnabled) return TE_OK;
      if (!settings3270_.DBCSEnabled) {
        const TKernelInterface& kernel = Session().Kernel();
        kernel.Call(kernel.ExpScrSoundTone, 0, 1, 1, 0);
        return TE_OK;
      }
      if (!input) return TE_OK;
      if (input->kind == 1) {
        dbcsKeyboard_ = true;
        inputMethodType_ = input->value;
      } else if (input->kind == 2) {
        keyboardModeChar_ = input->letter;
        SetInputMode(input->value);
      }
      return TE_OK;
    }
    case kEmMsg3270Paste:
      if (record) TypedPaste({static_cast<const uint16_t*>(record), static_cast<size_t>(argument)}, false);
      return TE_OK;
    case kEmMsgKernelCodeTables: return GetKernelCodeTables(static_cast<KernelCodeTablesRecord*>(record));
    case kEmMsg3270Cut: return CutCells(static_cast<const ClipboardCutRecord*>(record));
    case kEmMsg3270ZeroFill: {
      auto* bytes = static_cast<uint8_t*>(record);
      if (!bytes) return TE_OK;
      uint64_t size = 0;
      std::copy_n(bytes + 24, sizeof size, reinterpret_cast<uint8_t*>(&size));
      if (size == 0) {
        std::copy_n(reinterpret_cast<const uint8_t*>(&kZeroFillSize), sizeof size, bytes + 24);
        return kBufferTooSmall;
      }
      uint8_t* target = nullptr;
      std::copy_n(bytes + 32, sizeof target, reinterpret_cast<uint8_t*>(&target));
      if (target) std::fill_n(target, size, uint8_t{0});
      return TE_OK;
    }
    case kEmMsg3270PastePrivate: {
      const auto* bytes = static_cast<const uint8_t*>(record);
      if (!bytes) return TE_OK;
      // Another program's block: its text ends at 0xFFFF, or at the end of
      // the block when it has none.
      uint64_t size = 0;
      std::copy_n(bytes + 24, sizeof size, reinterpret_cast<uint8_t*>(&size));
      const uint16_t* units = nullptr;
      std::copy_n(bytes + 32, sizeof units, reinterpret_cast<uint8_t*>(&units));
      const size_t available = static_cast<size_t>(size / sizeof(uint16_t));
      size_t count = 0;
      while (units && count < available && units[count] != 0xFFFF) ++count;
      if (units) TypedPaste({units, count}, true);
      return TE_OK;
    }
    case kEmMsgScreenCopy: {
      auto* copy = static_cast<ScreenCopyRecord*>(record);
      if (!copy || copy->size != sizeof(ScreenCopyRecord)) return kBadRecord;
      copy->topRows = 0;
      copy->bottomRows = 1;
      return TE_OK;
    }
    case kEmMsgPasteUndo: RestoreUndoCopy(); return TE_OK;
    default: return TE_UNKNOWN_MSG;
  }
}

}  // namespace ql::ibm3270
