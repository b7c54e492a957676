// The settings of an SCO console session: the values the configuration
// dialogs edit and the configuration file stores (section "ScoConsole"); the
// host changes two of them, AutoWrap with ?7 and Screen Width with ?3. Each
// member is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::scoconsole {

class TScoConsoleProperties : public TPropertySet {
 public:
  // PrintLineTerm values.
  static constexpr int32_t kTermNone = 0;
  static constexpr int32_t kTermCr = 1;
  static constexpr int32_t kTermLf = 2;
  static constexpr int32_t kTermCrLf = 3;
  static constexpr int32_t kTermLfCr = 4;
  // The sizes the screen takes; stored sizes outside are limited to them.
  static constexpr int32_t kMinHeight = 6;
  static constexpr int32_t kMaxHeight = 80;
  static constexpr int32_t kMinWidth = 20;
  static constexpr int32_t kMaxWidth = 200;
  // The answerback holds at most this many units.
  static constexpr size_t kAnswerbackUnits = 100;

  TScoConsoleProperties();

  // The values of the table, an empty answerback and language among them.
  void SetDefaults(int32_t group) override;

  int32_t ScreenWidth;          // "Screen Width"
  int32_t ScreenHeight;         // "Screen Height"
  bool AutoWrap;
  bool WidthChangeClear;
  bool SendAnswerback;          // "Send Answerback"
  std::u16string Answerback;
  bool DisableNonPrintChars;
  bool SpecialPrinting;
  int32_t PrintLineTerm;
  int32_t PrinterAckChar;
  bool TransPrintOn;
  std::u16string LanguageName;
};

}  // namespace ql::scoconsole
