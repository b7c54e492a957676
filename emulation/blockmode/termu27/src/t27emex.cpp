// The emulation object of a session: its character map, start and stop,
// the host's text and the control functions that act on the store.
#include "termu27/t27emex.h"

#include <algorithm>
#include <array>

#include "api/fieldattr.h"
#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "t27store/options.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

// "Standard map": every byte itself but 1 to 31, which show symbols.
constexpr std::array<uint16_t, 256> kStandardMap = [] {
  std::array<uint16_t, 256> map{};
  for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint16_t>(i);
  constexpr uint16_t kSymbols[31] = {
      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0xE28A, 0xE262, 0xE28C, 0xE28D, 0x2640,
      0x2642, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0xE35D,
      0x21AB, 0x2191, 0x2193, 0x2192, 0x2190, 0xE35E, 0x2194, 0x25B2, 0x25BC,
  };
  for (size_t i = 0; i < std::size(kSymbols); ++i) map[i + 1] = kSymbols[i];
  return map;
}();

// The field kinds the terminal window colours, by the top four bits of a
// field's attribute word: plain, numeric, the cursor's field (plain and
// numeric) and reverse.
constexpr uint32_t kFieldKinds[] = {
    0, kFieldAttrNumeric, kFieldAttrCursorField, kFieldAttrCursorField | kFieldAttrNumeric, kFieldAttrReverse,
    0xFFFFFFFF,
};

// The wrap kinds while CursorWrap is off: the write position stops at the
// page's last row.
constexpr int32_t kNoWrapRowKind = kWrapStop;
// The host's text goes through the map in pieces of at most this many.
constexpr size_t kTextPieceUnits = 256;
// What the alternate character set adds to a host code.
constexpr char16_t kAlternateSetOffset = 0x80;
// The send source whose characters go through the host map.
constexpr int32_t kTranslatedSource = 4;
// The input source of the local queue (the keyboard's replay).
constexpr int32_t kQueueSource = EmulSession::kInputFromQueue;
// ESC ! and ESC @: insert to the row's end, to the page's end.
constexpr int32_t kInsertToRowEnd = 1;
constexpr int32_t kInsertToPageEnd = 2;
constexpr int32_t kDeleteToPageEndKind = 2;

}  // namespace

T27EmEx::T27EmEx(EmulSession& session)
    : T27Em(session), standardMap_(kStandardMapName, kStandardMap, 0), mapPointers_{&standardMap_} {}

T27EmEx::~T27EmEx() = default;

void T27EmEx::Start() {
  started_ = true;
  RegisterMessageHandlers();
  screen.Configure(BlockStoreOptions{});
  Session().KernelMessage(kKernelMsgFieldKinds, 0, reinterpret_cast<LPARAM>(kFieldKinds));
  ResetTerminal(kResetStart);
  RefreshFilterPasses();
  Session().SelectCharMap(standardMap_, 0, true);
  columnWrapMode = kHostWrapKind;
  rowWrapMode = kHostWrapKind;
}

void T27EmEx::Stop() {
  started_ = false;
  escapeNotedEarly_ = false;
  RefreshFilterPasses();
  EndLoad();
  if (replayActive) Session().SetInputSourceHook(nullptr);
  replayActive = false;
  pages.clear();
  screen.Destroy();
}

void T27EmEx::EndOfHostData() {
  // A sequence begun by a passed ESC and not yet whole: the filter would
  // have taken the ESC's steps before the host data ended, and keys and
  // messages may come before the rest.
  const std::u16string_view pending = Session().CollectedSequence();
  if (filterPassesInstalled_ && !escapeNotedEarly_ && Session().CollectingSequence() &&
      Session().CurrentSequenceTable() == kHostState && !pending.empty() && pending.front() == kEsc) {
    TakeEscapeSteps(Session().InputKind());
    escapeNotedEarly_ = true;
  }
  DrawOwedStatusRows();
  screen.SettleHeldDraws();
  // Between pieces of host data keys, messages and settings change what a
  // host character notes.
  passedHostCharacterNoted_ = false;
}

void T27EmEx::WriteText(const char16_t* text, int32_t count) {
  // Plain host text that met no filter: its steps once for the piece.
  // Text also ends a sequence that did not match (its breaking character
  // shown).
  escapeNotedEarly_ = false;
  NotePassedHostCharacter();
  // Printable ASCII the host map shows as itself is written as it came.
  if (!alternateCharacterSet && Session().DisplayMapKeepsAscii() && Session().IsPrintableAsciiRun(text, count)) {
    WriteShown(text, count);
    return;
  }
  // Else through the host map a piece at a time.
  std::array<char16_t, kTextPieceUnits> piece;
  for (int32_t from = 0; from < count;) {
    const int32_t length = std::min<int32_t>(count - from, piece.size());
    for (int32_t i = 0; i < length; ++i) {
      const char16_t code = alternateCharacterSet ? static_cast<char16_t>(text[from + i] + kAlternateSetOffset)
                                                  : text[from + i];
      piece[i] = Session().TranslateChar(code);
    }
    WriteShown(piece.data(), length);
    from += length;
  }
}

// The store writes what it can of the text at once, WriteChar the
// characters its cells ask about.
void T27EmEx::WriteShown(const char16_t* text, int32_t count) {
  const int32_t rowKind = CursorWrap ? kHostWrapKind : kNoWrapRowKind;
  for (int32_t done = 0; done < count;) {
    const int32_t written = screen.WriteRun(text + done, count - done);
    if (written > 0) {
      done += written;
      continue;
    }
    screen.WriteChar(text[done++], columnWrapMode, rowKind);
  }
}

int32_t T27EmEx::TranslateOutChar(char16_t character, int32_t source) {
  if (source != kTranslatedSource && !replayActive) return character;
  const char16_t code = alternateCharacterSet ? static_cast<char16_t>(character + kAlternateSetOffset) : character;
  return Session().TranslateChar(code);
}

// ---- control functions -------------------------------------------------------------

void T27EmEx::OnEndOfTransmission() {
  // The clear draws the status rows a block it begins owes.
  statusRowsOwed_ = false;
  ClearScreen(0, 0, 0);
}

void T27EmEx::OnBell() { Session().Beep(); }

void T27EmEx::OnBufferUp() { screen.BufferUp(1, rowWrapMode); }

void T27EmEx::OnAlternateCharacterSet(const ControlParameters& parameters) {
  alternateCharacterSet = parameters.Final() == u'\x0E';
}

void T27EmEx::OnInsertSpace(const ControlParameters& parameters) {
  const int32_t kind = parameters.Final() == u'!' ? kInsertToRowEnd : kInsertToPageEnd;
  screen.InsertChar(BufferWindowPosition(), u' ', kind, false);
}

void T27EmEx::OnDeleteToPageEnd() {
  const CellPosition at = BufferWindowPosition();
  screen.DeleteChar(at.row, at.column, kDeleteToPageEndKind);
}

void T27EmEx::OnTransmitMark() { transmitMark = true; }

void T27EmEx::OnHandler33Mark() { handler33Mark = true; }

void T27EmEx::OnPrint() { PrintPage(0); }

void T27EmEx::OnPrintWithFormFeed() { PrintPage(kPrintFormFeedAfter); }

void T27EmEx::OnMobileHome() { mobileHome = screen.BufferPosition(); }

// From the keyboard's queue the print goes up to the cursor's row, from
// the host up to the buffer's row; from the page's first cell, to the
// memory's end.
void T27EmEx::PrintPage(int32_t formFeed) {
  const BlockWindow* window = CurrentWindow();
  if (!window) return;
  int32_t flags = 0;
  if (Session().InputKind() == kQueueSource && !replayActive) {
    flags = kPrintToCursorRow;
    if (window->CursorMemoryRow() == 0 && window->CursorColumn() == 0) flags |= kPrintToMemoryEnd;
  } else {
    flags = kPrintToBufferRow;
    if (window->BufferAddress() == CellPosition{0, 0}) flags |= kPrintToMemoryEnd;
  }
  screen.Print(flags | formFeed);
}

// The store's edits take window rows: the buffer address's row in the page
// less the window's place in it.
CellPosition T27EmEx::BufferWindowPosition() const {
  const BlockWindow* window = CurrentWindow();
  if (!window) return {0, 0};
  return {window->PageTop() + window->BufferRow() - window->MemoryTop(), window->BufferColumn()};
}

}  // namespace ql::t27
