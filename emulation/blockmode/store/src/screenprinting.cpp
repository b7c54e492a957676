// Printing the current window on the kernel's printer, a job of lines.
#include <algorithm>
#include <array>

#include "blockstore/screenbuffer.h"

namespace ql::block {
namespace {

// The most characters of a row that go to the printer.
constexpr int32_t kMostPrintedColumns = 200;

}  // namespace

void BlockScreenBuffer::BeginPrint() {
  if (IsPrinting()) return;
  if (printer_.Open(PrinterJob::kLines)) options_.printing = 1;
}

void BlockScreenBuffer::EndPrint() {
  if (!IsPrinting()) return;
  printer_.Close();
  options_.printing = 0;
}

void BlockScreenBuffer::PrintWindow() {
  if (!current_) return;
  BeginPrint();
  if (!IsPrinting()) return;
  std::array<char16_t, kMostPrintedColumns> row{};
  const int32_t width = std::min(current_->Width(), kMostPrintedColumns);
  for (int32_t r = 0; r < current_->Height(); ++r) {
    const int32_t count = current_->ReadChars(r, 0, width, row.data());
    printer_.Write(row.data(), static_cast<size_t>(count));
    printer_.Write(u"\r", 1);
  }
  EndPrint();
}

}  // namespace ql::block
