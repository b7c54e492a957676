#include "framework/widecharmap.h"

#include <algorithm>

#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr uint32_t kCodeLimit = 0x10000;
constexpr uint32_t kKeyListUnits = 8092;
constexpr uint32_t kValueUnits = 1024;
constexpr uint32_t kGrowthAfterLastKey = 128;
constexpr size_t kValuesPerKey = 16;

bool HasVersion2(const char16_t* file) { return IniReadInt(u"Version", u"Major", 0, file) == 2; }

bool IsSeparator(char16_t c) { return c == u' ' || c == u','; }

}  // namespace

void TWideCharMap::Init() {
  table_.clear();
  first_ = 0;
  fixedRange_ = false;
  clearOnLoad_ = true;
}

void TWideCharMap::Clear() {
  table_.clear();
  first_ = 0;
}

bool TWideCharMap::IsUnchanged(uint16_t code) const { return Map(code) == code; }

uint16_t TWideCharMap::Map(uint16_t code) const {
  if (code < first_ || static_cast<size_t>(code - first_) >= table_.size()) return code;
  return table_[code - first_];
}

void TWideCharMap::Translate(uint16_t* values, size_t count) const {
  for (size_t i = 0; i < count; ++i) values[i] = Map(values[i]);
}

void TWideCharMap::Translate(char16_t* values, size_t count) const {
  for (size_t i = 0; i < count; ++i) values[i] = Map(values[i]);
}

std::u16string TWideCharMap::TranslateString(std::u16string_view text) const {
  std::u16string translated(text);
  Translate(translated.data(), translated.size());
  return translated;
}

void TWideCharMap::SetRange(uint32_t first, uint32_t count) {
  if (count == 0 || first >= kCodeLimit) return;
  const uint32_t end = std::min(first + count, kCodeLimit);
  const uint32_t oldEnd = first_ + static_cast<uint32_t>(table_.size());
  const uint32_t newFirst = table_.empty() ? first : std::min<uint32_t>(first_, first);
  const uint32_t newEnd = table_.empty() ? end : std::max(oldEnd, end);
  if (!table_.empty() && newFirst == first_ && newEnd == oldEnd) return;
  std::vector<uint16_t> table(newEnd - newFirst);
  for (uint32_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint16_t>(newFirst + i);
  std::copy(table_.begin(), table_.end(), table.begin() + (first_ - newFirst));
  table_ = std::move(table);
  first_ = static_cast<uint16_t>(newFirst);
}

void TWideCharMap::SetValue(uint16_t code, uint16_t value) {
  SetRange(code, 1);
  table_[code - first_] = value;
}

void TWideCharMap::SetValues(std::span<const uint16_t> values, uint32_t first) {
  if (values.empty() || first >= kCodeLimit) return;
  SetRange(first, static_cast<uint32_t>(values.size()));
  const size_t count = std::min<size_t>(values.size(), kCodeLimit - first);
  std::copy_n(values.begin(), count, table_.begin() + (first - first_));
}

void TWideCharMap::Assign(const TWideCharMap& other) {
  table_ = other.table_;
  first_ = other.first_;
}

void TWideCharMap::Merge(const TWideCharMap& other, int32_t offset) {
  int64_t start = static_cast<int64_t>(other.first_) + offset;
  std::span<const uint16_t> values = other.table_;
  if (start < 0) {
    const size_t skipped = std::min<size_t>(values.size(), static_cast<size_t>(-start));
    values = values.subspan(skipped);
    start = 0;
  }
  SetValues(values, static_cast<uint32_t>(start));
}

int32_t TWideCharMap::Load(const char16_t* file, const char16_t* section) {
  if (clearOnLoad_) Clear();
  if (!HasVersion2(file)) return TE_WRONGVER;
  std::u16string keys(kKeyListUnits, u'\0');
  if (IniReadString(section, nullptr, u"", keys.data(), kKeyListUnits, file) == 0) return TE_OK;

  std::vector<std::pair<uint32_t, const char16_t*>> codes;
  for (const char16_t* key = keys.data(); *key; key += ql::Length(key) + 1) {
    const uint32_t code = ql::ParseUInt32(ql::View(key), nullptr, 16);
    if (code < kCodeLimit) codes.emplace_back(code, key);
  }
  if (codes.empty()) return TE_OK;
  if (!fixedRange_) {
    const auto [low, high] = std::minmax_element(codes.begin(), codes.end());
    const uint32_t end = std::min(high->first + kGrowthAfterLastKey, kCodeLimit - 1);
    if (end >= low->first) SetRange(low->first, end - low->first + 1);
  }
  std::u16string value(kValueUnits, u'\0');
  for (const auto& [code, key] : codes) {
    IniReadString(section, key, u"", value.data(), kValueUnits, file);
    const std::u16string_view items = ql::View(value.data());
    uint32_t at = code;
    for (size_t i = 0; i < items.size();) {
      if (IsSeparator(items[i])) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < items.size() && !IsSeparator(items[end])) ++end;
      const auto image = static_cast<uint16_t>(ql::ParseUInt32(items.substr(i, end - i), nullptr, 16));
      if (at >= first_ && at - first_ < table_.size()) table_[at - first_] = image;
      ++at;
      i = end;
    }
  }
  return TE_OK;
}

int32_t TWideCharMap::Save(const char16_t* file, const char16_t* section) const {
  if (!HasVersion2(file)) return TE_WRONGVER;
  IniWriteString(section, nullptr, nullptr, file);
  for (size_t i = 0; i < table_.size();) {
    const uint32_t code = first_ + static_cast<uint32_t>(i);
    if (table_[i] == code) {
      ++i;
      continue;
    }
    std::u16string images;
    size_t n = 0;
    for (; n < kValuesPerKey && i + n < table_.size() && table_[i + n] != code + n; ++n)
      images += ql::Format(u"%2.2X ", table_[i + n]);
    IniWriteString(section, ql::Format(u"%x", code).c_str(), images.c_str(), file);
    i += n;
  }
  return TE_OK;
}

}  // namespace ql
