// The host's colour palette (ESC %) and colour association (ESC m)
// requests. The session's colours come from its colour scheme, so these
// controls change nothing on the screen: with the notification switches on,
// a message box tells the user what the host asked for.
#include <algorithm>
#include <span>
#include <string>

#include "emulbase/emulsession.h"
#include "wyse/wyseex.h"

namespace ql::wyse {
namespace {

constexpr uint32_t kNoticeStyle = 513;
// The message is cut to one less than this, 199 UTF-16 units.
constexpr size_t kNoticeLimit = 200;
constexpr char16_t kUnknown[] = u"Unknown sequence?";
// The one attribute number that is tested: with it, a colour association has no display part to
// look up.
constexpr int32_t kWriteProtectAttribute = 8;

// A name table entry: its number, the code character that selects it and
// its name. A lookup takes the first entry whose code matches.
struct NamedCode {
  int32_t number;
  char16_t code;
  const char16_t* name;
};

constexpr NamedCode kPalettes[] = {
    {0, u'0', u"Amber"},
    {1, u'1', u"Green"},
    {2, u'2', u"White"},
    {3, u'3', u"Cyan"},
    {4, u'4', u"Light Purple"},
    {5, u'5', u"Yellow"},
    {6, u'6', u"Sky Blue"},
    {7, u'7', u"Light Grey"},
    {8, u'8', u"Light Green"},
    {9, u'9', u"Cream"},
    {10, u':', u"Reverse Tertiary Colours"},
    {11, u';', u"Reverse Primary/Secondary Colours"},
    {12, u'<', u"Simulated Monochrome Green"},
    {13, u'=', u"Simulated Monochrome White"},
    {14, u'>', u"Simulated Monochrome Amber"},
    {15, u'?', u"Normal Primary/Secondary"},
};

// These codes differ from those of the display table below: underline is '3' here and '.' there,
// so the two tables cannot stand in for each other.
constexpr NamedCode kAttributes[] = {
    {0, u'0', u"Normal"},
    {1, u'1', u"Reverse"},
    {2, u'2', u"Dim"},
    {3, u'3', u"Underline"},
    {4, u'4', u"Reverse and Dim"},
    {5, u'5', u"Reverse and Underline"},
    {6, u'6', u"Dim and Underline"},
    {7, u'7', u"Reverse, Dim, Underline"},
    {kWriteProtectAttribute, u'8', u"Write-protect"},
};

// Matching is by exact character, so case counts: 'a' is Blue Grey, while 'A' is not in the table
// and is reported as unknown. Several codes may share a name, as '1', ')' and '!' do for Black.
constexpr NamedCode kColours[] = {
    {0, u'1', u"Black"},
    {1, u')', u"Black"},
    {2, u'!', u"Black"},
    {3, u'?', u"Indigo"},
    {4, u'&', u"Violet"},
    {5, u'x', u"Light Violet"},
    {6, u'"', u"Dark Blue"},
    {7, u'*', u"Deep Blue"},
    {8, u'2', u"Blue"},
    {9, u']', u"Powder Blue"},
    {10, u'^', u"Medium Blue"},
    {11, u'a', u"Blue Grey"},
    {12, u'b', u"Light Blue"},
    {13, u'9', u"Electric Blue"},
    {14, u':', u"Bright Blue"},
    {15, u'<', u"Sky Blue"},
    {16, u'\\', u"Blue Purple"},
    {17, u'n', u"Light Blue Purple"},
    {18, u'$', u"Teal Blue"},
    {19, u',', u"Turquoise"},
    {20, u'>', u"Blue Green"},
    {21, u';', u"Light Blue Green"},
    {22, u'e', u"Pale Blue Green"},
    {23, u'q', u"Faded Blue Green"},
    {24, u'4', u"Cyan"},
    {25, u'f', u"Light Cyan"},
    {26, u'r', u"Pale Cyan"},
    {27, u'=', u"Sea Green"},
    {28, u'd', u"Sea Foam Green"},
    {29, u'`', u"Green Blue"},
    {30, u'#', u"Grass Green"},
    {31, u'3', u"Green"},
    {32, u'+', u"Bright Green"},
    {33, u'c', u"Lime Green"},
    {34, u'_', u"Medium Green"},
    {35, u'\'', u"Kkaki Green"},
    {36, u'm', u"Sage Green"},
    {37, u'p', u"Pale Green"},
    {38, u'o', u"Chartreuse"},
    {39, u'/', u"Dull Chartreuse"},
    {40, u'7', u"Yellow"},
    {41, u'}', u"Pale Yellow"},
    {42, u'y', u"Amber"},
    {43, u'~', u"Cream"},
    {44, u'8', u"White"},
    {45, u'z', u"Tan"},
    {46, u'i', u"Orange Brown"},
    {47, u'u', u"Red Orange"},
    {48, u'5', u"Red"},
    {49, u'-', u"Deep Red"},
    {50, u'%', u"Brick Red"},
    {51, u's', u"Hot Pink"},
    {52, u't', u"Magenta"},
    {53, u'v', u"Pale Pink"},
    {54, u'w', u"Purple Pink"},
    {55, u'h', u"Purple"},
    {56, u'.', u"Medium Purple"},
    {57, u'6', u"Light Purple"},
    {58, u'|', u"Pale Purple"},
    {59, u'{', u"Faded Purple"},
    {60, u'g', u"Rose"},
    {61, u'j', u"Faded Rose"},
    {62, u'l', u"Purple Blue"},
    {63, u'k', u"Purple Grey"},
    {64, u'0', u"Light Grey"},
    {65, u'(', u"Charcoal Grey"},
};

constexpr NamedCode kDisplays[] = {
    {0, u'0', u"Normal"},
    {1, u'-', u"Reverse"},
    {2, u'.', u"Underline"},
    {3, u'/', u"Reverse and Underline"},
};

// The result points into one of the constant tables, so it stays valid after the call; it is null
// when no entry has the code.
const NamedCode* Find(std::span<const NamedCode> table, char16_t code) {
  for (const NamedCode& entry : table)
    if (entry.code == code) return &entry;
  return nullptr;
}

// An unmatched code still yields text, so the user sees a message for a request the tables do not
// know.
std::u16string NameOf(std::span<const NamedCode> table, char16_t code) {
  const NamedCode* entry = Find(table, code);
  return entry ? entry->name : kUnknown;
}

}  // namespace

// With the switch on, code '2' gives "Colour palette changed to White".
void WyseEx::OnPalette(const ControlParameters& parameters) {
  if (!ColourPaletteNotify) return;
  std::u16string text = u"Colour palette changed to " + NameOf(kPalettes, CharParameter(parameters, 0));
  // Taking the smaller length matters: resize to a fixed 199 would pad a shorter message with null
  // characters.
  text.resize(std::min(text.size(), kNoticeLimit - 1));
  Session().QueryUser(text.c_str(), u"Colour Palette Notification", kNoticeStyle);
}

// Parameters 0, 1 and 2 are the attribute, the colour and the display. The characters '1', '5' and
// '.' give "Reverse mapped to Red and Underline".
void WyseEx::OnColourAssociation(const ControlParameters& parameters) {
  if (!ColourAssocNotify) return;
  // The entry itself is kept, not just its name, because its number decides below whether the
  // third parameter is read.
  const NamedCode* attribute = Find(kAttributes, CharParameter(parameters, 0));
  const std::u16string attributeName = attribute ? attribute->name : kUnknown;
  const std::u16string colourName = NameOf(kColours, CharParameter(parameters, 1));
  std::u16string display;
  // An unknown attribute still has its display character looked up; only write-protect skips it
  // and leaves the display text empty.
  if (!attribute || attribute->number != kWriteProtectAttribute) {
    const NamedCode* entry = Find(kDisplays, CharParameter(parameters, 2));
    // One operand has to be a string object, since two character pointers cannot be added. An
    // unknown display replaces the whole phrase, without the "and".
    display = entry ? u"and " + std::u16string(entry->name) : kUnknown;
  }
  std::u16string text = attributeName + u" mapped to " + colourName + u" " + display;
  text.resize(std::min(text.size(), kNoticeLimit - 1));
  Session().QueryUser(text.c_str(), u"Select Colour Association Notification", kNoticeStyle);
}

}  // namespace ql::wyse
