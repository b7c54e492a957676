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
#include <string_view>

#include "api/cellattr.h"

namespace ql::ibm3270 {

class Engine;
struct Partition;

enum class DeviceClass : uint8_t { kPrinter, kDisplay };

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
  // The operator information line needs drawing again. Null: nothing to do.
  void (*operatorLineChanged)(Engine& engine) = nullptr;
  // Null: no kernel display fields are kept.
  const DisplayFieldMirror* fieldMirror = nullptr;
  // A line of the data-stream trace (while the settings ask for it).
  void (*trace)(Engine& engine, std::string_view text) = nullptr;
};

struct EngineProfile {
  DeviceClass deviceClass = DeviceClass::kPrinter;
  // Models 9 and above are Fujitsu models.
  bool fujitsuModels = false;
  // Double-byte characters can be switched on (DBCS settings).
  bool doubleByte = false;
  EngineHooks hooks;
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
