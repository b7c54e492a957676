// What one module carrying the 3270 engine is: its device class, the
// switches in which the display and the printer differ, and named hooks for
// the work each does its own way. The engine reads the profile it was made
// with and never asks which module it is in.
//
// Settings are the module's configured values that the engine reads; the
// module keeps them up to date after every load or change.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "api/cellattr.h"

namespace ql::ibm3270 {

class Engine;
struct Partition;

enum class DeviceClass : uint8_t { kPrinter, kDisplay };

// Where a block for the host goes.
enum class BlockRoute : uint8_t { kHost, kFileTransfer };

// What the end of a record does with a reply wait: end it and clear the
// status, or keep the status "system wait" while a block is unanswered or
// queued (and place the cursor).
enum class RecordEnd : uint8_t { kEndReplyWait, kKeepReplyWait };

// One terminal model: its screen size and its status-line text.
struct TerminalModel {
  int32_t rows = 0;
  int32_t columns = 0;
  const char16_t* statusText = u"";
};

// The kernel's display fields follow the engine's field list: a field was
// started, removed, or its field attribute changed under a mask.
struct DisplayFieldMirror {
  void (*inserted)(Engine& engine, int32_t address, uint32_t kernelAttribute);
  void (*removed)(Engine& engine, int32_t address);
  void (*modified)(Engine& engine, int32_t address, uint32_t kernelAttribute, uint32_t mask);
};

struct EngineHooks {
  // The partition's viewport moved: the display repaints it, the printer
  // prints it. Null: nothing to do.
  void (*showPartition)(Engine& engine, Partition& partition) = nullptr;
  // A partition's area of the screen is blanked for a new or changed
  // partition. Null: the engine fills it with the default attribute and
  // shows the partition's cursor.
  void (*clearPartitionArea)(Engine& engine, Partition& partition) = nullptr;
  // The operator information line needs drawing again. Null: nothing to do.
  void (*operatorLineChanged)(Engine& engine) = nullptr;
  // The screen size was applied: the operator information line starts
  // anew. Null: nothing to do.
  void (*resetOperatorLine)(Engine& engine) = nullptr;
  // Null: no kernel display fields are kept.
  const DisplayFieldMirror* fieldMirror = nullptr;
  // A line of the data-stream trace (while the settings ask for it).
  void (*trace)(Engine& engine, std::string_view text) = nullptr;
  // Where the next block for the host goes. Null: to the host.
  BlockRoute (*blockRoute)(Engine& engine) = nullptr;
  // The operator information line is drawn at once with the status code
  // (a momentary indication). Null: nothing to draw.
  void (*showStatus)(Engine& engine, int32_t statusCode) = nullptr;
  // The data mode changed between 3270 and SCS data. Null: nothing to do.
  void (*dataModeChanged)(Engine& engine, bool scs) = nullptr;
  // An element of SCS data (SCS mode, or an SCS Data structured field):
  // the element and the number that remain; false refuses it. Null: SCS
  // data is counted and dropped.
  bool (*scsReceive)(Engine& engine, const uint16_t* element, int32_t remaining) = nullptr;
  // A WCC with its start-printer bit: the print line length (132 for no
  // format). Null: nothing to print.
  void (*startPrinter)(Engine& engine, int32_t lineLength) = nullptr;
  // A print asked for by the data is due now. Null: nothing to print.
  void (*printIfRequested)(Engine& engine) = nullptr;
};

// When the actions a write carried by a structured field leaves (alarm,
// keyboard restore, cursor) run.
enum class PendingActions : uint8_t {
  // Right after the structured field, and before a command that is not
  // the first element of its record.
  kAfterField,
  // At the next command element.
  kAtNextCommand,
};

struct EngineProfile {
  DeviceClass deviceClass = DeviceClass::kPrinter;
  // Models 9 and above are Fujitsu models.
  bool fujitsuModels = false;
  // Double-byte characters can be switched on (DBCS settings).
  bool doubleByte = false;
  EngineHooks hooks;
  PendingActions pendingActions = PendingActions::kAfterField;
  // An unknown command shows "! NOT IMPLEMENTED" for a moment before its
  // program check; otherwise a leading 0x00 switches to SCS data.
  bool unknownCommandNotImplemented = false;
  // FF and EO act as if the WCC gave no print line length.
  bool formatControlsWithoutLineLength = false;
  RecordEnd recordEnd = RecordEnd::kEndReplyWait;
  // A structured field that is refused drops the rest of its record.
  bool refusedFieldEndsRecord = true;
  // The terminal models by model number (empty in the printer).
  std::span<const TerminalModel> models;
  // Graphic Escape translations; null: the identity.
  const std::array<uint8_t, 256>* graphicEscape = nullptr;
};

struct EngineSettings {
  // The terminal model; 0 in the printer.
  int32_t modelNumber = 0;
  // 2 selects the Fujitsu order set and colours in a Fujitsu model.
  int32_t fujitsuOrderSet = 0;
  // The numeric bit of a 0xC0 field attribute makes a numeric field.
  bool useNumeric = false;
  // Unprotected fields are shown dotted.
  bool dottedInputFields = false;
  bool doubleByteEnabled = false;
  // The DBCS input mode follows the field under the cursor.
  bool inputModeFollowsScreen = false;
  // The host code page.
  int32_t primaryCodePage = 37;
  bool dataStreamTrace = false;
  // The Fujitsu data stream: SA and SFE orders are ignored; the Query
  // Reply and Extended Function structured fields are answered.
  bool fdsMode = false;
  // Erase/Write and Erase/Write Alternate select the default and the
  // model's alternate screen size.
  bool screenSizeSwitching = false;
  // Extended attributes are offered (the Color query reply's pairs).
  bool extendedAttributes = false;
  // Insert mode stays on after a block is sent.
  bool insertModePersist = false;
};

// The colours of the kernel display attributes the engine composes; the
// display fills them, the printer leaves them zero.
struct ColourSettings {
  CellAttr defaultAttribute{0, 0, 0};
  // Used for field-attribute positions that draw nothing of their own.
  CellAttr fieldAttributeCell{0, 0, 0};
  // By intensified × 4 + numeric × 2 + protected.
  std::array<uint8_t, 8> baseColours{};
  // Foreground colours of the Fujitsu display classes.
  uint8_t normalClassColour = 0;
  uint8_t intensifiedClassColour = 0;
  uint8_t detectableClassColour = 0;
};

// The display's starting colours: green and blue for normal fields, red and
// white for intensified ones; classes green, red and white.
inline constexpr std::array<uint8_t, 8> kDisplayBaseColours{10, 9, 10, 9, 4, 15, 4, 15};
inline constexpr uint8_t kDisplayNormalClassColour = 10;
inline constexpr uint8_t kDisplayIntensifiedClassColour = 4;
inline constexpr uint8_t kDisplayDetectableClassColour = 15;

}  // namespace ql::ibm3270
