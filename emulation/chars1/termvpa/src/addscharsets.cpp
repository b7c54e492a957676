// The three character sets: the text set, the line-drawing graphics set
// and the monitor-mode set, which shows control characters as symbols.
#include <array>

#include "emulbase/tabstops.h"
#include "termvpa/addstables.h"

namespace ql::termvpa {
namespace {

// The graphics of codes 32 to 63.
constexpr uint16_t kGraphicsRow[32] = {
    0x0020, 0x2564, 0x255A, 0x2554, 0x2557, 0x255F, 0x255D, 0x2567, 0x2563, 0x2560, 0x256C,
    0x2562, 0x2566, 0x2569, 0x255E, 0x2561, 0x252C, 0x2514, 0x250C, 0x2510, 0x251C, 0x2518,
    0x2502, 0x2588, 0x253C, 0x2524, 0x2500, 0x2593, 0x2550, 0x2534, 0x2551, 0x2592,
};

// The symbols of codes 1 to 31 in monitor mode.
constexpr uint16_t kMonitorRow[31] = {
    0x2564, 0x255A, 0x2554, 0x2557, 0x255F, 0x255D, 0x2567, 0x2563, 0x2566, 0x256C, 0x2562,
    0x2566, 0x2569, 0x255E, 0x253C, 0x252C, 0x2514, 0x250C, 0x2510, 0x251C, 0x2518, 0x2502,
    0x2588, 0x253C, 0x2524, 0x2500, 0x2593, 0x2550, 0x2534, 0x2551, 0x2592,
};

constexpr std::array<uint16_t, 95> kText = [] {
  std::array<uint16_t, 95> images{};
  for (uint16_t i = 0; i < images.size(); ++i) images[i] = static_cast<uint16_t>(32 + i);
  return images;
}();

// The row three times; in the two later copies position 7 is a blank.
constexpr std::array<uint16_t, 96> kGraphics = [] {
  std::array<uint16_t, 96> images{};
  for (size_t i = 0; i < images.size(); ++i) images[i] = kGraphicsRow[i % 32];
  images[32 + 7] = 0x0020;
  images[64 + 7] = 0x0020;
  return images;
}();

constexpr std::array<uint16_t, 128> kMonitor = [] {
  std::array<uint16_t, 128> images{};
  for (size_t i = 1; i < 32; ++i) images[i] = kMonitorRow[i - 1];
  for (uint16_t i = 32; i < 128; ++i) images[i] = i;
  return images;
}();

constexpr CharSetSource kSets[] = {
    {u"Native text set", 32, kText},
    {u"Native graphics set", 32, kGraphics},
    {u"Monitor mode character set", 0, kMonitor},
};
static_assert(std::size(kSets) == kCharSetCount);

}  // namespace

std::span<const CharSetSource> CharSets() { return kSets; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::termvpa
