#include "session/watchstrings.h"

#include <algorithm>
#include <cstring>

#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "text/vectorbytes.h"

namespace ql {

namespace {

// The prefix function of the text.
std::vector<int32_t> BordersOf(std::string_view text) {
  std::vector<int32_t> borders(text.size(), 0);
  int32_t border = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    while (border > 0 && text[i] != text[static_cast<size_t>(border)]) border = borders[border - 1];
    if (text[i] == text[static_cast<size_t>(border)]) ++border;
    borders[i] = border;
  }
  return borders;
}

// A to Z as a to z; every other unit as it is.
char16_t FoldAsciiLetter(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

bool SameText(const char16_t* screen, const char16_t* text, size_t count, bool matchCase) {
  if (matchCase) return std::equal(text, text + count, screen);
  return std::equal(text, text + count, screen,
                    [](char16_t a, char16_t b) { return FoldAsciiLetter(a) == FoldAsciiLetter(b); });
}

}  // namespace

// The matcher's step: the count after one more byte, falling back along
// the borders while the byte does not extend the match.
int32_t WatchString::Step(int32_t count, uint8_t byte) const {
  const auto* wanted = reinterpret_cast<const uint8_t*>(text.data());
  while (count > 0 && byte != wanted[count]) count = borders[count - 1];
  return byte == wanted[count] ? count + 1 : count;
}

// A match carried from the last block is followed byte by byte until it
// completes or breaks. Once nothing is matched, a whole occurrence in the
// rest of the block is looked for by its first and last bytes; without
// one, the count that carries over depends only on the block's last bytes
// (fewer than the text's length), which the step runs over.
bool WatchString::Scan(const uint8_t* data, size_t length) {
  const size_t size = text.size();
  size_t at = 0;
  int32_t count = matchCount;
  while (count > 0 && at < length) {
    count = Step(count, data[at++]);
    if (static_cast<size_t>(count) == size) {
      matchCount = 0;
      return true;
    }
  }
  if (count == 0 && FindWhole(data + at, length - at)) {
    matchCount = 0;
    return true;
  }
  if (count == 0) {
    for (size_t next = std::max(at, length - std::min(length, size - 1)); next < length; ++next)
      count = Step(count, data[next]);
  }
  matchCount = count;
  return false;
}

bool WatchString::FindWhole(const uint8_t* data, size_t length) const {
  const auto* wanted = reinterpret_cast<const uint8_t*>(text.data());
  const size_t size = text.size();
  if (length < size) return false;
  if (size == 1) return std::memchr(data, wanted[0], length) != nullptr;
  const size_t lastStart = length - size;
  const uint8_t first = wanted[0];
  const uint8_t last = wanted[size - 1];
  const auto middleMatches = [&](size_t start) {
    return std::memcmp(data + start + 1, wanted + 1, size - 2) == 0;
  };
  // The starts whose first and last bytes both fit, sixteen at a time.
  return vectors::AnyBytePair(data, lastStart + 1, size - 1, first, last, middleMatches);
}

int32_t WatchStringList::Add(std::string_view text, int32_t timeout, DWORD now, uint32_t& handle) {
  handle = 0;
  if (text.empty()) return TE_INVALID_PARAM;
  handle = NextHandle();
  if (handle == 0) return TE_INVALID_HANDLE;
  WatchString& watch = strings_.emplace_back();
  watch.text = text;
  watch.timeout = timeout;
  watch.handle = handle;
  watch.start = now;
  watch.deadline = now + static_cast<DWORD>(timeout);
  watch.borders = BordersOf(text);
  return TE_OK;
}

uint32_t WatchStringList::NextHandle() {
  const uint32_t entry = counter_;
  for (;;) {
    counter_ = counter_ == UINT32_MAX ? 1 : counter_ + 1;
    if (counter_ == entry) return 0;
    if (!Holds(counter_)) return counter_;
  }
}

bool WatchStringList::Holds(uint32_t handle) const {
  return std::any_of(strings_.begin(), strings_.end(), [&](const WatchString& s) { return s.handle == handle; });
}

bool WatchStringList::Cancel(uint32_t handle) {
  return std::erase_if(strings_, [&](const WatchString& s) { return s.handle == handle; }) > 0;
}

bool WatchStringList::Match(const uint8_t* data, size_t length) {
  bool any = false;
  for (WatchString& watch : strings_) {
    if (watch.found || watch.timedOut) continue;
    if (watch.Scan(data, length)) {
      watch.found = true;
      any = true;
    }
  }
  return any;
}

// A time-out of 0 leaves the deadline at the start: such a string never
// times out.
bool WatchStringList::MarkTimedOut() {
  bool any = false;
  for (WatchString& watch : strings_) {
    if (!watch.found && !watch.timedOut && watch.deadline != watch.start && TickCountPassed(watch.start, watch.deadline))
      watch.timedOut = true;
    any = any || watch.timedOut;
  }
  return any;
}

std::optional<EndedWatch> WatchStringList::TakeFirst(bool WatchString::*ended) {
  const auto first = std::find_if(strings_.begin(), strings_.end(), [&](const WatchString& s) { return s.*ended; });
  if (first == strings_.end()) return std::nullopt;
  EndedWatch taken{first->handle, std::move(first->text)};
  strings_.erase(first);
  return taken;
}

// ---- watch-screen strings -----------------------------------------------------

int32_t WatchScreenStringList::Add(std::u16string_view text, int32_t firstRow, int32_t firstColumn,
                                   int32_t lastRow, int32_t lastColumn, uint32_t flags, int32_t id,
                                   uint32_t& handle) {
  handle = 0;
  if (text.empty()) return TE_INVALID_PARAM;
  if (counter_ == 0) return TE_INVALID_HANDLE;
  WatchScreenString watch{std::u16string(text), std::max(firstRow, 0), std::max(firstColumn, 0), lastRow,
                          lastColumn, id, flags, counter_++};
  switch (flags & kWatchAreaModeMask) {
    case kWatchAreaPosition:
      watch.lastRow = watch.firstRow;
      watch.lastColumn = watch.firstColumn;
      break;
    case kWatchAreaRestOfRow:
      watch.lastRow = watch.firstRow;
      watch.lastColumn = kWatchAreaEnd;
      break;
    case kWatchAreaToScreenEnd:
      watch.lastRow = kWatchAreaEnd;
      watch.lastColumn = kWatchAreaEnd;
      break;
    case kWatchAreaWholeScreen:
      watch.firstRow = 0;
      watch.firstColumn = 0;
      watch.lastRow = kWatchAreaEnd;
      watch.lastColumn = kWatchAreaEnd;
      break;
    default:
      break;
  }
  handle = watch.handle;
  strings_.push_back(std::move(watch));
  return TE_OK;
}

bool WatchScreenStringList::Cancel(uint32_t handle) {
  return std::erase_if(strings_, [&](const WatchScreenString& s) { return s.handle == handle; }) > 0;
}

std::optional<ScreenMatch> WatchScreenStringList::Find(const ScreenImage& screen) const {
  const int32_t rows = screen.Rows();
  const int32_t columns = screen.Cols();
  for (const WatchScreenString& watch : strings_) {
    const size_t length = std::min(watch.text.size(), kWatchScreenTextLimit);
    const auto count = static_cast<int32_t>(length);
    const bool matchCase = (watch.flags & kWatchMatchCase) != 0;
    const bool laterRowsFromStart = (watch.flags & kWatchAreaModeMask) == kWatchAreaToScreenEnd;
    for (int32_t row = watch.firstRow; row < rows && row <= watch.lastRow; ++row) {
      const char16_t* cells = screen.CharAt(row, 0);
      const int32_t startColumn = row != watch.firstRow && laterRowsFromStart ? 0 : watch.firstColumn;
      for (int32_t column = startColumn; column < columns && column <= watch.lastColumn && count <= columns - column;
           ++column) {
        if (SameText(cells + column, watch.text.data(), length, matchCase)) return ScreenMatch{&watch, row, column};
      }
    }
  }
  return std::nullopt;
}

}  // namespace ql
