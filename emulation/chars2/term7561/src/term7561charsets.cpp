// "Default ICL Character Set": the terminal's national and line characters
// on the control codes, the pound sign on '#' and a shade on DEL; every
// other code shows itself.
#include <array>

#include "emulbase/codepage437.h"
#include "emulbase/tabstops.h"
#include "term7561/term7561tables.h"

namespace ql::term7561 {
namespace {

constexpr CodeImage kExceptions[] = {
    {0x00, 0x2514}, {0x01, 0x2518}, {0x02, 0xE35D}, {0x03, 0x2502}, {0x04, 0x002D}, {0x05, 0x0023},
    {0x06, 0x2500}, {0x07, 0x00B0}, {0x08, 0x00C4}, {0x09, 0x00E4}, {0x0A, 0x2261}, {0x0B, 0x00C5},
    {0x0C, 0x00E5}, {0x0D, 0x00E1}, {0x0E, 0x00C9}, {0x0F, 0x00E9}, {0x10, 0x00E8}, {0x11, 0x00F6},
    {0x12, 0x00F2}, {0x13, 0x00DC}, {0x14, 0x00FC}, {0x15, 0x00C6}, {0x16, 0x00E6}, {0x17, 0x00F3},
    {0x18, 0x00A7}, {0x19, 0x00E7}, {0x1A, 0x00B0}, {0x1B, 0x00DF}, {0x1C, 0x03C6}, {0x1D, 0x03A6},
    {0x1E, 0x00F9}, {0x1F, 0x00BF}, {0x23, 0x00A3}, {0x7F, 0x2591},
};

constexpr std::array<uint16_t, 128> kIcl = [] {
  std::array<uint16_t, 128> images{};
  for (size_t code = 0; code < images.size(); ++code) images[code] = static_cast<uint16_t>(code);
  for (const CodeImage& exception : kExceptions) images[exception.code] = exception.image;
  return images;
}();

constexpr CharSetSource kCharSets[] = {
    {u"Default ICL Character Set", 0, kIcl},
};

}  // namespace

std::span<const CharSetSource> CharSets() { return kCharSets; }
std::span<const int32_t> DefaultTabs() { return kEveryEighthColumn; }

}  // namespace ql::term7561
