// The emulation object of a session: its start and stop, and the host
// characters it filters.
#include "bull7800/vipex.h"

#include <string>

#include "api/emulationmessages.h"
#include "api/screenrecords.h"
#include "blockstore/results.h"
#include "bull7800/bull7800charsets.h"
#include "bull7800/bull7800keys.h"
#include "bull7800/bull7800sequences.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "framework/messagehandlers.h"

namespace ql::bull {
namespace {

// How the terminal window shows the module's screen: the attribute flags it
// shows (blink, underline, dim, reverse, hidden) and its colours.
constexpr DisplayPropertiesRecord kDisplayProperties{.valueB = 0x9B, .defaultAttribute = {0, 0, 7}, .flag = 1};

// The store as the BULL7800 uses it: the page image read back, graphics
// cells written over, one window, the cursor kept past the last column and
// stopping at the page's end, the host writing at the cursor, fields from
// the list, one implicit field a row, no field mask, no colour mapping; a
// page is the display less its status row, and the other behaviours of
// this terminal switched on.
block::BlockStoreOptions StoreOptions() {
  block::BlockStoreOptions options;
  options.readFormat = 2;
  options.entryMode = 4;
  options.scrollFillMode = 1;
  options.windowCount = 1;
  options.rightWrapKind = 1;
  options.downWrapKind = VIP::kStopDownKind;
  options.hostUsesBufferAddress = false;
  options.skipAttributeCell = false;
  options.keepFieldStartOnDelete = true;
  options.fieldsFromList = true;
  options.defaultFields = 1;
  options.fieldMask = {0, 0, 15};
  options.dropFieldsOnLineMoves = true;
  options.tabWrapsInPage = false;
  options.colourMapping = false;
  options.reservedByte = 0;
  options.switches = {
      .pageFromDisplayRows = true,
      .pageRelativeRows = true,
      .ownDefaultAttribute = true,
      .wholeAttributeWalk = true,
      .layoutToMemoryEnd = true,
      .signedScrollKinds = true,
      .historyCopies = false,
      .fillRemovesHostFields = true,
      .eraseFieldByFillMode = true,
      .insertEndsAtWindowTop = true,
      .writeWithModifyMask = false,
      .endOfRecordAfterBlock = true,
      .graphicsSet = LineGraphics(),
  };
  return options;
}

LRESULT TerminalInfoHandler(void* owner, WPARAM, void* record) {
  auto* terminal = dynamic_cast<VIP*>(static_cast<EmulSession*>(owner)->Emulation());
  return terminal ? terminal->FillTerminalInfo(record) : TE_UNKNOWN_MSG;
}

constexpr TMessageHandlerEntry kHandlers[] = {
    {kEmMsgTerminalType, &TerminalInfoHandler},
    {0, nullptr},
};

// A sequence no table knows goes to the trace with the characters that
// made it; the terminal stays as it was.
template <const char16_t* Table>
void TraceMismatch(EmulSession& session, const char16_t* characters, int32_t count) {
  auto* terminal = dynamic_cast<VIPEx*>(session.Emulation());
  if (!terminal) return;
  std::u16string text = u"\n<Error in ";
  text += Table;
  text += u": ";
  text.append(characters, static_cast<size_t>(count > 0 ? count : 0));
  text += u">\n";
  terminal->Trace().Write(text);
}

constexpr char16_t kMainTableName[] = u"CMD_MAIN";
constexpr char16_t kGraphicsTableName[] = u"CMD_GRAPHICS";

}  // namespace

void VIPEx::Start() {
  Session().MessageHandlers().Add(kHandlers);
  EnableKeyStrings(kKeyStringsMain);
  Session().SetSequenceMode(kSequenceModeShowSequence);
  Session().SetUnmatchedSequenceHandler(kMainTable, &TraceMismatch<kMainTableName>);
  Session().SetUnmatchedSequenceHandler(kGraphicsTable, &TraceMismatch<kGraphicsTableName>);
  Session().SetPrintableRange(kMainTable, 0x20, 0x7E, 1);
  Session().SetPrintableRange(kGraphicsTable, kGraphicsCommandFirst, kGraphicsCommandLast, 0);
  if (Active().Display8Bit) Session().SetPrintableRange(kMainTable, kEightBitFirst, kEightBitLast, 1);
  store.Configure(StoreOptions(), kDisplayProperties);
  // Inside the host's data the display's cursor moves once, at its end.
  store.SetHoldCursor(true);
  // And a field's layout settles once the next field ends it.
  store.SetHoldLayouts(true);
  SizeDisplay(Active().CustomPageHeight);
  Session().Beep();
  InitialiseTerminal();
  started_ = true;
  TerminalReset();
}

void VIPEx::Stop() {
  started_ = false;
  Session().SetFilterPassTable(nullptr);
  store.Destroy();
}

int32_t VIPEx::FilterChar(char16_t character, int32_t source) {
  if (source != EmulSession::kInputFromHost) return character;
  RefreshFilterPasses(character);
  if (LocalMode()) return kDropped;
  if (Active().Strip8thBit) return character & 0xFF7F;
  return character;
}

}  // namespace ql::bull
