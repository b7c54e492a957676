#include "emulbase/tabstops.h"

#include <algorithm>

#include "text/utf16.h"

namespace ql {

void TabStops::Set(int32_t column) {
  if (column < 0 || column >= kColumns || stops_[column]) return;
  stops_[column] = 1;
  ++count_;
}

void TabStops::Clear(int32_t column) {
  if (column < 0 || column >= kColumns || !stops_[column]) return;
  stops_[column] = 0;
  --count_;
}

void TabStops::ClearAll() {
  stops_.fill(0);
  count_ = 0;
}

bool TabStops::IsSet(int32_t column) const { return column >= 0 && column < kColumns && stops_[column]; }

int32_t TabStops::Next(int32_t direction, int32_t column, int32_t width) const {
  if (count_ == 0) return -1;
  if (direction > 0) {
    for (int32_t c = column + 1; c < width; ++c)
      if (IsSet(c)) return c;
    return width - 1;
  }
  for (int32_t c = column - 1; c >= 0; --c)
    if (IsSet(c)) return c;
  return 0;
}

int32_t TabStops::NextCircular(int32_t direction, int32_t column, int32_t width) const {
  width = std::min(width, kColumns);
  if (count_ == 0 || width <= 0) return -1;
  if (direction > 0) {
    for (int32_t c = std::max(column + 1, 0); c < width; ++c)
      if (stops_[c]) return c;
    for (int32_t c = 0; c < std::min(column, width); ++c)
      if (stops_[c]) return c;
    return -1;
  }
  for (int32_t c = std::min(column - 1, width - 1); c >= 0; --c)
    if (stops_[c]) return c;
  for (int32_t c = width - 1; c > std::max(column, -1); --c)
    if (stops_[c]) return c;
  return -1;
}

void TabStops::Snapshot() {
  savedStops_ = stops_;
  savedCount_ = count_;
}

void TabStops::Restore() {
  stops_ = savedStops_;
  count_ = savedCount_;
}

void TabStops::InitFromList(std::span<const int32_t> columns) {
  ClearAll();
  for (int32_t column : columns) {
    if (column < 0) break;
    Set(column);
  }
  Snapshot();
}

void TabStops::LoadColumnTabs(std::u16string_view value) {
  if (value != u"-2") {
    ClearAll();
    if (value != u"-1") {
      size_t start = 0;
      while (start <= value.size()) {
        size_t end = value.find(u',', start);
        if (end == std::u16string_view::npos) end = value.size();
        size_t consumed = 0;
        const int32_t column = ql::ParseInt32(value.substr(start, end - start), &consumed);
        if (consumed > 0) Set(column - 1);
        start = end + 1;
      }
    }
  }
  Snapshot();
}

std::u16string TabStops::SaveColumnTabs() {
  std::u16string text;
  for (int32_t c = 0; c < kColumns; ++c)
    if (stops_[c]) {
      if (!text.empty()) text += u',';
      text += ql::ToString(c + 1);
    }
  Snapshot();
  return text.empty() ? u"-1" : text;
}

}  // namespace ql
