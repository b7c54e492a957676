// The Term5250 attribute configuration, dialog 146: the features and
// colours of each of the 32 display attributes of a `T5250ColourMap`, for
// the terminal model of the element "IBM 5250 Mode" (monochrome models
// edit only the features), with a sample painted in the colours the host's
// window gives the attribute (link request 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/propertyvalue5250.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kAttr5250DialogId = 146;
// The sample's blink timer: its id and period.
inline constexpr UINT_PTR kAttr5250BlinkTimer = 1;
inline constexpr UINT kAttr5250BlinkMs = 500;

// The controls of dialog 146.
namespace attr5250 {
inline constexpr int kAttributeLabel = 1308;
inline constexpr int kAttribute = 1372;
inline constexpr int kModel = 1373;
inline constexpr int kDescriptionLabel = 1309;
inline constexpr int kDescription = 1374;
inline constexpr int kFeatures = 1310;
inline constexpr int kBlink = 1375;
inline constexpr int kColumnSeparator = 1376;
inline constexpr int kHighIntensity = 1377;
inline constexpr int kInvisible = 1378;
inline constexpr int kReverse = 1379;
inline constexpr int kUnderscore = 1380;
inline constexpr int kColours = 1313;
inline constexpr int kForegroundLabel = 1311;
inline constexpr int kForeground = 1381;
inline constexpr int kBackgroundLabel = 1312;
inline constexpr int kBackground = 1382;
inline constexpr int kExampleLabel = 1314;
inline constexpr int kExample = 1383;
inline constexpr int kRevert = 1384;
}  // namespace attr5250

// What the dialog edits of one attribute until OK.
struct Attr5250Entry {
  int attribute = 0;
  int flags = 0;
  uint8_t foreground = 7;
  uint8_t background = 0;
};

// How the sample is painted: the features, its two colour numbers (the
// entry's, swapped with Reverse) and the blink phase.
struct Attr5250Sample {
  bool highIntensity = false;
  bool invisible = false;
  bool underscore = false;
  bool blink = false;
  bool columnSeparator = false;
  uint8_t foreground = 7;
  uint8_t background = 0;
  bool blinkShown = false;
  std::u16string plainText;
  std::u16string separatorText;
};

struct Attr5250State {
  T5250ColourMap* map = nullptr;
  TConfigRunner* runner = nullptr;
  int selected = 0;
  // From the element "IBM 5250 Mode".
  int mode = 0;
  bool monochrome = false;
  std::array<Attr5250Entry, T5250ColourMap::kEntries> entries{};
  Attr5250Sample sample;
};

// The state on the map: attribute 0, mode 0, the sample cleared.
void InitAttr5250State(Attr5250State& state, T5250ColourMap& map, TConfigRunner* runner);

const DialogTable& Attr5250DialogTable();

// Runs dialog 146 modally: IDOK with the map written, or IDCANCEL with
// the map untouched.
INT_PTR RunAttr5250Dialog(HWND parent, Attr5250State& state);

}  // namespace ql::cfg
