// The settings of a T27 session: what the configuration dialogs edit and
// the configuration file keeps (section "termu27"). Each member is named
// after its property and they stand in the table's order (ids 100 to 156).
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::t27 {

class T27Properties : public TPropertySet {
 public:
  // Property ids of the settings the module writes back or tests name.
  static constexpr int32_t kPersonalityId = 100;
  static constexpr int32_t kScreenFormatId = 101;
  static constexpr int32_t kLastId = 156;
  // Personality values.
  static constexpr int32_t kT27 = 0;
  static constexpr int32_t kTd830Ascii = 1;
  static constexpr int32_t kTd830Ndl = 2;
  // Telnet values.
  static constexpr int32_t kPollSelect = 0;
  static constexpr int32_t kTelnetProtocol = 1;

  // The owner makes itself the event sink once it is built.
  T27Properties();

  // The values of the table (every group).
  void SetDefaults(int32_t group) override;

  int32_t Personality;
  int32_t ScreenFormat;
  int32_t NumPages;
  int32_t PageHeight;
  int32_t Telnet;
  int32_t InsertMode;
  bool TypeAhead;
  bool TabsRuler;
  bool RevealDelimiters;
  bool ApplicationStatusLineOnly;
  std::u16string EnvironmentID;
  bool MarkerAttributes;
  bool AutoFieldAdvance;
  bool BackspaceDestructive;
  // Kept in the file; nothing reads it.
  bool ByteConfigAllowed;
  int32_t ClearKeyFunction;
  bool CursorWrap;
  bool CR_Displayable;
  int32_t DC1_Function;
  int32_t DC2_Function;
  int32_t ExpandDataCR;
  int32_t ExpandDataLF;
  bool ReturnKeyCRtoCRLF;
  bool ETX_Displayable;
  bool ETX_Advance;
  bool FF_ClearTabs;
  bool FF_ExitForms;
  bool FormsXmitToCursor;
  bool LowercaseLockout;
  // Kept in the file; nothing reads it.
  bool MouseCursorControl;
  bool FieldRenderToEndMarker;
  bool ReturnKeyWritesMarker;
  int32_t ReturnKeyInForms;
  bool RS_ResetAttributes;
  uint8_t RSAlternateCharacter;
  uint8_t USAlternateCharacter;
  bool ShowStatusLines;
  bool SO_SI_ExtCharset;
  bool SpecifyInclPage;
  bool SpecifyASCII;
  bool SuppressLINCHeader;
  bool TabKeyWritesMarker;
  bool VariableTabs;
  bool VT_PageAdvance;
  int32_t BlockTimeout;
  bool SyncedDisplayUpdate;
  bool DoDebug;
  // Kept in the file; no log is written.
  std::u16string LogFileName;
  std::u16string TerminalAddress;
  std::u16string PPTAddress;
  bool DCOM_EarlyFill;
  bool PS_FastSelectEnabled;
  int32_t GroupSelectChar;
  bool SOH_ClearScreen;
  bool SOH_ExitForms;
  std::u16string LanguageName;
};

}  // namespace ql::t27
