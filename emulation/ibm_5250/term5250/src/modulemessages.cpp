// The module messages the kernel, the comms module and host programs send
// the 5250 display: the terminal type and the 5250 environment the comms
// module negotiates, the field queries, the cursor and the keyboard state.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"
#include "term5250/term5250em.h"

namespace ql::ibm5250 {

namespace {

void PutText(char (&out)[11], const char* text) {
  std::memset(out, 0, sizeof out);
  std::snprintf(out, sizeof out, "%s", text);
}

bool UsesJapaneseKeyboard(int32_t codePage) {
  return codePage == 930 || codePage == 932 || codePage == 939 || codePage == 100930 || codePage == 100939;
}

// The fourteen messages the module enters into the base's handler table;
// each reaches the emulation object of the session that got it.
template <uint32_t Id>
LRESULT Handler(void* owner, WPARAM argument, void* record) {
  auto* em = dynamic_cast<Term5250Em*>(static_cast<EmulSession*>(owner)->Emulation());
  return em ? em->ModuleMessage(Id, argument, record) : TE_UNKNOWN_MSG;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &Handler<kEmMsgTerminalType>},
    {kEmMsg3270Description, &Handler<kEmMsg3270Description>},
    {kEmMsg3270Nothing, &Handler<kEmMsg3270Nothing>},
    {kEmMsg3270FindField, &Handler<kEmMsg3270FindField>},
    {kEmMsg3270FieldFlags, &Handler<kEmMsg3270FieldFlags>},
    {kEmMsg3270FieldText, &Handler<kEmMsg3270FieldText>},
    {kEmMsg5250ReadTextFormat, &Handler<kEmMsg5250ReadTextFormat>},
    {kEmMsg5250SetCursor, &Handler<kEmMsg5250SetCursor>},
    {kEmMsg5250Info, &Handler<kEmMsg5250Info>},
    {kEmMsg5250PrinterChanged, &Handler<kEmMsg5250PrinterChanged>},
    {kEmMsg3270SetAwaitingReply, &Handler<kEmMsg3270SetAwaitingReply>},
    {kEmMsg5250KeyboardState, &Handler<kEmMsg5250KeyboardState>},
    {kEmMsg3270AwaitingReply, &Handler<kEmMsg3270AwaitingReply>},
    {kEmMsgConnectionState, &Handler<kEmMsgConnectionState>},
    {0, nullptr},
};

}  // namespace

void Term5250Em::RegisterMessageHandlers() { Session().MessageHandlers().Add(kHandlers); }

int32_t Term5250Em::ModuleMessage(uint32_t id, WPARAM argument, void* record) {
  switch (id) {
    case kEmMsgConnectionState:
      if (argument == 1) ResetPerformed();
      if (argument == 2) inhibit_status = kKeyboardLocked;
      return TE_OK;
    case kEmMsgTerminalType:
      if (record) FillTerminalType(*static_cast<TerminalInfoRecord*>(record));
      return TE_OK;
    case kEmMsg5250Info:
      if (record) FillEnvironment(*static_cast<Info5250Record*>(record));
      return TE_OK;
    case kEmMsg3270Description:
      // The module keeps no status text: the caller gets an empty one.
      if (record && argument > 0) *static_cast<char16_t*>(record) = 0;
      return TE_OK;
    case kEmMsg3270Nothing:
    case kEmMsg5250PrinterChanged:
      PrinterChanged();
      return TE_OK;
    case kEmMsg3270FindField: {
      if (!record) return TE_OK;
      auto& find = *static_cast<FindFieldRecord*>(record);
      *find.foundRow = -1;
      *find.foundColumn = -1;
      const int32_t position = (*find.row - 1) * columns_ + (*find.column - 1);
      const uint8_t attribute = *find.attribute;
      const int32_t found =
          table_.FindField(position, attribute, find.exact != 0, (attribute & 0x20) != 0, argument != 0);
      if (found >= 0) {
        *find.foundRow = found / columns_ + 1;
        *find.foundColumn = found % columns_ + 1;
      }
      return TE_OK;
    }
    case kEmMsg3270FieldFlags: {
      if (!record) return TE_OK;
      auto& query = *static_cast<FieldFlagsRecord*>(record);
      const int32_t start = table_.FieldStartAtOrBefore((*query.row - 1) * columns_ + (*query.column - 1));
      if (start >= 0 && query.flags) *query.flags = table_.AttributeAt(start);
      return TE_OK;
    }
    case kEmMsg3270FieldText: {
      if (!record) return TE_OK;
      auto& query = *static_cast<FieldTextRecord*>(record);
      CopyFieldText((*query.row - 1) * columns_ + (*query.column - 1), query.text, query.count);
      return TE_OK;
    }
    case kEmMsg5250ReadTextFormat: {
      if (!record) return TE_OK;
      auto& read = *static_cast<ReadTextFormatRecord*>(record);
      if (read.count > 0 && read.text && read.format) {
        ReadFieldCells((read.row - 1) * columns_ + read.column - 1, read.count, read.text, read.format);
      }
      return TE_OK;
    }
    case kEmMsg5250SetCursor: {
      if (!record) return TE_OK;
      const auto& point = *static_cast<const PositionPointersRecord*>(record);
      SetCursorFromPoint(*point.row, *point.column);
      return TE_OK;
    }
    case kEmMsg3270SetAwaitingReply:
      fSendLock = argument != 0 ? 1 : 0;
      return TE_OK;
    case kEmMsg5250KeyboardState:
      if (record) *static_cast<int32_t*>(record) = fSendLock ? 1 : inhibit_status == kKeyboardLocked ? 2 : 0;
      return TE_OK;
    case kEmMsg3270AwaitingReply:
      if (record) *static_cast<int32_t*>(record) = inhibit_status == kKeyboardLocked || fSendLock ? 1 : 0;
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

int32_t Term5250Em::Message(uint32_t id, WPARAM argument, void* record) {
  switch (id) {
    case kEmMsgTypedCharacter:
      if (record) {
        const auto& typed = *static_cast<const InputMethodCharacterRecord*>(record);
        InputMethodCharacter(typed.character, typed.kind);
      }
      return TE_OK;
    case kEmMsgInputMethod:
      if (record) InputMethodState(*static_cast<const InputMethodRecord*>(record));
      return TE_OK;
    case kEmMsgMouseClick:
      // A push button takes the click, the window still sees it.
      if (record) {
        const auto& click = *static_cast<const MouseClickRecord*>(record);
        ClickPushButton(click.row, click.column);
      }
      return TE_OK;
    case kEmMsg3270Paste:
      if (record) Paste({static_cast<const char16_t*>(record), static_cast<size_t>(argument)}, false);
      return TE_OK;
    case kEmMsg3270PastePrivate: {
      if (!record) return TE_OK;
      const auto* units = static_cast<const char16_t*>(static_cast<const PastePrivateRecord*>(record)->data);
      if (!units) return TE_OK;
      size_t length = 0;
      while (units[length] != 0xFFFF) ++length;
      Paste({units, length}, true);
      return TE_OK;
    }
    case kEmMsgCellFieldWords:
      if (record) {
        auto& map = *static_cast<CellFieldWordsRecord*>(record);
        if (map.words) FillProtectedMap(map.words, table_.Size());
      }
      return TE_OK;
    case kEmMsgScreenCopy: {
      if (!record) return TE_OK;
      auto& rows = *static_cast<ScreenCopyRecord*>(record);
      if (rows.size != sizeof rows) return TE_INVALID_PARAM;
      rows.topRows = 0;
      rows.bottomRows = 1;
      return TE_OK;
    }
    case kEmMsgPasteUndo:
      PasteUndo();
      return TE_OK;
    default:
      return TE_UNKNOWN_MSG;
  }
}

void Term5250Em::FillEnvironment(Info5250Record& info) const {
  if (info.size < sizeof info) {
    return;
  }
  info.size = sizeof info;
  info.printer = DisplayMode() ? 0 : 1;
  const int32_t primary = settings5250_.DBCSPrimaryCodePage;
  PutText(info.texts[0], UsesJapaneseKeyboard(primary) ? "JKB" : "");
  const int32_t hostPage = primary == 930 || primary == 932 ? 290 : primary == 939 ? 1027 : primary;
  char number[16];
  std::snprintf(number, sizeof number, "%d", hostPage);
  PutText(info.texts[1], number);
  const HostCodePage* page = FindHostCodePage(primary);
  std::snprintf(number, sizeof number, "%d", page ? page->characterSet : 0);
  PutText(info.texts[2], number);
  PutText(info.texts[3], "YES");
}

void Term5250Em::CopyFieldText(int32_t position, char16_t* text, int32_t capacity) const {
  if (!text || capacity <= 0) return;
  int32_t written = 0;
  const int32_t start = table_.FieldStartAtOrBefore(position);
  if (start >= 0 && position < table_.Size()) {
    const int32_t first = start + 1;
    const int32_t length = table_.FieldLengthAt(first);
    for (int32_t p = first; p < first + length && written < capacity; ++p) {
      const uint16_t code = table_.CharacterAt(p);
      const char16_t shown = code == 0 ? u' ' : TranslateHostChar(code);
      text[written++] = shown == 0 ? u' ' : shown;
    }
  }
  if (written < capacity) text[written] = 0;
}

}  // namespace ql::ibm5250
