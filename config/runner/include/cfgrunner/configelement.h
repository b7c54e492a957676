// One setting of a configuration description (an <Element> of its <DTD>):
// its type, limits, switches, choices and current value, and the type
// codes by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls.h"

namespace ql::cfg {

enum ElementType : int32_t {
  kElementText = 0,
  kElementFilePath = 1,
  kElementDirectory = 2,
  kElementInt = 3,
  kElementBool = 4,
  kElementStringSet = 5,
  kElementSet = 6,
  kElementRgb = 7,
  kElementFont = 8,
  kElementPrinter = 9,
  kElementChar8 = 10,
  kElementCharset = 11,
  kElementUndefined = 12,
  kElementKeyList = 13,
  kElementKeyMapList = 14,
  kElementKeyStringList = 15,
  kElementColourSchemeList = 16,
  kElementAttrNames = 17,
  kElementHotspots = 18,
  kElementMouseMap = 19,
  kElementTandemColours = 20,
  kElement5250Colours = 21,
  kElementSshAuthFile = 22,
  kElementSslCertificate = 23,
};

// The code of a type name, compared folding A to Z only; an empty name is
// text (0), a name not in the table Undefined (12).
int32_t ElementTypeFromName(std::u16string_view name);

struct TConfigElement {
  std::u16string Name;
  int32_t Type = kElementText;
  // Limits of an integer element.
  int32_t Min = 0;
  int32_t Max = 0;
  // Longest text of a text element.
  int32_t MaxLength = 0;
  bool Hidden = false;
  bool ReadOnly = false;
  bool Password = false;
  bool MacroAssist = false;
  bool AllowEmKeys = false;
  bool CEncoded = false;
  std::u16string Default;
  // Starts as Default, then the description's data value, then the edit.
  std::u16string Value;
  std::u16string Group;
  // The translated caption.
  std::u16string Description;
  // The stored value of each choice, and its display text at the same
  // place.
  std::vector<std::u16string> Values;
  std::vector<std::u16string> Strings;
  // A file path element's file dialog filter, commas and all.
  std::u16string Filter;
  // The element's node of the property dialog's tree.
  HTREEITEM TreeItem = nullptr;
  std::u16string HelpFile;
  std::u16string HelpId;
  // The runner's help file when the element was read.
  std::u16string HelpPrefix;

  // Names compare folding A to Z only.
  bool SameName(std::u16string_view name) const;
};

}  // namespace ql::cfg
