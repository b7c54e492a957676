// The printer configuration dialogs on a 3287 printer session: the
// engine's current page format on the session's printer, its current
// platen width, the properties the dialogs edit (with the engine's
// working copies kept in step) and the paper position. A dialog's OK
// marks the session's settings changed.
#pragma once

#include <cstdint>
#include <string>

#include "printing/deviceconfigbinding.h"

namespace ql::ibm3270 {

class Em3287;

class Prt3287ConfigBinding final : public printing::DeviceConfigBinding {
 public:
  explicit Prt3287ConfigBinding(Em3287& printer);

  printing::PageFormat& ActiveFormat() override;
  int32_t BestFitFont(int32_t cpl, int32_t lpp, int32_t left, int32_t right, int32_t top, int32_t bottom) override;
  void PrintTestPage() override;
  // Nothing is printed without a row and a column.
  void PrintMessage(const std::u16string& message, int32_t row, int32_t column) override;

  int32_t Orientation() override;

  // The width the engine prints with now, not the property.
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
  // "DoDebug" and "fLogFileName".
  bool Logging() override;
  void SetLogging(bool on) override;
  std::u16string LogFileName() override;
  void SetLogFileName(const std::u16string& name) override;

  int32_t PositionRow() override;
  int32_t PositionColumn() override;
  std::u16string PositionMessage() override;
  void SetPosition(int32_t row, int32_t column, const std::u16string& message) override;

  void Changed() override;

 private:
  Em3287& printer_;
};

}  // namespace ql::ibm3270
