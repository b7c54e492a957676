// The printer status panel's layout and its painting.
#include "prt5250/printerstatuspanel.h"

#include <cstddef>

#include "text/utf16.h"

namespace ql::ibm5250 {

namespace {

constexpr CellAttr kTitleAttr{0, 0, 15};
constexpr CellAttr kKeyAttr{0, 7, 0};
constexpr CellAttr kBarAttr{0, 15, 1};
// Every write replaces the cell's attribute whole.
constexpr CellAttr kKeepMask{0, 0, 15};
constexpr size_t kBarCells = 79;

struct KeyLegend {
  int32_t column;
  const char16_t* name;
  const char* key;
  const char16_t* label;
};
constexpr KeyLegend kKeys[] = {
    {1, u" F1     ", "5250pw_cpp_609", u" Hold   "},   {10, u" F2     ", nullptr, u" FF     "},
    {19, u" F3     ", "5250pw_cpp_613", u" Cancel "}, {28, u" F4     ", "5250pw_cpp_615", u" Flush  "},
    {37, u" F5     ", "5250pw_cpp_617", u" Config "},
};

std::u16string Bar(std::u16string text) {
  if (text.size() < kBarCells) text.resize(kBarCells, u' ');
  return text;
}

}  // namespace

PrinterStatusPanel::PrinterStatusPanel(const EmSessionServices* services, std::u16string name,
                                       std::u16string orientation)
    : printerName(std::move(name)), orientationText(std::move(orientation)), services_(services) {
  status = Translated("5250pw_cpp_551", u"Initialising...");
  Redraw();
}

std::u16string PrinterStatusPanel::Translated(const char* key, const char16_t* english) const {
  if (!services_ || !services_->translateText || !key) return english;
  const char16_t* text = services_->translateText(services_, key, english);
  return text ? std::u16string(View(text)) : std::u16string(english);
}

int32_t PrinterStatusPanel::WriteText(int32_t row, int32_t column, std::u16string_view text,
                                      const CellAttr& attribute) {
  constexpr size_t kNeeded = offsetof(EmSessionServices, writeString) + sizeof(services_->writeString);
  if (!services_ || services_->size < kNeeded || !services_->writeString) return 1;
  return services_->writeString(services_, row, column, text.data(), static_cast<int32_t>(text.size()), &attribute,
                                &kKeepMask);
}

int32_t PrinterStatusPanel::WriteRightAligned(int32_t row, int32_t column, int32_t width, std::u16string_view text,
                                              const CellAttr& attribute) {
  const auto cells = static_cast<size_t>(width);
  std::u16string field = text.size() > cells ? std::u16string(cells, u'#')
                                             : std::u16string(cells - text.size(), u' ') + std::u16string(text);
  return WriteText(row, column, field, attribute);
}

void PrinterStatusPanel::Redraw() {
  WriteText(0, 25, Translated("5250pw_cpp_597", u"IBM 5250 PRINTER EMULATION"), kTitleAttr);
  WriteText(2, 24, Translated("5250pw_cpp_598", u"Print Status: "), kTitleAttr);
  WriteText(2, 38, status, kTitleAttr);
  WriteText(kJobPagesRow, 24, Translated("5250pw_cpp_600", u"Pages spooled in this job:"), kTitleAttr);
  WriteRightAligned(kJobPagesRow, kCounterColumn, kCounterWidth, pagesInJob, kTitleAttr);
  WriteText(kTotalPagesRow, 24, Translated("5250pw_cpp_602", u"Total pages spooled:"), kTitleAttr);
  WriteRightAligned(kTotalPagesRow, kCounterColumn, kCounterWidth, totalPages, kTitleAttr);
  WriteText(kTotalJobsRow, 24, Translated("5250pw_cpp_604", u"Total jobs spooled:"), kTitleAttr);
  WriteRightAligned(kTotalJobsRow, kCounterColumn, kCounterWidth, totalJobs, kTitleAttr);
  for (const KeyLegend& key : kKeys) {
    WriteText(9, key.column, key.name, kKeyAttr);
    WriteText(10, key.column, Translated(key.key, key.label), kKeyAttr);
  }
  WriteText(kMessageRow, 0, Bar(Translated("5250pw_cpp_620", u"Printer Messages:")), kBarAttr);
  WriteText(kCommsRow, 0, Bar(Translated("5250pw_cpp_621", u"Comms Messages:")), kBarAttr);
  WriteText(kMessageRow, 20, printerMessage, kBarAttr);
  WriteText(kCommsRow, 20, commsMessage, kBarAttr);
}

void PrinterStatusPanel::PollTick() {
  if (polls_++ == kRepaintPoll) Redraw();
}

}  // namespace ql::ibm5250
