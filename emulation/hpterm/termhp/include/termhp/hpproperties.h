// The settings of an HP 700/92 session: the values the configuration
// dialogs edit and the configuration file stores. Each member is named after
// its property; the control functions read and change them as the
// terminal's live state, so a host's sequence, a menu item and the file
// reach the same value.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::termhp {

inline constexpr int32_t kUserKeyCount = 8;

class THpProperties : public TPropertySet {
 public:
  // HPModel
  static constexpr int32_t kModel70092 = 1;
  // LinePage
  static constexpr int32_t kLineTransmissions = 0;
  static constexpr int32_t kPageTransmissions = 1;
  // NumpadTab
  static constexpr int32_t kNumpadTab = 0;
  static constexpr int32_t kNumpadReturn = 1;
  static constexpr int32_t kNumpadEnter = 2;

  THpProperties();

  // The defaults of the table (every group).
  void SetDefaults(int32_t group) override;

  int32_t HPModel;
  int32_t DisplayWidth;
  std::u16string UserTermID;
  int32_t FieldSep;
  int32_t BlockTerm;
  bool LocalEcho;
  int32_t XmitFnctn;
  bool InhHndShk;
  bool CapsLocked;
  bool Spow;
  bool InhDC2;
  bool InhEOLWrap;
  int32_t EscXfer;
  bool MarginBell;
  int32_t StartCol;
  int32_t LinePage;
  // "LF to CR/LF"
  bool LfToCrLf;
  int32_t SmoothScroll;
  int32_t AutoLF;
  int32_t EnqACK;
  int32_t Insert;
  int32_t Format;
  int32_t LineModify;
  int32_t ModifyAll;
  int32_t Block;
  int32_t Remote;
  int32_t DisplayFns;
  int32_t Record;
  int32_t LogBottom;
  int32_t LogTop;
  bool SendCursorPosn;
  bool AutoKbdLock;
  bool NoTermOnSendPageFormat;
  bool TypeAhead;
  int32_t TypeAheadSize;
  int32_t TypeAheadDelay;
  int32_t HostPromptText;
  bool HostPromptEnabled;
  int32_t ReturnIsEnter;
  std::u16string ReturnDefn;
  bool TabIsSpaces;
  int32_t NumpadTab;
  bool DestructiveBackspace;
  bool SetHardKeyDefault;
  bool DisableBlockMode;
  bool EightBitMode;
  int32_t TrapRecogError;
  std::u16string SerialNumber1;
  std::u16string SerialNumber2;
  std::u16string SerialNumber3;
  int32_t EmErrorMode;
  int32_t cfgNPTabDef;
  int32_t cfgReturnDef1;
  int32_t cfgReturnDef2;
  int32_t LabelLineMode;
  // The user keys f1-f8 as the file keeps them: the string quoted and
  // C-escaped, the type's name, the two label rows quoted.
  std::array<std::u16string, kUserKeyCount> FnString;
  std::array<std::u16string, kUserKeyCount> FnAttr;
  std::array<std::u16string, kUserKeyCount> FnLabelA;
  std::array<std::u16string, kUserKeyCount> FnLabelB;
  std::u16string LanguageName;
};

// The set as the emulation holds it, with the rules its values keep after
// a write.
class HpPropertiesAux : public THpProperties {
 public:
  static constexpr int32_t kSerialNumber1Length = 9;
  static constexpr int32_t kSerialNumber2Length = 11;
  static constexpr int32_t kSerialNumber3Length = 14;

  // An empty terminal identity gives "70092"; the host prompt outside 1-127
  // gives DC1; the serial numbers are cut or padded with "_" to their
  // lengths; a start column outside 1-80, a field separator and a block
  // terminator outside 0-255 give their defaults.
  void KeepValuesInRange();
};

}  // namespace ql::termhp
