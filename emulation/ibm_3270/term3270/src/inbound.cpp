// Attention keys and the records they send the host: an AID with the
// cursor address and the modified data, the test-request heading, the
// program attention and clear keys, the selector-pen designator, single
// bytes and the SSCP-LU line.
#include <algorithm>

#include <cstdio>

#include "emulbase/emulsession.h"
#include "ibm3270/datastream.h"
#include "term3270/em3270.h"
#include "term3270/term3270keys.h"

namespace ql::ibm3270 {

namespace {

// The heading of a test-request read.
constexpr uint16_t kTestRequestHeading[] = {0x01, 0x6C, 0x61, 0x02};
// Selector-pen designators.
constexpr uint16_t kDesignatorImmediate = 0x50;
constexpr uint16_t kDesignatorSelected = 0x6E;
constexpr uint16_t kDesignatorUnselected = 0x6F;
// SSCP-LU lines are sent up to this many characters.
constexpr size_t kMaxSscpLuLine = 256;

struct PaKey {
  uint8_t aid;
  const char* message;
};
constexpr PaKey kPaKeys[] = {{kAidPa1, "attn 1 pressed"}, {kAidPa2, "attn 2 pressed"}, {kAidPa3, "attn 3 pressed"}};

}  // namespace

int32_t Em3270::SendAid(uint8_t aid) {
  RequestHistoryCopy();
  SetParserState(kStateCommand);
  const Partition* partition = CurrentPartition();
  const bool formatted = partition && !partition->fields.empty();
  OutboundBuffer& out = Outbound();
  if (aid == kAidTestRequest) {
    out.Start(kTestRequestHeading[0]);
    out.Append(std::span(kTestRequestHeading).subspan(1));
  } else {
    const auto cursor = EncodeBufferAddress(CursorAddress());
    out.Start(aid);
    out.Append({cursor[0], cursor[1]});
  }
  if (formatted && aid == kAidSelectorPen) {
    ModifiedFieldAddresses(out);
  } else {
    AppendReadModifiedData();
  }
  SetAid(aid);
  SendBlock();
  MarkStatusRedraw();
  if (!formatted) MoveCursorTo(0);
  return 1;
}

void Em3270::SendPA(int32_t key) {
  const PaKey& pa = kPaKeys[std::clamp(key - kKeyPa1, 0, 2)];
  SetAid(pa.aid);
  SendSingleByte(pa.aid);
  attentionMessage_ = pa.message;
  MarkStatusRedraw();
}

void Em3270::ClearKey(int32_t key) {
  AbandonDataChain();
  ClearActivePartition();
  PlaceCursor(0);
  RefreshDisplay(true);
  uint8_t aid = key == kKeyClear ? kAidClear : kAidClearPartition;
  if (key == kKeyClear && !InLuLuSession() && settings3270_.PR1587) aid = kAidSscpLuClear;
  SetAid(aid);
  if (!settings3270_.ClearPadding) {
    SendSingleByte(aid);
    return;
  }
  const auto pad = static_cast<uint16_t>(settings3270_.ClearPad & 0xFFFF);
  Outbound().Start(aid);
  Outbound().Append({pad, pad, pad});
  SendBlock();
  MarkStatusRedraw();
}

void Em3270::CursorSelect() {
  Partition* partition = CurrentPartition();
  if (!partition) return;
  const auto span = FieldAt(CursorAddress());
  const FieldRecord* field = span ? FindField(span->attributeAddress) : nullptr;
  if (!field || !(field->flags & kFieldDetectable) || span->length <= 0) return;
  const int32_t designator = span->dataStart;
  switch (partition->Character(designator)) {
    case 0:
    case kSpace:
      SetFieldMdtBefore(span->dataStart, true);
      SendAid(kAidSelectorPen);
      break;
    case kDesignatorImmediate:
      SetFieldMdtBefore(span->dataStart, true);
      SendAid(kAidEnter);
      break;
    case kDesignatorSelected:
      SetFieldMdtBefore(span->dataStart, false);
      partition->Character(designator) = kDesignatorUnselected;
      RedrawRange(designator, 1);
      break;
    case kDesignatorUnselected:
      SetFieldMdtBefore(span->dataStart, true);
      partition->Character(designator) = kDesignatorSelected;
      RedrawRange(designator, 1);
      break;
    default: break;
  }
}

void Em3270::SendSingleByte(uint8_t byte) {
  if (settings3270_.DoDebug) {
    const TracedUnit traced = PrintableForm(byte);
    char line[64];
    std::snprintf(line, sizeof line, "\n\n< Send 1 byte >\n\n%02x | %02x %2s\n", byte, traced.ascii, traced.form);
    AppendDebugLog(line);
  }
  Outbound().Start(byte);
  SendBlock(false);
  MarkStatusRedraw();
}

int32_t Em3270::SendSscpLuLine() {
  const Partition* partition = CurrentPartition();
  if (!partition) return 0;
  std::vector<uint16_t> line;
  for (int32_t position = std::max(TypedTextStart(), 0); position < PositionCount(); ++position) {
    if (line.size() >= kMaxSscpLuLine) break;
    const uint16_t character = partition->Character(position);
    if (character != 0) line.push_back(character);
  }
  if (line.empty()) return 0;
  Outbound().Clear();
  Outbound().Append(std::span<const uint16_t>(line));
  SendBlock();
  return 0;
}

}  // namespace ql::ibm3270
