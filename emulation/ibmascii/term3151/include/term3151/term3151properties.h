// The settings of an IBM 3151 session: the values the configuration dialogs
// edit and the configuration file stores (section "term3151"). Each member
// is named after its property.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql::term3151 {

class TTerm3151Properties : public TPropertySet {
 public:
  // personality
  static constexpr int32_t kPersonality3151 = 0;
  static constexpr int32_t kPersonality3101 = 1;
  // SizeMode: 24x80, 24x132, 25x80, 25x132, then Custom; negative until
  // the first read of the group derives it from the screen.
  static constexpr int32_t kSizeModes = 5;
  static constexpr int32_t kSizeCustom = 4;
  // The custom sizes the terminal takes, from the dialog or a file.
  static constexpr int32_t kMinCustomHeight = 6;
  static constexpr int32_t kMaxCustomHeight = 80;
  static constexpr int32_t kMinCustomWidth = 20;
  static constexpr int32_t kMaxCustomWidth = 200;
  // OperatingMode
  static constexpr int32_t kCharMode = 0;
  static constexpr int32_t kBlockMode = 1;
  static constexpr int32_t kEchoMode = 2;
  // Scroll, stored as the vertical move kind it gives.
  static constexpr int32_t kScrollScroll = 3;
  static constexpr int32_t kScrollLoop = 1;
  // G0CharMap and G1CharMap: the G-set index.
  static constexpr int32_t kGAscii = 0;
  static constexpr int32_t kGSpecialGraphics = 1;
  static constexpr int32_t kGAuxiliary1 = 2;
  static constexpr int32_t kGAuxiliary2 = 3;
  // TabKey
  static constexpr int32_t kTabByField = 0;
  static constexpr int32_t kTabByColumn = 1;
  // PassOutDevice
  static constexpr int32_t kPassOutNone = 0;
  static constexpr int32_t kPassOutAuxPrinter = 1;
  static constexpr int32_t kPassOutPrinter = 2;

  TTerm3151Properties();

  void SetDefaults(int32_t group) override;

  int32_t personality;
  int32_t SizeMode;
  int32_t CustomHeight;
  int32_t CustomWidth;
  bool AutoLF;
  bool LineWrap;
  bool ForceInsLine;
  bool ForceInsChar;
  bool SendNull;
  bool LockKeepMDT;
  bool EnableTransparent;
  int32_t G0CharMap;
  int32_t G1CharMap;
  std::u16string TerminalID;
  int32_t OperatingMode;
  int32_t Scroll;
  int32_t LFchar;
  int32_t SendDataFormat;
  int32_t TurnaroundCh;
  bool SendLineOption;
  bool BackspaceCheck;
  std::u16string ModelResponse;
  std::u16string XTModelResponse;
  std::u16string AuxPort;
  int32_t PassOutDevice;
  bool PassOutLocalExpandLF;
  int32_t AuxInputDevice;
  int32_t TabKey;
  int32_t SendKey;
  int32_t EnterKey;
  int32_t ReturnKey;
  int32_t NewLineKey;
  int32_t InsertKey;
  std::u16string LanguageName;
};

// The class the emulation object and its power-on settings share.
class Term3151PropertiesAux : public TTerm3151Properties {};

}  // namespace ql::term3151
