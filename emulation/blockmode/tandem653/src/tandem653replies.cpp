// The terminal's replies to the host's reads: the cursor address, the
// configuration, status, identity and firmware level, the colour map and
// the page read-backs. Each is built in the transmit buffer; in
// conversational mode and with telnet framing it goes at once, on a
// poll/select line in block mode it waits for the host's ENQ.
#include <cstdio>
#include <string>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "hostparameters.h"
#include "tandem653/tandem653ex.h"

namespace ql::tandem {
namespace {

// Where Start leaves a reply: empty, or empty to be framed for a
// poll/select line by the block's trailer.
constexpr int32_t kPlainReply = 0;
constexpr int32_t kLineReply = 2;
// Cursor columns from this one on are reported as numbers after ESC "-".
constexpr int32_t kNumberedColumns = 96;
// The read kinds of the page read-backs: unprotected fields, every field,
// modified fields.
constexpr int32_t kReadUnprotected = 1;
constexpr int32_t kReadAll = 0;
constexpr int32_t kReadModified = 2;
// The fixed texts of the terminal's reports.
constexpr char16_t kStatusReport[] = u"!T0A64B14C 3D 5E 0";
constexpr char16_t kFirmwareReport[] = u"#G21T0G21";
constexpr char16_t kVersionReport[] = u"100";
// The cursor shape code that adds 2 to the configuration's cursor code.
constexpr int32_t kShapeBar = 1;

void AppendAscii(block::BlockTransmitBuffer& out, const char* text) {
  while (*text) out.AppendChar(static_cast<char16_t>(static_cast<unsigned char>(*text++)));
}

}  // namespace

void Tandem653EmEx::BeginReply() { store.Transmit().Start(InBlockMode() && !store.Telnet() ? kLineReply : kPlainReply); }

void Tandem653EmEx::FinishReply() {
  if (!InBlockMode() || store.Telnet()) SendBlock(false, store.Telnet(), true);
}

void Tandem653EmEx::OnReadCursorAddress() {
  const block::BlockWindow* window = store.Window(displayWindow);
  const block::CellPosition cursor = window ? window->Cursor() : block::CellPosition{};
  BeginReply();
  block::BlockTransmitBuffer& out = store.Transmit();
  out.AppendChar(kSoh);
  out.AppendChar(u'_');
  out.AppendChar(InBlockMode() ? static_cast<char16_t>(displayPage + kPositionBias) : u'!');
  char numbers[32];
  if (cursor.column < kNumberedColumns)
    std::snprintf(numbers, sizeof numbers, "%03d;%03d", cursor.row + 1, cursor.column + 1);
  else
    std::snprintf(numbers, sizeof numbers, "\x1b-%03d;%03dB", cursor.row, cursor.column);
  AppendAscii(out, numbers);
  out.AppendChar(kCr);
  FinishReply();
}

// The format is reported by its ScreenFormat number, which ESC v's S item
// numbers otherwise.
void Tandem653EmEx::OnReadConfiguration() {
  const int32_t cursorCode = (cursorBlink ? 1 : 0) + (cursorShape == kShapeBar ? 2 : 0);
  char text[128];
  std::snprintf(text, sizeof text, "!A %1dB%2dC0D0E0F 0G %1dH14I 3J%2dK 0L%2dM%2dN 0O 0Q 0S%2dT 0U%2de %d", cursorCode,
                BellColumn, InBlockMode() ? 2 : 0, halfDuplexActive ? 1 : 0, configL, ReturnFnKey ? 1 : 0,
                currentFormat, configU, store.ColourMappingOn() ? 1 : 0);
  BeginReply();
  block::BlockTransmitBuffer& out = store.Transmit();
  out.AppendChar(kSoh);
  AppendAscii(out, text);
  if (!InBlockMode()) out.AppendChar(kCr);
  FinishReply();
}

void Tandem653EmEx::OnReadStatus() {
  BeginReply();
  block::BlockTransmitBuffer& out = store.Transmit();
  out.AppendChar(kSoh);
  out.AppendText(kStatusReport);
  if (!InBlockMode()) out.AppendChar(kCr);
  FinishReply();
}

void Tandem653EmEx::OnReadIdentity() {
  BeginReply();
  block::BlockTransmitBuffer& out = store.Transmit();
  out.AppendChar(kSoh);
  out.AppendChar(u'?');
  out.AppendChar(store.IsPrinting() ? u'I' : u'A');
  out.AppendChar(u'F');
  if (InBlockMode()) {
    out.AppendChar(u'G');
    out.AppendChar(static_cast<char16_t>(NoOfPages + u'0'));
    out.AppendChar(u'X');
    out.AppendChar(u'Y');
  } else {
    out.AppendChar(u'A');
    out.AppendChar(kCr);
  }
  FinishReply();
}

void Tandem653EmEx::OnReadFirmware() {
  BeginReply();
  block::BlockTransmitBuffer& out = store.Transmit();
  out.AppendChar(kSoh);
  out.AppendText(kFirmwareReport);
  out.AppendChar(kCr);
  FinishReply();
}

void Tandem653EmEx::OnReadVersion() {
  BeginReply();
  block::BlockTransmitBuffer& out = store.Transmit();
  out.AppendText(kVersionReport);
  if (!InBlockMode()) out.AppendChar(kCr);
  FinishReply();
}

// Each entry as two characters from '0' on: its high nibble, its low one.
void Tandem653EmEx::OnReadColourMap() {
  if (!store.ColourMappingOn() || !colourMap) return;
  BeginReply();
  block::BlockTransmitBuffer& out = store.Transmit();
  for (int32_t i = 0; i < colourMap->EntryCount(); ++i) {
    const uint8_t entry = colourMap->Entry(i);
    out.AppendChar(static_cast<char16_t>(u'0' + (entry >> 4)));
    out.AppendChar(static_cast<char16_t>(u'0' + (entry & 0x0F)));
  }
  if (!InBlockMode()) out.AppendChar(kCr);
  FinishReply();
}

// ---- the page read-backs --------------------------------------------------------------

void Tandem653EmEx::BeginPageRead() {
  store.Transmit().Start(!store.Telnet() && InBlockMode() ? block::BlockTransmitBuffer::kFramingStx : kPlainReply);
}

void Tandem653EmEx::FinishPageRead() {
  if (!store.Telnet()) return;
  if (store.Transmit().HasData())
    SendBlock(false, false, false);
  else
    Session().SendRawChar(kEot, EmulSession::kSourceAnswer);
}

void Tandem653EmEx::OnReadWritePage() {
  if (!InBlockMode()) return;
  BeginPageRead();
  store.ReadBack(spareWindow, kReadUnprotected);
  FinishPageRead();
}

void Tandem653EmEx::ReadRegionForHost(int32_t row, int32_t column, int32_t endRow, int32_t endColumn, int32_t kind) {
  if (!InBlockMode()) return;
  BeginPageRead();
  store.ReadBackRegion(spareWindow, row, column, endRow, endColumn, kind);
  FinishPageRead();
}

void Tandem653EmEx::OnReadRegion(const ControlParameters& parameters) {
  ReadRegionForHost(PositionParameter(parameters, 0), PositionParameter(parameters, 1),
                    PositionParameter(parameters, 2), PositionParameter(parameters, 3), kReadModified);
}

void Tandem653EmEx::OnReadRegionNumbers(const ControlParameters& parameters) {
  ReadRegionForHost(parameters.Number(0) - 1, parameters.Number(1) - 1, parameters.Number(2) - 1,
                    parameters.Number(3) - 1, kReadModified);
}

void Tandem653EmEx::OnReadPage() {
  ReadRegionForHost(0, 0, store.PageHeight() - 1, store.MemoryColumns() - 1, kReadModified);
}

void Tandem653EmEx::OnReadRegionFields(const ControlParameters& parameters) {
  ReadRegionForHost(PositionParameter(parameters, 0), PositionParameter(parameters, 1),
                    PositionParameter(parameters, 2), PositionParameter(parameters, 3), kReadAll);
}

void Tandem653EmEx::OnReadRegionFieldsNumbers(const ControlParameters& parameters) {
  ReadRegionForHost(parameters.Number(0) - 1, parameters.Number(1) - 1, parameters.Number(2) - 1,
                    parameters.Number(3) - 1, kReadAll);
}

}  // namespace ql::tandem
