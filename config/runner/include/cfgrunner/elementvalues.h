// What the property dialog shows and stores of an element's value: its
// truth as a check box sees it, the text of its tree node, the items of a
// character code list, and where a value stands in its element's list of
// choices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cfgrunner/configelement.h"
#include "framework/fontspec.h"
#include "framework/propertyvalueprinter.h"
#include "platform/win32types.h"

namespace ql::cfg {

// True for "true", "on" and "yes" (folding A to Z), else for a text whose
// decimal number is not 0.
bool ParseTruthValue(std::u16string_view text);
// The element's value as a check box shows it: an int without choices by
// its number, an int with choices and a set by the position of the value,
// any other type by ParseTruthValue.
bool ElementBoolValue(const TConfigElement& element);
// Stores a check box's state: the choice at the flag's position (0 false, 1
// true) of an int or a set that has it, else "0" or "1" (a set without the
// choice "0").
void SetElementBool(TConfigElement& element, bool value);
// The value part of the element's tree node, in parentheses but for the
// editor types that have none ("(on)", "(RGB=0000ff)", "(<LF> 0x0A)",
// "(***)" for a password, "(???)" for a type without a value text).
std::u16string FormatElementValue(const TConfigElement& element);
// One item of a character code list: "<LF> 0x0A" for a control code, "A
// 0x41" for a printable character, "0x80" for any other code.
std::u16string FormatChar8Item(int32_t code);
// The name of the codes 0 to 32 and 127 ("NUL" … "US", "SP", "DEL"); null
// for any other code.
const char16_t* ControlCodeName(int32_t code);

// The values of the types that have a text form of their own, as the
// element holds them: a font (the default font for an empty text), a
// printer, an rgb colour (six hexadecimal digits, 0x00BBGGRR).
TFontSpec ElementFont(const TConfigElement& element);
TPrinterProperty ElementPrinter(const TConfigElement& element);
COLORREF ElementColour(const TConfigElement& element);
// What the editor and the node show of a font: its face name.
std::u16string FormatFontValue(const TFontSpec& font);

// The position of a value among the element's choices: its first exact
// match in Values when there are values, else for an int or char8 value
// the value less Min within Min..Max, for a stringset its index in
// Strings; -1 for none.
int32_t ValuePosition(const TConfigElement& element, std::u16string_view value);
// The value at a position: the Values entry there, else for an int or
// char8 the decimal number Min + position, for a stringset the Strings
// entry; empty otherwise.
std::u16string ValueAtPosition(const TConfigElement& element, int32_t position);

}  // namespace ql::cfg
