// The printer settings of a GUI session: where its print jobs go (a
// printer, raw or drawn, or a serial port and its line settings), the
// printer choice, how text is laid out on the page, the texts printed at a
// job's start and end, the printer font, and the rewriting of line ends.
// Kept in the session configuration's sections "Session" and "Serial".
#pragma once

#include <cstdint>
#include <string>

#include "framework/fontspec.h"
#include "framework/propertyset.h"
#include "framework/propertyvalueprinter.h"

namespace ql {

class TPrinterProperties : public TPropertySet {
 public:
  // Storage groups (sections), by index.
  enum : int32_t {
    kGroupSession = 0,
    kGroupSerial = 1,
  };
  // The ids the print manager's property hooks act on.
  static constexpr int32_t kIdPrintToSerial = 100;
  static constexpr int32_t kIdPrinter = 106;
  static constexpr int32_t kIdPrinterDescription = 108;
  static constexpr int32_t kIdPrnCaptureFile = 109;
  static constexpr int32_t kIdPrinterFont = 122;
  // ProcessCR and ProcessLF.
  enum : int32_t {
    kLineEndNormal = 0,
    kLineEndStrip = 1,
    kLineEndSwap = 2,
    kLineEndCrLf = 3,
  };

  // The set with its defaults; the sink hears of the flagged properties.
  TPrinterProperties(void* owner, TPropertyEventSink* eventSink);

  // The defaults of every value but the printer choice, whatever the group.
  void SetDefaults(int32_t group) override;

  bool PrintToSerial;
  std::u16string sSerialPort;
  std::u16string Baudrate;
  // 0 none, 1 odd, 2 even, 3 mark, 4 space.
  int32_t sParity;
  int32_t sByteSize;
  // 0 one, 1 one and a half, 2 two.
  int32_t sStopBits;
  TPrinterProperty Printer;
  // 0 the printer's own, 1 portrait, 2 landscape.
  int32_t PrnDfltOrientation;
  std::u16string PrinterDescription;
  std::u16string PrnCaptureFile;
  bool HPrintRawData;
  bool PrnWrapLines;
  int32_t PrnBottomMargin;
  int32_t MinColsToPrint;
  int32_t PrnPktPeriod;
  bool KeepPrintJobOpen;
  std::u16string PrintStart;
  std::u16string PrintEnd;
  std::u16string PFFace;
  int32_t PFSize;
  bool PFBold;
  bool PFItalic;
  TFontSpec PrinterFont{u""};
  int32_t PFCharSet;
  int32_t ProcessCR;
  int32_t ProcessLF;
};

}  // namespace ql
