// The printer configuration dialogs on a 5250 printer session's print
// engine: its active page format on the session's printer, the engine's
// properties, its platen width property, its logging switch and the paper
// position it keeps while it runs. The settings are saved with the
// session's next save.
#pragma once

#include <cstdint>
#include <string>

#include "printing/deviceconfigbinding.h"

namespace ql::ibm5250 {

class SCSPrinter;

class Prt5250ConfigBinding final : public printing::DeviceConfigBinding {
 public:
  explicit Prt5250ConfigBinding(SCSPrinter& printer);

  printing::PageFormat& ActiveFormat() override;
  int32_t BestFitFont(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top, int32_t bottom) override;
  void PrintTestPage() override;
  // Nothing is printed without a row and a column.
  void PrintMessage(const std::u16string& message, int32_t row, int32_t column) override;

  int32_t Orientation() override;

  int32_t PlatenWidth() override;
  void SetPlatenWidth(int32_t columns) override;

  bool ContinueLines() override;
  void SetContinueLines(bool on) override;
  bool ContinuePages() override;
  void SetContinuePages(bool on) override;
  bool AllCaps() override;
  void SetAllCaps(bool on) override;
  bool SpaceLines() override;
  void SetSpaceLines(bool on) override;
  bool SpaceChars() override;
  void SetSpaceChars(bool on) override;
  bool InhibitSeparatorPage() override;
  void SetInhibitSeparatorPage(bool on) override;
  int32_t HostFormatting() override;
  void SetHostFormatting(int32_t value) override;
  int32_t TimeOut() override;
  void SetTimeOut(int32_t minutes) override;
  bool Logging() override;
  void SetLogging(bool on) override;
  std::u16string LogFileName() override;
  void SetLogFileName(const std::u16string& name) override;

  int32_t PositionRow() override;
  int32_t PositionColumn() override;
  std::u16string PositionMessage() override;
  void SetPosition(int32_t row, int32_t column, const std::u16string& message) override;

 private:
  SCSPrinter& printer_;
};

}  // namespace ql::ibm5250
