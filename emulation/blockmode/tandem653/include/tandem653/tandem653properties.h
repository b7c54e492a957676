// The settings of a Tandem 6530 session: the values the configuration
// dialogs edit and the configuration file keeps (section "Tandem653"). Each
// member is named after its property and they stand in the table's order.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"
#include "framework/propertyvaluecolourtable.h"

namespace ql::tandem {

class Tandem653Properties : public TPropertySet {
 public:
  // Property ids.
  static constexpr int32_t kScreenFormatId = 100;
  // ScreenFormat values: rows x columns.
  static constexpr int32_t kFormat25x80 = 0;
  static constexpr int32_t kFormat25x40 = 1;
  static constexpr int32_t kFormat28x132 = 2;
  static constexpr int32_t kFormat28x66 = 3;
  // Mode values.
  static constexpr int32_t kConversational = 0;
  static constexpr int32_t kBlock = 1;

  // The owner makes itself the event sink once it is built.
  Tandem653Properties();

  // The values of the table (every group).
  void SetDefaults(int32_t group) override;

  int32_t ScreenFormat;
  int32_t NoOfPages;
  // The terminal's mode: never loaded or saved.
  int32_t Mode;
  int32_t BellColumn;
  bool ReturnFnKey;
  bool HalfDuplex;
  bool InsertMode;
  bool ShowStatusField;
  bool NoCRonSendKey;
  bool ModeSwitchAck;
  bool ColourMappingDisable;
  // Kept in the file; no log is written.
  std::u16string LogFileName;
  int32_t DoDebug;
  bool Telnet;
  bool EnableInlineEditor;
  bool EmColoursInEditor;
  // "Colour Mapping Table": the colour map's 32 entries.
  TColourTable ColourMappingTable;
  std::u16string LanguageName;
};

}  // namespace ql::tandem
