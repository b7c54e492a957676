// The session modes: NVT text before 3270 is negotiated, SSCP-LU and LU-LU
// sessions inside it, the mode packets and operator messages of the comms
// module, and how NVT text and SSCP-LU data reach the presentation space.
#include <algorithm>
#include <cstdio>

#include "emulbase/emulsession.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

// A mode packet: 0x40 and the new mode.
constexpr uint16_t kModePacketMark = 0x40;
constexpr uint16_t kModeLuLu = 1;
constexpr uint16_t kModeSscpLu = 2;
constexpr uint16_t kModeNvt = 3;
constexpr uint16_t kMode3270 = 4;

// SSCP-LU data that is not written as it stands.
constexpr uint16_t kSscpNewLine = 0x15;
constexpr uint16_t kSscpFieldMark = 0x1E;

constexpr uint16_t kNvtLineFeed = 0x0A;
constexpr uint16_t kNvtCarriageReturn = 0x0D;

}  // namespace

// A switch to the mode already in force does nothing, so a repeated one does not clear the screen.
void Em3270::EnterSscpLuMode() {
  if (!inLuLuSession_) return;
  inLuLuSession_ = false;
  // SSCP-LU data has no command byte, so the parser is left at order data; EnterLuLuMode sets it
  // to expect a command.
  SetParserState(kStateOrderData);
  ClearScreen(0, 0, 0);
  WriteTrace("\n\n[ SSCP - LU Mode ]\n");
}

void Em3270::EnterLuLuMode() {
  if (inLuLuSession_) return;
  inLuLuSession_ = true;
  SetParserState(kStateCommand);
  ClearScreen(0, 0, 0);
  // EnterSscpLuMode has no such steps; there EndOfData takes them once data has been shown.
  ReplyReceived();
  ClearOutputQueued();
  SetStatusCode(kStatusReady);
  WriteTrace("\n\n[ LU - LU Mode ]\n");
}

// A record begun in one data-stream mode is not continued in the other.
void Em3270::SwitchStreamMode(int32_t mode) {
  streamMode_ = mode;
  record_.Clear();
}

// From here ReceivePacket shows each packet as text at once instead of assembling records.
// inLuLuSession_ is not touched, so the kind of session outlasts a change of stream mode.
void Em3270::EnterNvtMode() {
  SwitchStreamMode(kStreamNvt);
  ClearScreen(0, 0, 0);
  BuildStatusBase();
  WriteTrace("\n\n[ NVT Datastream Mode ]\n");
}

void Em3270::Enter3270Mode() {
  SwitchStreamMode(kStream3270);
  ClearScreen(0, 0, 0);
  BuildStatusBase();
  WriteTrace("\n\n[ 3270 Datastream Mode ]\n");
}

void Em3270::ProcessModePacket(std::span<const uint16_t> units) {
  if (units.empty()) return;
  if (units[0] != kModePacketMark) {
    // Without the mark the whole packet is the message, its first unit included.
    ShowOperatorMessage(units);
    return;
  }
  // A mark with no mode after it is ignored; 0x40 followed by 3 enters NVT mode.
  if (units.size() < 2) return;
  switch (units[1]) {
    case kModeLuLu: EnterLuLuMode(); break;
    case kModeSscpLu: EnterSscpLuMode(); break;
    case kModeNvt: EnterNvtMode(); break;
    case kMode3270: Enter3270Mode(); break;
    default: break;
  }
}

void Em3270::ShowOperatorMessage(std::span<const uint16_t> units) {
  statusBuffer_.PutStatusText({});
  if (!units.empty()) {
    // A longer message is cut to kMessageCells, which also keeps the writes to shown in bounds.
    const auto count = static_cast<int32_t>(std::min<size_t>(units.size(), kMessageCells));
    char16_t shown[kMessageCells];
    for (int32_t i = 0; i < count; ++i) {
      const uint16_t display = DisplayCharacterOf(units[i]);
      // The status buffer keeps the display code, while the screen gets the character the standard
      // map gives for it.
      statusBuffer_[kMessageColumn + i] = display;
      shown[i] = StandardMap().Map(display);
    }
    DrawStatusCells(kMessageColumn, shown, count);
  }
  statusRedraw_ = true;
}

void Em3270::DrawStatusCells(int32_t column, const char16_t* text, int32_t count) {
  // Rows count from 0, so row ScreenRows() is the one just below the screen: row 24 on a screen of
  // 24 rows.
  Screen().WriteRun(ScreenRows(), column, text, count, statusAttr_);
}

// The line feed alone moves to the next line and the carriage return is dropped, so A, CR, LF, B
// makes one new line, not two. A zero unit is written as a space.
void Em3270::DisplayNvtText(std::span<const uint16_t> units) {
  for (const uint16_t unit : units) {
    if (unit == kNvtCarriageReturn) continue;
    if (unit == kNvtLineFeed) {
      NewLine();
      continue;
    }
    WriteCharacter(HostCharacterOf(unit == 0 ? u' ' : unit), false);
  }
  EndOfData();
}

void Em3270::DisplaySscpLuData(std::span<const uint16_t> units) {
  for (const uint16_t unit : units) PutSscpLuChar(unit);
  EndOfData();
  SetParserState(kStateOrderData);
  WriteTrace("\n\n[ SSCP/LU Mode Packet Finished ]\n");
}

void Em3270::PutSscpLuChar(uint16_t code) {
  if (code == kSscpNewLine) {
    NewLine();
    return;
  }
  // The data is already in host codes and is written unconverted, except that zero becomes a space
  // and a field mark an asterisk.
  uint16_t written = code;
  if (code == 0) written = HostCharacterOf(u' ');
  if (code == kSscpFieldMark) written = HostCharacterOf(u'*');
  WriteCharacter(written, false);
  if (Settings().dataStreamTrace) {
    const char* text = CharText(written);
    char line[32];
    std::snprintf(line, sizeof line, "%02x | %02x %2s\n", written, DisplayCharacterOf(written) & 0xFF, text);
    WriteTrace(line);
  }
}

void Em3270::NewLine() {
  const Partition* partition = CurrentPartition();
  if (!partition || partition->columns <= 0) return;
  const int32_t width = partition->columns;
  const int32_t column = BufferAddress() % width + partition->originColumn - partition->viewportLeft;
  // A new line is made by writing zeros to the end of the row. With 80 columns and no origin or
  // viewport offset, address 165 is column 5 and 75 zeros follow; from column 0 a whole row is
  // written.
  for (int32_t i = std::clamp(column, 0, width); i < width; ++i) WriteCharacter(0, false);
}

void Em3270::EndOfData() {
  // What the user types next starts where the host's data stopped, and the cursor is put there
  // after the redraw.
  typedTextStart_ = BufferAddress();
  screenDirty_ = true;
  RefreshDisplay(true);
  PlaceCursor(typedTextStart_);
  ReplyReceived();
  ClearOutputQueued();
  SetStatusCode(kStatusReady);
  ShowOperatorMessage();
  statusRedraw_ = true;
}

}  // namespace ql::ibm3270
