// The print engine's test session.
#include "enginefixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "platform/devmode.h"
#include "print/printdevice.h"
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
  // The array has no initial values, so this fill must come before the loop, which sets only the
  // codes that printable characters map to.
  table.fill(u'#');
  for (int c = 0x20; c < 0x7F; ++c) {
    const std::string code = ql::testing::Ebcdic(std::string(1, static_cast<char>(c)));
    // The cast keeps the index in 0 to 255: 'A' is 0xC1 in EBCDIC, which is negative where char is
    // signed.
    if (code.size() == 1) table[static_cast<uint8_t>(code[0])] = static_cast<uint16_t>(c);
  }
  // Set after the loop so that it wins over any entry made there. The low byte of 0x0141 is 0x41,
  // 'A', which is the letter the line buffer tests expect for this code.
  table[0x4A] = 0x0141;
  return table;
}

}  // namespace

// The record stores `this` as its owner and its address is the session key, so a session must stay
// where it was built. The initializers are positional and must follow the field order of
// EmSessionServices.
EngineSession::EngineSession()
    : record_{sizeof(EmSessionServices), 0, nullptr, &KernelMessage, &EventEnable, &TranslateText, this,
              &WriteString} {
  // Rows start at full width, so that taking a substring at a column works on a row the engine has
  // not written.
  screen_.fill(std::u16string(80, u' '));
}

int32_t EngineSession::KernelMessage(const EmSessionServices* services, uint32_t id, WPARAM, LPARAM record) {
  auto& self = *static_cast<EngineSession*>(services->owner);
  // Another id, no configured printer or a null record gives 1 and leaves the caller's handle
  // untouched. Otherwise each request builds a new block.
  if (id != kKernelMsgPrinterDetails || !self.printerDetails_ || !record) return 1;
  *reinterpret_cast<HGLOBAL*>(record) = self.printerDetails_();
  return TE_OK;
}

int32_t EngineSession::WriteString(const EmSessionServices* services, int32_t row, int32_t column,
                                   const char16_t* text, int32_t count, const CellAttr* attribute, const CellAttr*) {
  auto& self = *static_cast<EngineSession*>(services->owner);
  // Counted before the range check, so a write outside the screen counts too.
  ++self.writes;
  if (row < 0 || row >= 24 || column < 0) return 0;
  // The display cuts a run at its row's end.
  for (int32_t i = 0; i < count && column + i < 80; ++i) {
    self.screen_[row][column + i] = text[i];
    self.attrs_[row][column + i] = *attribute;
  }
  return 0;
}

std::string EngineSession::Row(int32_t row) const { return Utf16ToUtf8(screen_.at(row)); }

// The lambda captures copies, so the block can be built later, at each request. Printer() looks at
// whether it is set only when it makes the engine.
void EngineSession::UsePrinter(std::u16string device, std::vector<uint8_t> devMode, std::u16string output) {
  printerDetails_ = [device, devMode, output] { return MakePrinterDetails(device, devMode, output); };
}

// The layout is header, driver name (empty), device, output, device mode. With a header of H bytes
// and the device "AB", the names start at H, H+2 and H+8.
HGLOBAL MakePrinterDetails(std::u16string_view device, const std::vector<uint8_t>& devMode,
                           std::u16string_view output) {
  const std::u16string_view names[] = {u"", device, output};
  size_t size = sizeof(PrinterDetails) + devMode.size();
  for (const auto name : names) size += (name.size() + 1) * sizeof(char16_t);
  // GHND asks for zeroed memory, which supplies the terminators: the copies below write only the
  // characters.
  HGLOBAL handle = GlobalAlloc(GHND, size);
  auto* block = static_cast<uint8_t*>(GlobalLock(handle));
  PrinterDetails header{};
  uint64_t offset = sizeof(PrinterDetails);
  uint64_t* offsets[] = {&header.driverOffset, &header.deviceOffset, &header.outputOffset};
  for (size_t i = 0; i < 3; ++i) {
    *offsets[i] = offset;
    std::memcpy(block + offset, names[i].data(), names[i].size() * sizeof(char16_t));
    offset += (names[i].size() + 1) * sizeof(char16_t);
  }
  // Without a device mode its offset and size both stay zero.
  if (!devMode.empty()) {
    header.devModeOffset = offset;
    header.devModeSize = devMode.size();
    std::memcpy(block + offset, devMode.data(), devMode.size());
  }
  std::memcpy(block, &header, sizeof header);
  GlobalUnlock(handle);
  return handle;
}

std::vector<uint8_t> OrientationDevMode(int16_t orientation) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmFields = ql::print::DM_ORIENTATION;
  mode.dmOrientation = orientation;
  std::vector<uint8_t> bytes(sizeof mode);
  std::memcpy(bytes.data(), &mode, sizeof mode);
  return bytes;
}

// This body runs before the members are destroyed, so a job that the close finishes can still
// reach the recorder and the screen.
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
  // Must be read before EngineFor, which makes a missing instance. On later calls `withStatus` has
  // no effect.
  const bool fresh = InstanceList::Get().Find(Key()) == nullptr;
  SCSPrinter& printer = EngineFor(Key(), 0);
  if (fresh) {
    if (!printerDetails_) printer.SetPageOutput(&pages);
    EngineSetup(Key(), &Translate, withStatus ? &SendStatus : nullptr, &Notify);
  }
  return printer;
}

void EngineSession::Feed(std::string_view hex, uint32_t flags) {
  Printer();
  const std::string bytes = ql::testing::HexBytes(hex);
  std::vector<uint16_t> words(bytes.begin(), bytes.end());
  // Where char is signed, 0xC1 widens to 0xFFC1; the mask brings it back to 0x00C1.
  for (auto& word : words) word &= 0xFF;
  EngineProcessPrint(Key(), flags, words.data(), static_cast<int32_t>(words.size()));
}

std::vector<std::string> EngineSession::Records() const {
  std::vector<std::string> texts;
  // Looks the engine up instead of calling Printer(), so reading the records never makes an
  // instance.
  const SCSPrinter* printer = InstanceList::Get().Find(&record_);
  if (!printer) return texts;
  for (const auto& link : printer->PageRecords()) texts.push_back(Utf16ToUtf8(link.text));
  return texts;
}

std::array<uint8_t, 4> Sense(uint8_t b0, uint8_t b1) { return {b0, b1, 0, 0}; }

}  // namespace ql::ibm5250::test
