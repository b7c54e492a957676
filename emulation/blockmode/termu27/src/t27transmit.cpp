// What the terminal sends the host: a transmission's header and its
// sending by the line protocol, and the load states the host's ESC R
// sequences enter.
#include <string>
#include <string_view>

#include "emulbase/emulsession.h"
#include "termu27/t27emex.h"
#include "termu27/t27sequences.h"

namespace ql::t27 {
namespace {

constexpr char16_t kSoh = u'\x01';
constexpr char16_t kStx = u'\x02';
constexpr char16_t kEtx = u'\x03';
constexpr char16_t kCr = u'\r';
// A blank on the line: EBCDIC's with the NDL translation.
constexpr char16_t kBlank = u' ';
constexpr char16_t kNdlBlank = u'\x40';
// The raw sends of the block-mode modules.
constexpr int32_t kRawSource = 3;
// The answers to ESC ) 1, ESC SP V and ESC R L.
constexpr std::u16string_view kIdentityAnswer = u"\x1b)11";
constexpr std::u16string_view kIdentification = u"R1.2.0100*T1RP1000";
constexpr size_t kTenBlanks = 10;

}  // namespace

void T27Em::StartTransmission() {
  BlockTransmitBuffer& buffer = screen.Transmit();
  buffer.Clear();
  if (Telnet == kPollSelect) {
    const char16_t header[] = {kSoh, static_cast<char16_t>(terminalAddress_[0] & 0xFF),
                               static_cast<char16_t>(terminalAddress_[1] & 0xFF), kStx};
    buffer.AppendChars(header, std::size(header));
  }
}

void T27Em::Transmit(std::u16string_view text) {
  StartTransmission();
  screen.Append(text);
  if (Telnet != kPollSelect) SendTransmission();
}

void T27Em::SendTransmission() {
  BlockTransmitBuffer& buffer = screen.Transmit();
  const bool formToCursor = FormsXmitToCursor && HostPageInForms();
  if (Telnet == kPollSelect) {
    if (!buffer.HasData()) return;
    if (!buffer.Framed()) {
      uint8_t check = 0;
      const std::u16string_view text = buffer.Text();
      for (size_t i = 1; i < text.size(); ++i) check ^= static_cast<uint8_t>(text[i]);
      check ^= static_cast<uint8_t>(kEtx);
      buffer.AppendChar(kEtx);
      buffer.AppendChar(check);
      buffer.MarkFramed();
    }
    outputPending = 1;
    buffer.Flush(false);
    DrawTransmissionLine();
    return;
  }
  if (!buffer.HasData()) {
    if (formToCursor) Session().SendRawChar(kCr, kRawSource);
    return;
  }
  if (!formToCursor) {
    const char16_t blank = screen.Options().translateReadBack ? kNdlBlank : kBlank;
    const std::u16string_view text = buffer.Text();
    size_t keep = text.size();
    while (keep > 1 && text[keep - 1] == blank) --keep;
    buffer.Truncate(keep);
  } else {
    buffer.AppendChar(kCr);
  }
  buffer.Flush(true);
  DrawTransmissionLine();
  if (TypeAhead && hostOnDisplayPage) ReplayTypeAhead();
}

void T27Em::ReplayTypeAhead() { typeAhead.Replay(Session()); }

void T27Em::FlushTypeAhead() { typeAhead.Flush(Session()); }

void T27Em::EnterLoad(T27Load::Kind kind, int32_t state) {
  load_.Start(kind);
  Session().SelectSequenceTable(state);
  Session().SetPrintableRange(state, 0, 255, 0);
}

void T27Em::EndLoad() {
  const bool loading = load_.Active();
  load_.End();
  if (loading || Session().CurrentSequenceTable() >= kFunctionKeyLoadState) Session().SelectSequenceTable(kHostState);
}

// ---- the host's requests and loads --------------------------------------------------

void T27EmEx::OnSendIdentity() { Transmit(kIdentityAnswer); }

void T27EmEx::OnIdentification() { Transmit(kIdentification); }

void T27EmEx::OnTenBlanks() { Transmit(std::u16string(kTenBlanks, u' ')); }

void T27EmEx::OnEmptyTransmission() { Transmit({}); }

void T27EmEx::OnHexDataLoad() { EnterLoad(T27Load::Kind::kHexData, kDataLoadState); }

void T27EmEx::OnPlainDataLoad() { EnterLoad(T27Load::Kind::kPlainData, kDataLoadState); }

void T27EmEx::OnFunctionKeyLoad() { EnterLoad(T27Load::Kind::kFunctionKeys, kFunctionKeyLoadState); }

void T27EmEx::OnFunctionKeyLoadSecondForm() {
  ForgetProgrammedKeys();
  EnterLoad(T27Load::Kind::kFunctionKeysSecondForm, kFunctionKeyLoad2State);
}

void T27EmEx::OnLoadByte(const ControlParameters& parameters) {
  const T27Load::Step step = load_.Take(parameters.Final());
  if (step.key > 0)
    Session().SetKeyString(step.key, step.text.c_str(), static_cast<int32_t>(step.text.size()));
  if (step.ended) EndLoad();
}

}  // namespace ql::t27
