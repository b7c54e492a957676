// The parts of the reader and the writer that the value model calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "guijson/jsonvalue.h"

namespace ql {

// Arrays and objects deeper than this many levels (the root is level 1)
// read as null, so that reading, copying, freeing and writing a tree never
// recurse deeper, whatever the text's nesting.
constexpr uint32_t kJsonMaxDepth = 256;

// The byte that stands for an escaped quote inside strings of stripped text.
constexpr char kJsonQuoteMarker = 1;

// The index of the first `wanted` byte (":" or ",") from `start` that no
// string, array or object holds; npos when a "]" or "}" closes the level
// first, when a string, array or object is not closed, or at the end.
size_t JsonFindNext(std::string_view text, size_t start, char wanted);

// The comment segments at the start of a text, taken off and joined with
// line feeds; a segment without its closing "#" runs to the end.
std::string JsonTakeComments(std::string_view& text);

// Cut an unparsed array or object into its children (each unparsed), or
// turn it into null when its text does not form one.
void JsonSplitArray(JsonValue& array);
void JsonSplitObject(JsonValue& object);
// Appends the child that the name text (with its quotes, members only) and
// the value text make.
void JsonAddChild(JsonValue& parent, std::string_view nameText, std::string_view valueText, JsonChildMode mode);

// The decimal number at the start of a text: blanks, a sign, digits, a
// point and digits, an exponent; never hexadecimal, never "inf" or "nan".
// 0 when the text starts with none.
double JsonDecimalValue(std::string_view text);

// Appends one value, with its name unless it is an element (of an array,
// or the root).
void JsonWrite(const JsonValue& value, bool element, std::string& out);

}  // namespace ql
