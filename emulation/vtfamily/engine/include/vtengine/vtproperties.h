// The settings of a VT session: the values the configuration dialogs edit,
// the configuration file stores (group "VTProperties") and the host changes
// through control functions. Each member is named after its property; the
// build's table says how each is stored and shown.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/propertyset.h"

namespace ql {

namespace vt {
struct VtPropertyTable;
}  // namespace vt

class TVTProperties : public TPropertySet {
 public:
  // Operating modes.
  static constexpr int32_t kVt52 = 50;
  static constexpr int32_t kVt100 = 51;
  // Status types.
  static constexpr int32_t kStatusNone = 0;
  static constexpr int32_t kStatusIndicator = 21;
  static constexpr int32_t kStatusHostWritable = 22;
  // Print extents.
  static constexpr int32_t kPrintRegion = 26;
  static constexpr int32_t kPrintScreen = 27;

  explicit TVTProperties(const ql::vt::VtPropertyTable& table);

  // The values of a new configuration (every group).
  void SetDefaults(int32_t group) override;

  // The primary DA answer text of a terminal id; empty for unknown ids.
  static const char16_t* DAResponseText(int32_t termId);

  bool InVt52Mode() const { return OperatingMode == kVt52; }
  // VT52 or VT100: the modes restricted to 7-bit character sets.
  bool InSevenBitMode() const { return OperatingMode == kVt52 || OperatingMode == kVt100; }

  int32_t num_lines;
  int32_t num_cols;
  bool CustomMode;
  int32_t custom_lines;
  int32_t custom_cols;
  int32_t Lines;
  int32_t Columns;
  bool v4cfg;
  bool LocalEcho;
  bool Insert;
  bool Autowrap;
  bool ColourClear;
  bool ColsModeClear;
  // Character set mode: normal, double-byte or UTF-8.
  int32_t Inputmode;
  static constexpr int32_t kInputModeUtf8 = 2;
  std::u16string Answerback;
  int32_t OperatingMode;
  int32_t ControlBits;
  int32_t TermID;
  std::u16string DAResponseStr;
  bool UseCustomDA;
  int32_t CustomDApar1;
  int32_t CustomDApar2;
  std::u16string CustomDAres1;
  std::u16string CustomDAres2;
  int32_t KeypadApp;
  int32_t CursorApp;
  bool KeyboardLocked;
  bool NewLine;
  bool KeydefsLocked;
  bool Compose;
  bool MacrosBypassKbLock;
  int32_t PrintExtent;
  bool PrintFF;
  int32_t StatusType;  // "Status type"
  int32_t TildaEsc;
  int32_t SuppCharSet;
  bool NoNumericKeyMap;
  int32_t StripCharValue;
  bool StripPrinting;
  bool StripSingleChar;
  bool WangPrivateKeys;
  bool ResetClear;
  bool FavourDiacritics;
  bool DisableModeNBitsSequences;
  int32_t CodePage;
  bool BackspaceOn;
  bool Autoscroll;
  // CSI "0u" and CSI "1u" leave the number of lines alone.
  bool CtmDisableLines;
  // Keys go to the host as the terminal's scancodes.
  bool ScancodeMode;
  std::u16string LanguageName;

 private:
  const ql::vt::VtPropertyTable& table_;
};

namespace vt {

// The engine's property table (ids 100 to 148) and dialog groups.
std::span<const TPropertyDef> StandardPropertyDefinitions();
std::span<const TPropertyDialogGroup> StandardDialogGroups();

}  // namespace vt

}  // namespace ql
