// The texts a host program waits for. A watch string is looked for in the
// stream of host data before the emulation interprets it, and ends when it
// is found or its time-out passes. A watch-screen string is looked for on
// the displayed screen, inside an area, whenever the session checks it, and
// stays until it is cancelled. The session owns one list of each and raises
// the events; the lists keep the records, the handles and the matching.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/screenimage.h"
#include "platform/win32types.h"

namespace ql {

// A text looked for in the host data. Its matcher carries a partial match
// from one block to the next and finds the text wherever it starts, also
// right after a partial match that failed (a prefix-function matcher: the
// borders of the text say how much of a failed match can still be the start
// of the text).
struct WatchString {
  std::string text;
  // Milliseconds; 0 means none.
  int32_t timeout = 0;
  uint32_t handle = 0;
  bool timedOut = false;
  bool found = false;
  // Characters of the text matched so far.
  int32_t matchCount = 0;
  DWORD start = 0;
  DWORD deadline = 0;
  // borders[i]: the length of the longest proper prefix of the text's first
  // i + 1 characters that is also their suffix.
  std::vector<int32_t> borders;

  // Runs the matcher over the bytes: true when the text completed, after
  // which the count is 0 again and the remaining bytes are not looked at.
  // Compares bytes, case-sensitive; allocates nothing.
  bool Scan(const uint8_t* data, size_t length);

 private:
  int32_t Step(int32_t count, uint8_t byte) const;
  // The whole text stands somewhere in the bytes.
  bool FindWhole(const uint8_t* data, size_t length) const;
};

// What a watch string's event reports once it is out of the list.
struct EndedWatch {
  uint32_t handle;
  std::string text;
};

class WatchStringList {
 public:
  // TE_OK and the new watch's handle; TE_INVALID_PARAM for an empty text,
  // TE_INVALID_HANDLE (handle 0) when no handle is free. The time-out runs
  // from `now`.
  int32_t Add(std::string_view text, int32_t timeout, DWORD now, uint32_t& handle);
  // False when no watch string has the handle.
  bool Cancel(uint32_t handle);
  void Clear() { strings_.clear(); }
  bool Empty() const { return strings_.empty(); }

  // Scans the bytes for each string that is neither found nor timed out, in
  // list order, marking those that complete: true when any did.
  bool Match(const uint8_t* data, size_t length);
  // Marks the strings whose time-out has passed by the tick count now: true
  // when any string is timed out.
  bool MarkTimedOut();
  // The first string found (or timed out), taken out of the list; none when
  // there is none.
  std::optional<EndedWatch> TakeFirstFound() { return TakeFirst(&WatchString::found); }
  std::optional<EndedWatch> TakeFirstTimedOut() { return TakeFirst(&WatchString::timedOut); }

 private:
  // The next handle after the counter's, never 0 and held by no string; 0
  // when every value is taken.
  uint32_t NextHandle();
  bool Holds(uint32_t handle) const;
  std::optional<EndedWatch> TakeFirst(bool WatchString::*ended);

  uint32_t counter_ = 0;
  std::vector<WatchString> strings_;
};

// Bits of a watch-screen string's flags.
inline constexpr uint32_t kWatchAreaModeMask = 0x0F;
inline constexpr uint32_t kWatchMatchCase = 0x10;
// Area modes: exactly the position, the rest of its row, from the position
// to the end of the screen, the whole screen; any other mode is the
// rectangle as given.
inline constexpr uint32_t kWatchAreaPosition = 0;
inline constexpr uint32_t kWatchAreaRestOfRow = 1;
inline constexpr uint32_t kWatchAreaToScreenEnd = 2;
inline constexpr uint32_t kWatchAreaWholeScreen = 4;
// The area's open end, beyond any screen; and the characters of a text that
// are compared.
inline constexpr int32_t kWatchAreaEnd = 256;
inline constexpr size_t kWatchScreenTextLimit = 256;

// A text looked for on the screen, with the area as its mode made it.
struct WatchScreenString {
  std::u16string text;
  int32_t firstRow = 0;
  int32_t firstColumn = 0;
  int32_t lastRow = 0;
  int32_t lastColumn = 0;
  int32_t id = 0;
  uint32_t flags = 0;
  uint32_t handle = 0;
};

// Where a watch-screen string was found.
struct ScreenMatch {
  const WatchScreenString* watch;
  int32_t row;
  int32_t column;
};

class WatchScreenStringList {
 public:
  // TE_OK and the new watch's handle; TE_INVALID_PARAM for an empty text,
  // TE_INVALID_HANDLE once the handles have run out.
  int32_t Add(std::u16string_view text, int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn,
              uint32_t flags, int32_t id, uint32_t& handle);
  bool Cancel(uint32_t handle);
  void Clear() { strings_.clear(); }
  bool Empty() const { return strings_.empty(); }
  // The first string in list order found on the screen: its first position
  // in its area. None when no string is on the screen.
  std::optional<ScreenMatch> Find(const ScreenImage& screen) const;

 private:
  uint32_t counter_ = 1;
  std::vector<WatchScreenString> strings_;
};

}  // namespace ql
