#include "prt5250/prt5250configbinding.h"

#include <algorithm>

#include "prt5250/scsprinter.h"

namespace ql::ibm5250 {

Prt5250ConfigBinding::Prt5250ConfigBinding(SCSPrinter& printer)
    : DeviceConfigBinding(printer.Device()), printer_(printer) {}

printing::PageFormat& Prt5250ConfigBinding::ActiveFormat() { return printer_.ActiveFormat(); }

int32_t Prt5250ConfigBinding::BestFitFont(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top,
                                          int32_t bottom) {
  return printer_.BestFitFont(cpl, lpp, left, right, top, bottom);
}

void Prt5250ConfigBinding::PrintTestPage() { printer_.PrintTestPage(); }

void Prt5250ConfigBinding::PrintMessage(const std::u16string& message, int32_t row, int32_t column) {
  if (row < 0 || column < 0) return;
  // Row 0 is the first line below the top margin.
  printer_.PrintMessage(message, row + 1, column);
}

int32_t Prt5250ConfigBinding::Orientation() { return printer_.Orientation(); }

int32_t Prt5250ConfigBinding::PlatenWidth() { return printer_.Values().PlatenWidth; }
void Prt5250ConfigBinding::SetPlatenWidth(int32_t columns) { printer_.Values().PlatenWidth = columns; }

bool Prt5250ConfigBinding::ContinueLines() { return printer_.Values().ContinueLines; }
void Prt5250ConfigBinding::SetContinueLines(bool on) { printer_.Values().ContinueLines = on; }
bool Prt5250ConfigBinding::ContinuePages() { return printer_.Values().ContinuePages; }
void Prt5250ConfigBinding::SetContinuePages(bool on) { printer_.Values().ContinuePages = on; }
bool Prt5250ConfigBinding::AllCaps() { return printer_.Values().AllCaps; }
void Prt5250ConfigBinding::SetAllCaps(bool on) { printer_.Values().AllCaps = on; }
bool Prt5250ConfigBinding::SpaceLines() { return printer_.Values().SpaceLines; }
void Prt5250ConfigBinding::SetSpaceLines(bool on) { printer_.Values().SpaceLines = on; }
bool Prt5250ConfigBinding::SpaceChars() { return printer_.Values().SpaceChars; }
void Prt5250ConfigBinding::SetSpaceChars(bool on) { printer_.Values().SpaceChars = on; }
bool Prt5250ConfigBinding::InhibitSeparatorPage() { return printer_.Values().InhibitSeparatorPage; }
void Prt5250ConfigBinding::SetInhibitSeparatorPage(bool on) { printer_.Values().InhibitSeparatorPage = on; }
int32_t Prt5250ConfigBinding::HostFormatting() { return printer_.Values().HostFormatting; }
void Prt5250ConfigBinding::SetHostFormatting(int32_t value) { printer_.Values().HostFormatting = value; }
int32_t Prt5250ConfigBinding::TimeOut() { return printer_.Values().TimeOut; }
void Prt5250ConfigBinding::SetTimeOut(int32_t minutes) { printer_.Values().TimeOut = minutes; }
bool Prt5250ConfigBinding::Logging() { return printer_.Tracing(); }
void Prt5250ConfigBinding::SetLogging(bool on) { printer_.SetTracing(on); }
std::u16string Prt5250ConfigBinding::LogFileName() { return printer_.Values().PrinterLogFile; }
void Prt5250ConfigBinding::SetLogFileName(const std::u16string& name) { printer_.Values().PrinterLogFile = name; }

int32_t Prt5250ConfigBinding::PositionRow() { return printer_.Position().row; }
int32_t Prt5250ConfigBinding::PositionColumn() { return printer_.Position().column; }
std::u16string Prt5250ConfigBinding::PositionMessage() { return printer_.Position().message; }

void Prt5250ConfigBinding::SetPosition(int32_t row, int32_t column, const std::u16string& message) {
  // A list without a selection keeps the first row or column.
  printer_.Position() = {std::max(row, 0), std::max(column, 0), message};
}

}  // namespace ql::ibm5250
