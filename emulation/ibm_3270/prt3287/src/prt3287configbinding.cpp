/*
 * Lets the configuration dialogs read, change and try out one 3287 printer by forwarding to the
 * Em3287 passed to the constructor. Getters for the stored options read the printer's property
 * values, and their setters write the same value into those properties and into the printer's
 * settings. Platen width is the exception on one side, held here only in the settings; the log
 * file name and the position check data are held only in the properties. Setters do not mark the
 * configuration as changed, so that takes a separate call to Changed() once values have been set.
 */
#include "prt3287/prt3287configbinding.h"

#include <algorithm>

#include "prt3287/em3287.h"

namespace ql::ibm3270 {

// The base class receives the address of the printer's device, so the printer has to stay alive as
// long as this binding is used.
Prt3287ConfigBinding::Prt3287ConfigBinding(Em3287& printer)
    : DeviceConfigBinding(&printer.Device()), printer_(printer) {}

// Hands out a reference, so an edit made through it changes the printer's current format directly.
printing::PageFormat& Prt3287ConfigBinding::ActiveFormat() { return printer_.CurrentFormat(); }

int32_t Prt3287ConfigBinding::BestFitFont(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top,
                                          int32_t bottom) {
  return printer_.BestFittingPointSize(cpl, lpp, left, right, top, bottom);
}

void Prt3287ConfigBinding::PrintTestPage() { printer_.PrintTestPage(); }

// A negative row or column drops the message and nothing is printed. Only the row is shifted: row
// 0, column 0 reaches the printer as row 1, column 0.
void Prt3287ConfigBinding::PrintMessage(const std::u16string& message, int32_t row, int32_t column) {
  if (row < 0 || column < 0) return;
  // Row 0 is the first line below the top margin.
  printer_.PrintPositionCheck(message, row + 1, column);
}

int32_t Prt3287ConfigBinding::Orientation() { return printer_.Orientation(); }

int32_t Prt3287ConfigBinding::PlatenWidth() { return printer_.PrinterSettings().platenWidth; }
void Prt3287ConfigBinding::SetPlatenWidth(int32_t columns) { printer_.PrinterSettings().platenWidth = columns; }

// Each property the dialogs edit goes into the property set and into the
// engine's working copy, which the printer reads.
bool Prt3287ConfigBinding::ContinueLines() { return printer_.Values().ContinueLines; }
void Prt3287ConfigBinding::SetContinueLines(bool on) {
  printer_.Values().ContinueLines = on;
  printer_.PrinterSettings().continueLines = on;
}
bool Prt3287ConfigBinding::ContinuePages() { return printer_.Values().ContinuePages; }
void Prt3287ConfigBinding::SetContinuePages(bool on) {
  printer_.Values().ContinuePages = on;
  printer_.PrinterSettings().continuePages = on;
}
bool Prt3287ConfigBinding::AllCaps() { return printer_.Values().AllCaps; }
void Prt3287ConfigBinding::SetAllCaps(bool on) {
  printer_.Values().AllCaps = on;
  printer_.PrinterSettings().allCaps = on;
}
bool Prt3287ConfigBinding::SpaceLines() { return printer_.Values().SpaceLines; }
void Prt3287ConfigBinding::SetSpaceLines(bool on) {
  printer_.Values().SpaceLines = on;
  printer_.PrinterSettings().spaceLines = on;
}
bool Prt3287ConfigBinding::SpaceChars() { return printer_.Values().SpaceChars; }
void Prt3287ConfigBinding::SetSpaceChars(bool on) {
  printer_.Values().SpaceChars = on;
  printer_.PrinterSettings().spaceChars = on;
}
bool Prt3287ConfigBinding::InhibitSeparatorPage() { return printer_.Values().InhibitSeparatorPage; }
void Prt3287ConfigBinding::SetInhibitSeparatorPage(bool on) {
  printer_.Values().InhibitSeparatorPage = on;
  printer_.PrinterSettings().inhibitSeparatorPage = on;
}
int32_t Prt3287ConfigBinding::HostFormatting() { return printer_.Values().HostFormatting; }
void Prt3287ConfigBinding::SetHostFormatting(int32_t value) {
  printer_.Values().HostFormatting = value;
  printer_.PrinterSettings().hostFormatting = value;
}
int32_t Prt3287ConfigBinding::TimeOut() { return printer_.Values().TimeOut; }
void Prt3287ConfigBinding::SetTimeOut(int32_t minutes) {
  printer_.Values().TimeOut = minutes;
  printer_.PrinterSettings().timeOut = minutes;
}
bool Prt3287ConfigBinding::Logging() { return printer_.Values().DoDebug; }
// Logging has a third switch, the data stream trace in Settings(); all three have to change
// together to keep the traces consistent.
void Prt3287ConfigBinding::SetLogging(bool on) {
  printer_.Values().DoDebug = on;
  printer_.PrinterSettings().doDebug = on;
  printer_.Settings().dataStreamTrace = on;
}
std::u16string Prt3287ConfigBinding::LogFileName() { return printer_.Values().fLogFileName; }
// No second copy is needed: the module's trace hook reads this property for each text it logs, so
// a new name applies from the next trace.
void Prt3287ConfigBinding::SetLogFileName(const std::u16string& name) { printer_.Values().fLogFileName = name; }

int32_t Prt3287ConfigBinding::PositionRow() { return printer_.Values().PositionRow; }
int32_t Prt3287ConfigBinding::PositionColumn() { return printer_.Values().PositionColumn; }
std::u16string Prt3287ConfigBinding::PositionMessage() { return printer_.Values().PositionMessage; }

// Stores the three values without printing. PrintMessage drops a negative position, while here it
// is raised to 0: row -1 with column 5 is kept as 0 and 5.
void Prt3287ConfigBinding::SetPosition(int32_t row, int32_t column, const std::u16string& message) {
  // A list without a selection keeps the first row or column.
  printer_.Values().PositionRow = std::max(row, 0);
  printer_.Values().PositionColumn = std::max(column, 0);
  printer_.Values().PositionMessage = message;
}

void Prt3287ConfigBinding::Changed() { printer_.MarkChanged(); }

}  // namespace ql::ibm3270
