// One hotspot definition: a place on the terminal screen that reacts to the
// mouse, found by its match text (relative) or given as a fixed area
// (permanent), with the action it runs and how it is drawn. Its text form is
// the value of one "HS<n>" key of a hotspot file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "api/kernelmessages.h"
#include "guihotspots/hotspotcolour.h"
#include "guihotspots/patternmatcher.h"

namespace ql {

// The action types and button styles are the module interface's
// (api/kernelmessages.h).

// Delimiter modes: the pre and post characters outside the hotspot area,
// inside it, or inside it drawn as blanks.
inline constexpr int32_t kHotspotDelimitersExcluded = 0;
inline constexpr int32_t kHotspotDelimitersIncluded = 1;
inline constexpr int32_t kHotspotDelimitersBlank = 2;

struct HotSpot {
  explicit HotSpot(int32_t id = 0) : id(id) {}

  // Reads the 27 comma-separated fields of the definition text; fields
  // missing at the end read as empty ones. Caption, id, from-file and active
  // flags keep their values. There is no quoting: a text field ends at the
  // next comma, so a text holding one does not survive a write and read.
  // The format is shared with the configuration module's hotspot editor,
  // so it stays that way.
  void Parse(std::u16string_view text);
  // The definition text, each field followed by a comma. A pre or post
  // character set of one character the text or the file cannot hold as it
  // is (a comma, a line end, or one beyond Latin-1) is written by its code
  // in the single-character field.
  std::u16string Write() const;

  // The definition a module sent; its pattern is compiled when next
  // scanned. Counts beyond a character set's capacity are cut to it.
  static HotSpot FromRecord(const HotSpotRecord& record);
  // The definition for a module, with the text its pattern matched last;
  // texts are cut to the record's capacities.
  HotSpotRecord ToRecord() const;

  // True when the point lies in the area (all bounds inclusive).
  bool AreaContains(int32_t row, int32_t column) const {
    return top <= row && row <= bottom && left <= column && column <= right;
  }
  // All four area values 0: a relative hotspot may stand anywhere.
  bool HasNoArea() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }

  // The compiled pattern and the match last tried; copied with the
  // definition, so a copy needs no compiling again.
  PatternMatcher matcher;

  int32_t foreground = kNoHotspotColour;
  int32_t background = kNoHotspotColour;
  // Draw with the two colours above instead of the list's.
  bool colourOverride = false;
  // Drawn in the area instead of the screen text when not empty; never
  // part of the definition text.
  std::u16string caption;
  // The action is a key number still to be turned into a key string.
  bool needsKeyConversion = false;
  // 1, 2, ... in file order for loaded definitions.
  int32_t id;
  std::u16string name;
  int32_t actionType = kHotspotActionNone;
  int32_t buttonStyle = kHotspotStyleRaised;
  // The area is the hotspot itself; otherwise the match text is looked for
  // and the area only restricts where.
  bool permanent = false;
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
  std::u16string matchText;
  int32_t caseSensitive = 0;
  int32_t autoExecute = 0;
  std::u16string actionText;
  int32_t keyNumber = 0;
  // Belongs to the hotspot file: loading replaces and saving writes only
  // these.
  bool fromFile = true;
  bool active = true;
  // "*" and "." in the match text act as wildcards.
  bool wildcards = false;
  // One of these must stand just before, one just after the match text.
  std::u16string preChars;
  std::u16string postChars;
  int32_t delimiterMode = kHotspotDelimitersExcluded;
};

// A character set of the definition text: a backslash followed by "0"
// stands for the character code 0, any other character for itself.
std::u16string UnescapeDelimiters(std::u16string_view text);
// The written form of a character set: the code 0 as a backslash and "0",
// as the value of an INI key cannot hold it.
std::u16string EscapeDelimiters(std::u16string_view chars);

}  // namespace ql
