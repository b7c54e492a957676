/*
 * Builds the character set tables at compile time: an image array is indexed by host code and
 * holds the UTF-16 value to show for it. A builder starts from the identity or from another
 * builder's result and then overwrites ranges, so a later write wins and untouched codes keep what
 * they had. The finished arrays are constants with static storage, listed by name in one table
 * that callers receive as a span. Separately, the code character a host sends for a set is turned
 * into the set number that the font banks store.
 */
#include "wyse/wysecharsets.h"

#include <array>
#include <initializer_list>

namespace ql::wyse {
namespace {

using Images = std::array<uint16_t, kCharSetCodes>;

constexpr Images Identity() {
  Images images{};
  for (uint16_t code = 0; code < kCharSetCodes; ++code) images[code] = code;
  return images;
}

// Both ends are inclusive. The tables are evaluated as constants, so an index past the end of the
// array stops the build.
constexpr void Fill(Images& images, int first, int last, uint16_t image) {
  for (int code = first; code <= last; ++code) images[code] = image;
}

// The length of the list decides where the run ends: 16 values from 0x10 reach 0x1F. Dropping one
// from the middle shifts all the later ones down a code.
constexpr void Put(Images& images, int first, std::initializer_list<uint16_t> list) {
  for (uint16_t image : list) images[first++] = image;
}

// The image grows with the code: 0x09-0x0D starting at 0x2409 gives 0x2409-0x240D, the Unicode
// pictures of those control codes.
constexpr void Sequence(Images& images, int first, int last, uint16_t image) {
  for (int code = first; code <= last; ++code) images[code] = image++;
}

// The line-drawing characters of 0x10-0x1F.
constexpr std::initializer_list<uint16_t> kNativeGraphics = {0x252C, 0x2514, 0x250C, 0x2510, 0x251C, 0x2518,
                                                             0x2502, 0x2588, 0x253C, 0x2524, 0x2500, 0x2593,
                                                             0x2550, 0x2534, 0x2551, 0x2592};

constexpr Images NativeMode() {
  Images images = Identity();
  Fill(images, 0x01, 0x08, 0x20);
  Sequence(images, 0x09, 0x0D, 0x2409);
  Fill(images, 0x0E, 0x0F, 0x20);
  Put(images, 0x10, kNativeGraphics);
  return images;
}

constexpr Images GraphicsOverlay() {
  Images images = NativeMode();
  // Repeats the images of 0x01-0x1F in each block of 32 codes above them, so 0x7A (0x60 + 0x1A)
  // shows 0x2500 as 0x1A does. Entry 0 holds 0, so the first code of a block gets a blank instead.
  // Working in place is sound because the loop reads only entries below 0x20 and writes only above
  // them.
  for (int block = 0x20; block < kCharSetCodes; block += 0x20)
    for (int code = 0; code < 0x20 && block + code < kCharSetCodes; ++code)
      images[block + code] = code == 0 ? 0x20 : images[code];
  return images;
}

constexpr Images Multinational() {
  Images images = Identity();
  // Thirty values cover 0x00-0x1D, and the writes below carry on without a gap to 0x7E. Values
  // from 0xE000 to 0xF8FF lie in Unicode's private use area, so the font has to supply their
  // shapes.
  Put(images, 0x00, {0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB,
                     0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4,
                     0x00F6, 0x00F2, 0x00F2, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5});
  images[0x1E] = 0xE287;
  Fill(images, 0x1F, 0x20, 0x20);
  Put(images, 0x21, {0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0xE288, 0xE289, 0x00BF, 0xE35E, 0xE200, 0x00BD,
                     0x00BC, 0x00A1, 0x00AB, 0x00BB});
  Put(images, 0x30, {0x2593, 0x2588, 0x2593, 0x2502, 0x2524, 0x2561, 0x2563, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
                     0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
                     0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
                     0x2500, 0x2559, 0x2553, 0x256B, 0x2558, 0x2518, 0x250C, 0x2588, 0x2584, 0x2550, 0x2590, 0x2580});
  Put(images, 0x60, {0x03B1, 0x00DF, 0x0393, 0x03A0, 0x03A3, 0x03C3, 0x03C2, 0x03B3, 0x03A6, 0x03B8, 0x03A9,
                     0x03B4, 0x03C9, 0x03C6, 0x0395, 0x03B7, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321,
                     0xE203, 0x2248, 0x00B0, 0xE204, 0x002E, 0x221A, 0x207F, 0x00B2, 0xE205});
  return images;
}

constexpr Images PcEquivalent() {
  Images images = Identity();
  // The 31 values end at 0x1F; from 0x20 on the codes keep their ASCII meaning.
  Put(images, 0x01, {0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0xE28A, 0xE262, 0xE28C, 0xE28D, 0x2640,
                     0x2642, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0xE35D,
                     0x21AB, 0x2191, 0x2193, 0x2192, 0x2190, 0xE35E, 0x2194, 0x25B2, 0x25BC});
  return images;
}

constexpr Images StandardAscii() {
  Images images = Identity();
  Fill(images, 0x01, 0x08, 0x20);
  Sequence(images, 0x09, 0x0D, 0x2409);
  Fill(images, 0x0E, 0x20, 0x20);
  return images;
}

constexpr Images Graphics1() {
  Images images = Identity();
  Fill(images, 0x01, 0x2F, 0x20);
  // Superscript one, two and three are Latin-1 characters outside the 0x2074 run, so they are
  // listed singly; 0x34-0x39 can then count up from 0x2074.
  Put(images, 0x30, {0x00BA, 0x00B9, 0x00B2, 0x00B3});
  Sequence(images, 0x34, 0x39, 0x2074);
  Put(images, 0x3A, {0x0020, 0x0020, 0x25BA, 0x25C4, 0x25B2, 0x25BC});
  Fill(images, 0x40, 0x5F, 0x20);
  Sequence(images, 0x60, 0x69, 0x2080);
  Put(images, 0x6A, {0x2518, 0x2510, 0x250C, 0x2514, 0x253C, 0x258C, 0x2590, 0x2500, 0x2584, 0x2580, 0x251C,
                     0x2524, 0x2534, 0x252C, 0x2502, 0x0020, 0xE31C, 0xE31E, 0xE31D, 0xE31B, 0x2588});
  return images;
}

constexpr Images Graphics2() {
  Images images = Identity();
  // Blanks the printable codes first, so that only the eleven listed below, every fourth code from
  // 0x40 to 0x68, draw a line.
  Fill(images, 0x01, 0x7E, 0x20);
  constexpr std::pair<int, uint16_t> kLines[] = {{0x40, 0x250C}, {0x44, 0x2510}, {0x48, 0x2514}, {0x4C, 0x2518},
                                                 {0x50, 0x252C}, {0x54, 0x2524}, {0x58, 0x251C}, {0x5C, 0x2534},
                                                 {0x60, 0x2500}, {0x64, 0x2502}, {0x68, 0x253C}};
  for (const auto& [code, image] : kLines) images[code] = image;
  return images;
}

constexpr Images Graphics3() {
  Images images = Identity();
  Fill(images, 0x01, 0x40, 0x20);
  Put(images, 0x41, {0xE31D, 0xE31B, 0xE31C, 0xE31E, 0x2514, 0x250C, 0x2510, 0x2518, 0x253C, 0x2502, 0x2500,
                     0x2524, 0x251C, 0x252C, 0x2534, 0xE29E, 0xE207, 0xE2C6, 0xE216, 0xE215, 0xE22A, 0xE232,
                     0xE219, 0xE22D, 0xE24A, 0xE236, 0xE24D, 0xE24E, 0xE239, 0xE231, 0x2588});
  Fill(images, 0x60, 0x7E, 0x20);
  return images;
}

// Shared by two ranges: 31 values fill 0x01-0x1F in the standard set and also 0x60-0x7E in the
// graphics set, so 0x0B and 0x6A both show 0x2518. A change here alters both.
constexpr std::initializer_list<uint16_t> kAnsiGraphics = {
    0x2666, 0x2593, 0x2409, 0x240C, 0x240D, 0x240A, 0x00B0, 0x00B1, 0x2424, 0x240B, 0x2518,
    0x2510, 0x250C, 0x2514, 0x253C, 0xE2C4, 0xE2C3, 0xE2C2, 0xE2C1, 0xE2C0, 0x251C, 0x2524,
    0x2534, 0x252C, 0x2502, 0x2264, 0x2265, 0x03A0, 0xE32F, 0x00A3, 0xE204};

constexpr Images StandardAnsi() {
  Images images = Identity();
  Put(images, 0x01, kAnsiGraphics);
  return images;
}

constexpr Images AnsiGraphics() {
  Images images = StandardAnsi();
  Put(images, 0x60, kAnsiGraphics);
  return images;
}

constexpr Images UkAnsi() {
  Images images = StandardAnsi();
  images[0x23] = 0x00A3;
  return images;
}

constexpr Images kNative = NativeMode();
constexpr Images kOverlay = GraphicsOverlay();
constexpr Images kMultinationalImages = Multinational();
constexpr Images kPc = PcEquivalent();
constexpr Images kAscii = StandardAscii();
constexpr Images kGraphics1Images = Graphics1();
constexpr Images kGraphics2Images = Graphics2();
constexpr Images kGraphics3Images = Graphics3();
constexpr Images kAnsi = StandardAnsi();
constexpr Images kAnsiGraphicsImages = AnsiGraphics();
constexpr Images kUk = UkAnsi();

constexpr CharSetSource kSets[] = {
    {u"Native Mode", 0, kNative},
    {u"Graphics Overlay", 0, kOverlay},
    {u"Multinational", 0, kMultinationalImages},
    {u"PC equivalent", 0, kPc},
    {u"Standard ASCII", 0, kAscii},
    {u"Graphics 1", 0, kGraphics1Images},
    {u"Graphics 2", 0, kGraphics2Images},
    {u"Graphics 3", 0, kGraphics3Images},
    {u"Standard ANSI", 0, kAnsi},
    {u"ANSI Graphics", 0, kAnsiGraphicsImages},
    {u"UK ANSI", 0, kUk},
};
// Checks the number of entries only. Their order is not checked, so a new set needs its place here
// matched to its number by hand.
static_assert(std::size(kSets) == kCharSetCount);
static_assert(kOverlay[0x7A] == 0x2500 && kOverlay[0x40] == 0x20 && kNative[0x1A] == 0x2500);

}  // namespace

std::span<const CharSetSource> CharSets() { return kSets; }

// Upper and lower case are not simply paired: 'B' and 'c' name one set, 'D' and 'b' another. An
// unlisted character gives -1, which callers must test before storing the result in a bank.
int32_t CharSetOfCode(char16_t code) {
  switch (code) {
    case u'@':
    case u'`':
      return kNativeMode;
    case u'A':
    case u'a':
      return kMultinational;
    case u'B':
    case u'c':
      return kPcEquivalent;
    case u'C':
      return kStandardAscii;
    case u'D':
    case u'b':
      return kUkAnsi;
    case u'E':
      return kGraphics1;
    case u'F':
      return kGraphics2;
    case u'G':
    case u'd':
      return kGraphics3;
    default:
      return -1;
  }
}

}  // namespace ql::wyse
