#include "printing/printerdetails.h"

#include <algorithm>
#include <cstring>

#include "api/records.h"

namespace ql {

namespace {

// Copies the text and its zero unit at the offset; the offset after them.
uint64_t PutName(uint8_t* block, uint64_t offset, const std::u16string& text) {
  std::memcpy(block + offset, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  return offset + (text.size() + 1) * sizeof(char16_t);
}

}  // namespace

ql::print::PrinterChoice ResolvePrinterChoice(const TPrinterProperty& printer, ql::print::PrintBackEnd& backEnd) {
  return ResolvePrinterChoice(printer, printer.useDefault || printer.device.empty() ? backEnd.DefaultPrinter() : u"");
}

ql::print::PrinterChoice ResolvePrinterChoice(const TPrinterProperty& printer, const std::u16string& defaultPrinter) {
  ql::print::PrinterChoice choice{printer.device, printer.driver, printer.output, {}};
  if (printer.useDefault || printer.device.empty()) choice = {defaultPrinter, u"", u"", {}};
  const std::vector<BYTE> devMode = printer.MakeDevMode();
  choice.devMode.assign(devMode.begin(), devMode.end());
  return choice;
}

HGLOBAL BuildPrinterDetails(const TPrinterProperties& settings, ql::print::PrintBackEnd& backEnd) {
  const TPrinterProperty& printer = settings.Printer;
  return BuildPrinterDetails(settings,
                             printer.useDefault || printer.device.empty() ? backEnd.DefaultPrinter() : u"");
}

HGLOBAL BuildPrinterDetails(const TPrinterProperties& settings, const std::u16string& defaultPrinter) {
  if (settings.PrintToSerial) return nullptr;
  const ql::print::PrinterChoice choice = ResolvePrinterChoice(settings.Printer, defaultPrinter);
  const size_t names =
      (choice.driver.size() + choice.device.size() + choice.output.size() + 3) * sizeof(char16_t);
  HGLOBAL handle = GlobalAlloc(GHND, sizeof(PrinterDetails) + names + choice.devMode.size());
  if (!handle) return nullptr;
  auto* block = static_cast<uint8_t*>(GlobalLock(handle));
  PrinterDetails header{};
  header.driverOffset = sizeof(PrinterDetails);
  header.deviceOffset = PutName(block, header.driverOffset, choice.driver);
  header.outputOffset = PutName(block, header.deviceOffset, choice.device);
  const uint64_t end = PutName(block, header.outputOffset, choice.output);
  if (!choice.devMode.empty()) {
    header.devModeOffset = end;
    header.devModeSize = choice.devMode.size();
    std::memcpy(block + end, choice.devMode.data(), choice.devMode.size());
  }
  const size_t faceUnits = std::min<size_t>(settings.PFFace.size(), std::size(header.fontFace) - 1);
  std::memcpy(header.fontFace, settings.PFFace.data(), faceUnits * sizeof(char16_t));
  header.fontBold = settings.PFBold ? 1 : 0;
  header.fontItalic = settings.PFItalic ? 1 : 0;
  header.fontSize = settings.PFSize;
  std::memcpy(block, &header, sizeof header);
  GlobalUnlock(handle);
  return handle;
}

}  // namespace ql
