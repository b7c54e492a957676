#include "framework/tracetext.h"

#include <algorithm>

#include "text/format.h"
#include "text/utf16.h"

namespace ql {

char16_t* EscapeTraceText(char16_t* destination, const char16_t* text, DWORD count) {
  std::u16string result;
  if (!text) {
    result = u"(null)";
  } else {
    constexpr size_t kLimit = kEscapeTraceUnits - 1;
    for (DWORD i = 0; (count == kEscapeToNul ? text[i] != u'\0' : i < count) && result.size() < kLimit; ++i) {
      const char16_t c = text[i];
      if (ql::IsPrint(c))
        result += c;
      else
        result += ql::Format(u"\\x%4.4x", static_cast<uint32_t>(c));
    }
    if (result.size() > kLimit) result.resize(kLimit);
  }
  std::copy(result.begin(), result.end(), destination);
  destination[result.size()] = u'\0';
  return destination;
}

namespace {

bool IsPrintElement(uint8_t byte) { return IsPrintByte(byte); }
bool IsPrintElement(char16_t unit) { return IsPrint(unit); }

template <typename Element>
std::u16string FormatRow(size_t index, const Element* elements, size_t count) {
  constexpr int kDigits = sizeof(Element) * 2;
  std::u16string row = Format(u"        %4.4zx:  ", index);
  for (size_t cell = 0; cell < kDumpRowElements; ++cell) {
    if (cell == kDumpRowElements / 2) row += u' ';
    if (cell < count)
      row += Format(u"%.*x ", kDigits, static_cast<uint32_t>(elements[cell]));
    else
      row += u"   ";
  }
  row += u"  |";
  for (size_t cell = 0; cell < kDumpRowElements; ++cell) {
    if (cell >= count)
      row += u' ';
    else if (IsPrintElement(elements[cell]))
      row += static_cast<char16_t>(elements[cell]);
    else
      row += u'.';
  }
  row += u'|';
  return row;
}

}  // namespace

std::u16string FormatDumpRow(size_t index, const uint8_t* bytes, size_t count) {
  return FormatRow(index, bytes, std::min(count, kDumpRowElements));
}

std::u16string FormatDumpRow(size_t index, const char16_t* units, size_t count) {
  return FormatRow(index, units, std::min(count, kDumpRowElements));
}

}  // namespace ql
