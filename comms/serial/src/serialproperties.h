// The serial module's settings: one serial line as the session configuration
// keeps it, in its section "Serial", and as the configuration dialogs show
// it. TSerialPropertiesEx adds the open port and the line settings built
// from the settings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/propertyset.h"
#include "linesettings.h"
#include "serialline.h"

namespace ql::serial {

class TSerialProperties : public TPropertySet {
 public:
  // The baud rates by index (Baudrate); an index outside them runs at
  // kDefaultBaudIndex.
  static constexpr uint32_t kBaudRates[] = {300,   600,   1200,   2400,   4800,   9600,
                                            19200, 38400, 57600, 115200, 128000, 256000};
  static constexpr int32_t kDefaultBaudIndex = 5;

  TSerialProperties(void* owner, TPropertyEventSink* eventSink);

  void SetDefaults(int32_t group) override;

  std::u16string ComPort;
  int32_t Baudrate = kDefaultBaudIndex;
  int32_t Parity = kParityNone;
  int32_t ByteSize = 8;
  int32_t StopBits = kOneStopBit;
  bool XonXoffFromHost = true;
  bool XonXoffToHost = false;
  int32_t XONChar = 17;
  int32_t XOFFChar = 19;
  bool OutCTSFlow = false;
  bool OutDSRFlow = false;
  bool InDTRFlow = false;
  bool InRTSFlow = true;
  bool IgnoreDCD = false;
  // Stored and shown, not acted on.
  bool DropDTR = true;
  bool DisableDTR = false;
  // Stored only.
  bool Win3DetectRLSD = true;
  int32_t BreakDuration = 100;
  int32_t SendBufSize = 2048;
  int32_t RecBufSize = 2048;
  int32_t HiFlowMark = 0;
  int32_t LoFlowMark = 0;
  std::u16string LogFileName;
  bool DoDebug = false;
  int32_t VerboseLvl = 0;
};

class TSerialPropertiesEx : public TSerialProperties {
 public:
  using TSerialProperties::TSerialProperties;

  // The baud rate the index stands for.
  uint32_t BaudRateValue() const;
  // Builds the line settings and the DTR-flow flag from the settings.
  void BuildLineSettings();

  // The open port; null while none is open.
  std::unique_ptr<SerialLine> line;
  DCB lineSettings{};
  // InDTRFlow or OutDSRFlow: the host holds DTR, so closing leaves it.
  bool dtrFlow = false;
};

}  // namespace ql::serial
