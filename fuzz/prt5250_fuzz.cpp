// The 5250 print engine on arbitrary SCS data: ProcessPrint of one
// session's engine, its pages into a page sink that keeps their sizes.
// The first byte chooses the settings (bit 0 Continue Lines, bit 1 All
// Caps, bit 2 no status callback, bit 3 a platen of 80, bit 4 Continue
// Pages off, bits 5-6 Host Formatting); the second seeds where the rest
// is split into blocks and the data flags of each. After every block the
// engine must be sound: MPP and MPL no further than the line buffer and
// the page,
// every line record with one attribute a character and no longer than the
// line buffer and its marker.
#include <cstdint>
#include <span>
#include <vector>

#include "emulbase/sessionservices.h"
#include "fuzzfail.h"
#include "prt5250/instancelist.h"
#include "prt5250/printengine.h"
#include "prt5250/scsprinter.h"

namespace ql::fuzz {

namespace {

using ql::ibm5250::SCSPrinter;

class CountingPages final : public printing::PageOutput {
 public:
  bool StartPrintJob(const printing::JobLayout&, printing::PageCapacity& capacity) override {
    if (open) Fail("a job started inside a job");
    open = true;
    capacity = {200, 100};
    return true;
  }
  int32_t PrintPages(printing::LineLinks& links, int32_t, int32_t) override {
    if (!open) Fail("a page outside a job");
    for (const auto& link : links) {
      if (link.attrs.size() != link.text.size()) Fail("a record's attributes do not match its text");
      if (link.text.size() > SCSPrinter::kLineCells + 1) Fail("a record longer than the line buffer");
    }
    links.clear();
    return 1;
  }
  bool EndPrintJob() override {
    if (!open) Fail("a job ended that was not started");
    open = false;
    return true;
  }
  bool open = false;
};

uint16_t Translate(void*, uint16_t code) { return static_cast<uint16_t>(code * 7 + 0x20); }
int32_t SendStatus(void*, const uint8_t*) { return 0; }
void Notify(void*) {}
int32_t KernelMessage(const EmSessionServices*, uint32_t, WPARAM, LPARAM) { return 1; }
int32_t EventEnable(const EmSessionServices*, uint32_t, int32_t) { return 0; }
const char16_t* TranslateText(const EmSessionServices*, const char*, const char16_t* english) { return english; }

void Check(const SCSPrinter& printer) {
  // A host's 0 for a 1-based value leaves -1; nothing beyond the buffers.
  if (printer.Mpp() < -1 || printer.Mpp() >= SCSPrinter::kLineCells) Fail("MPP outside the line");
  if (printer.Mpl() < -1 || printer.Mpl() >= SCSPrinter::kVerticalStops) Fail("MPL outside the page");
  if (printer.State() > 50) Fail("an interpreter state outside the table");
  for (const auto& link : printer.PageRecords()) {
    if (link.attrs.size() != link.text.size()) Fail("a record's attributes do not match its text");
    if (link.text.size() > SCSPrinter::kLineCells + 1) Fail("a record longer than the line buffer");
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  uint32_t seed = data[1] | 0x100u;
  EmSessionServices services{sizeof(EmSessionServices), 0, nullptr, &KernelMessage, &EventEnable, &TranslateText,
                             nullptr};
  CountingPages pages;
  SCSPrinter& printer = ibm5250::EngineFor(&services, 0);
  printer.SetPageOutput(&pages);
  printer.Values().ContinueLines = (settings & 0x01) != 0;
  printer.Values().AllCaps = (settings & 0x02) != 0;
  if (settings & 0x08) printer.Values().PlatenWidth = 80;
  printer.Values().ContinuePages = (settings & 0x10) == 0;
  printer.Values().HostFormatting = (settings >> 5) % 3;
  ibm5250::EngineSetup(&services, &Translate, (settings & 0x04) ? nullptr : &SendStatus, &Notify);
  std::span<const uint8_t> rest(data + 2, size - 2);
  std::vector<uint16_t> block;
  while (!rest.empty()) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = std::min<size_t>(rest.size(), 1 + (seed >> 16) % 64);
    block.assign(rest.begin(), rest.begin() + static_cast<ptrdiff_t>(length));
    rest = rest.subspan(length);
    uint32_t flags = 0;
    if (seed & 0x10) flags |= kPrintRecordComplete;
    if (seed & 0x20) flags |= kPrintEndOfJob;
    if ((seed & 0x3C0) == 0x3C0) flags |= kPrintDiscardData;
    ibm5250::EngineProcessPrint(&services, flags, block.data(), static_cast<int32_t>(block.size()));
    Check(printer);
  }
  // The session stops: its open job is finished.
  ibm5250::EngineClose(&services, 0);
  if (pages.open) Fail("a closed engine left its job open");
  if (ibm5250::InstanceList::Get().Find(&services)) Fail("a closed engine is still listed");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
