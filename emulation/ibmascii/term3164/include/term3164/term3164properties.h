// The settings of an IBM 3164 session: the values the configuration dialogs
// edit and the configuration file stores (section "Term3164"). Each member
// is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::term3164 {

class TTerm3164Properties : public TPropertySet {
 public:
  // SizeMode
  static constexpr int32_t kSize80x24 = 0;
  static constexpr int32_t kSize132x24 = 1;
  static constexpr int32_t kSizeCustom = 2;
  // The custom sizes the terminal takes, from the dialog or a file.
  static constexpr int32_t kMinCustomColumns = 20;
  static constexpr int32_t kMaxCustomColumns = 200;
  static constexpr int32_t kMinCustomLines = 6;
  static constexpr int32_t kMaxCustomLines = 80;
  // TabKey
  static constexpr int32_t kTabByField = 0;
  static constexpr int32_t kTabByColumn = 1;
  // Scroll: what a line feed on the last row does.
  static constexpr int32_t kScrollOff = 0;
  static constexpr int32_t kScrollScroll = 1;
  static constexpr int32_t kScrollLoop = 2;
  // OperatingMode
  static constexpr int32_t kCharacterMode = 0;
  static constexpr int32_t kBlockMode = 1;
  static constexpr int32_t kEchoMode = 2;
  // Trace: which characters the printer trace prints.
  static constexpr int32_t kTraceNone = 0;
  static constexpr int32_t kTraceSent = 1;
  static constexpr int32_t kTraceBoth = 2;
  static constexpr int32_t kTraceReceived = 3;

  TTerm3164Properties();

  void SetDefaults(int32_t group) override;

  int32_t SizeMode;
  int32_t custom_cols;
  int32_t custom_lines;
  int32_t LineWrap;
  bool AutoLF;
  bool SendNull;
  bool DisableSetField;
  bool EnableTransparent;
  bool EnablePrgColor;
  std::u16string TerminalID;
  // The two halves of Trace as the dialog shows them; neither loaded nor
  // saved.
  bool TraceSend;
  bool TraceReceive;
  bool LockKeepMDT;
  int32_t TabKey;
  int32_t SendKey;
  int32_t EnterKey;
  int32_t ReturnKey;
  int32_t NewLineKey;
  int32_t PrintKey;
  int32_t InsertKey;
  int32_t Scroll;
  int32_t OperatingMode;
  int32_t LineEnd;
  int32_t SendDataFormat;
  int32_t TurnaroundCh;
  bool PrintNULL;
  bool PrintEOL;
  bool DefaultFA;
  bool ASCIILFCtrl;
  int32_t TimeFillChars;
  std::u16string LanguageName;
  int32_t Trace;
};

}  // namespace ql::term3164
