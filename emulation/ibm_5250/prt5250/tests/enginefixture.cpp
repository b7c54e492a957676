// The print engine's test session.
#include "enginefixture.h"

#include "prt5250/instancelist.h"
#include "prt5250/printengine.h"
#include "testing/hostbytes.h"
#include "text/utf16.h"

namespace ql::ibm5250::test {

namespace {

// The display character of each EBCDIC code of printable ASCII; others
// show as '#'. The code 0x4A shows as a character above 0xFF.
std::array<uint16_t, 256> EbcdicToDisplay() {
  std::array<uint16_t, 256> table;
  table.fill(u'#');
  for (int c = 0x20; c < 0x7F; ++c) {
    const std::string code = ql::testing::Ebcdic(std::string(1, static_cast<char>(c)));
    if (code.size() == 1) table[static_cast<uint8_t>(code[0])] = static_cast<uint16_t>(c);
  }
  table[0x4A] = 0x0141;
  return table;
}

}  // namespace

EngineSession::EngineSession()
    : record_{sizeof(EmSessionServices), 0, nullptr, &KernelMessage, &EventEnable, &TranslateText, this} {}

EngineSession::~EngineSession() { EngineClose(Key(), 0); }

EngineSession& EngineSession::Of(void* key) {
  return *static_cast<EngineSession*>(static_cast<EmSessionServices*>(key)->owner);
}

uint16_t EngineSession::Translate(void* key, uint16_t code) {
  static const std::array<uint16_t, 256> table = EbcdicToDisplay();
  Of(key).translated.push_back(code);
  return code < 256 ? table[code] : u'#';
}

int32_t EngineSession::SendStatus(void* key, const uint8_t* sense) {
  Of(key).senses.push_back({sense[0], sense[1], sense[2], sense[3]});
  return 0;
}

void EngineSession::Notify(void* key) { ++Of(key).notifies; }

int32_t EngineSession::EventEnable(const EmSessionServices* services, uint32_t event, int32_t on) {
  static_cast<EngineSession*>(services->owner)->events.emplace_back(event, on);
  return 0;
}

SCSPrinter& EngineSession::Printer(bool withStatus) {
  const bool fresh = InstanceList::Get().Find(Key()) == nullptr;
  SCSPrinter& printer = EngineFor(Key(), 0);
  if (fresh) {
    printer.SetPageOutput(&pages);
    EngineSetup(Key(), &Translate, withStatus ? &SendStatus : nullptr, &Notify);
  }
  return printer;
}

void EngineSession::Feed(std::string_view hex, uint32_t flags) {
  Printer();
  const std::string bytes = ql::testing::HexBytes(hex);
  std::vector<uint16_t> words(bytes.begin(), bytes.end());
  for (auto& word : words) word &= 0xFF;
  EngineProcessPrint(Key(), flags, words.data(), static_cast<int32_t>(words.size()));
}

std::vector<std::string> EngineSession::Records() const {
  std::vector<std::string> texts;
  const SCSPrinter* printer = InstanceList::Get().Find(&record_);
  if (!printer) return texts;
  for (const auto& link : printer->PageRecords()) texts.push_back(Utf16ToUtf8(link.text));
  return texts;
}

std::array<uint8_t, 4> Sense(uint8_t b0, uint8_t b1) { return {b0, b1, 0, 0}; }

}  // namespace ql::ibm5250::test
