#include "framework/propertyvaluecolourtable.h"

#include <optional>

#include "text/utf16.h"

namespace ql {

namespace {

constexpr uint8_t kIntensity = 0x08;
constexpr uint8_t kAttributeBit = 0x80;
constexpr uint8_t kDimMask = 0xF6;
constexpr size_t kDimRanges[][2] = {{15, 18}, {23, 26}};
constexpr size_t kMarkedEntries[] = {2, 7, 12, 17, 22, 27};
constexpr size_t kBackgroundEntry = 8;

}  // namespace

TColourTable::TColourTable() : entries{}, background(0), foreground(15) { SetDefaults(background, foreground); }

void TColourTable::SetDefaults(uint8_t backgroundColour, uint8_t foregroundColour) {
  entries.fill(static_cast<uint8_t>((foregroundColour | kIntensity) + 16 * backgroundColour));
  for (size_t i = 0; i < kEntries; i += 2) entries[i] &= static_cast<uint8_t>(~kIntensity);
  for (const auto& range : kDimRanges) {
    for (size_t i = range[0]; i <= range[1]; ++i) entries[i] &= kDimMask;
  }
  for (const size_t i : kMarkedEntries) entries[i] |= kAttributeBit;
  entries[kBackgroundEntry] = static_cast<uint8_t>(17 * backgroundColour);
}

void TColourTable::WriteText(std::u16string& out) const {
  for (const uint8_t entry : entries) {
    out += ql::ToStringU(entry);
    out += u';';
  }
}

void TColourTable::WriteText(std::string& out) const {
  std::u16string wide;
  WriteText(wide);
  out += ql::Utf16LowBytes(wide);
}

void TColourTable::ReadText(ql::TextReader& in) {
  for (uint8_t& entry : entries) {
    const std::optional<int64_t> number = in.ReadInt64();
    if (!number) return;
    entry = static_cast<uint8_t>(*number & 0xFF);
    in.Skip();
  }
}

}  // namespace ql
