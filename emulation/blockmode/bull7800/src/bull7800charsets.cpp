// The BULL7800's character sets: the host codes 0x20-0xFF as themselves,
// and the line graphics of "A" to "{", which repeat every 16 codes.
#include "bull7800/bull7800charsets.h"

#include <array>

namespace ql::bull {
namespace {

constexpr uint16_t kStandardFirst = 0x20;
constexpr size_t kStandardCount = 224;

constexpr std::array<uint16_t, kStandardCount> kStandard = [] {
  std::array<uint16_t, kStandardCount> images{};
  for (size_t i = 0; i < images.size(); ++i) images[i] = static_cast<uint16_t>(kStandardFirst + i);
  return images;
}();

constexpr uint16_t kGraphicsFirst = 0x41;
constexpr size_t kGraphicsCount = 59;

// Each run of 16 codes: two characters of the kernel's symbol font, the
// light box-drawing corners, tees, lines and cross, then blanks.
constexpr size_t kGraphicsRun = 16;
constexpr char16_t kLineGraphics[] = {0xE35E, 0xE200, 0x2514, 0x2518, 0x252C, 0x2524,
                                      0x251C, 0x2534, 0x2500, 0x2502, 0x253C};

constexpr std::array<uint16_t, kGraphicsCount> kGraphics = [] {
  std::array<uint16_t, kGraphicsCount> images{};
  for (size_t i = 0; i < images.size(); ++i) {
    const size_t k = i % kGraphicsRun;
    images[i] = k < std::size(kLineGraphics) ? kLineGraphics[k] : u' ';
  }
  return images;
}();

constexpr CharSetSource kSources[] = {
    {u"Standard map", kStandardFirst, kStandard},
    {u"Line Graphics", kGraphicsFirst, kGraphics},
};

}  // namespace

std::span<const CharSetSource> CharSetSources() { return kSources; }

std::span<const char16_t> LineGraphics() { return kLineGraphics; }

}  // namespace ql::bull
