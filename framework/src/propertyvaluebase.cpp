#include "framework/propertyvaluebase.h"

#include "framework/scrambler.h"

namespace ql {

namespace {

char16_t Unit(char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); }

}  // namespace

void TPropertyBase::WriteItem(std::u16string& out, std::u16string_view name, std::u16string_view value,
                              bool scrambled) const {
  out += name;
  out += u'=';
  out += scrambled ? ScrambleText(value) : std::u16string(value);
  out += Unit(separator_);
}

std::u16string TPropertyBase::ReadItem(ql::TextReader& in) const { return in.ReadUntil(Unit(separator_)); }

std::u16string TPropertyBase::FindItem(ql::TextReader& in, std::u16string_view name, bool scrambled) const {
  in.Rewind();
  while (!in.AtEnd()) {
    const std::u16string item = ReadItem(in);
    const size_t equals = item.find(u'=');
    if (equals == std::u16string::npos || std::u16string_view(item).substr(0, equals) != name) continue;
    const std::u16string_view value = std::u16string_view(item).substr(equals + 1);
    return scrambled ? UnscrambleText(value) : std::u16string(value);
  }
  return {};
}

}  // namespace ql
