// The built-in contents of the printer's character maps. The printable
// codes of the EBCDIC maps follow code page 037; the controls and the codes
// without a picture are the printer's own.
#include "prt3287/charmaps.h"

#include <utility>

#include "ibm3270/codepagerecords.h"
#include "ibmcodepages/singlebyte.h"

namespace ql::ibm3270 {

namespace {

// Codes above 0x40 outside the printable ranges get the tilde: 0x51 is a letter in code page 037
// but maps to 0x7E here.
constexpr uint16_t kNoPicture = 0x7E;
// Added to a control code to tell it from a picture: 0x05 maps to 0x0109, control 0x09, while 0x0A
// maps to a plain 0x20, a blank.
constexpr uint16_t kControl = 0x100;

// Indexed by host code. Record 37 must exist and carry a toUnicode table, since the lookup's
// result is dereferenced at once.
const auto& Cp037() { return *FindCodePageRecord(37)->table->toUnicode; }

bool PrintsAsCp037(int code) {
  constexpr std::pair<int, int> kRanges[] = {{0x4A, 0x50}, {0x5A, 0x61}, {0x6B, 0x6F}, {0x79, 0x7F}, {0x81, 0x89},
                                             {0x91, 0x99}, {0xA2, 0xA9}, {0xC0, 0xC9}, {0xD0, 0xD9}, {0xE0, 0xE0},
                                             {0xE2, 0xE9}, {0xF0, 0xF9}};
  for (const auto& [first, last] : kRanges)
    if (code >= first && code <= last) return true;
  return false;
}

// Controls common to the three EBCDIC to ASCII maps.
constexpr std::pair<uint8_t, uint16_t> kControls[] = {
    {0x01, 0x0101}, {0x02, 0x0102}, {0x03, 0x0103}, {0x05, 0x0109}, {0x07, 0x7F},   {0x08, 0x0108}, {0x0B, 0x010B},
    {0x0F, 0x010F}, {0x0A, 0x20},   {0x0C, 0x20},   {0x0D, 0x20},   {0x15, 0x20},   {0x19, 0x20},   {0x20, 0x20},
    {0x25, 0x010A}, {0x27, 0x011B}, {0x10, 0x0110}, {0x11, 0x0111}, {0x13, 0x0113}, {0x16, 0x0108}, {0x18, 0x0118},
    {0x1C, 0x011C}, {0x1D, 0x011D}, {0x1E, 0x011E}, {0x1F, 0x011F}, {0x26, 0x0117}, {0x2D, 0x0105}, {0x2E, 0x0106},
    {0x2F, 0x0107}, {0x32, 0x0116}, {0x35, 0x011E}, {0x37, 0x0104}, {0x3B, 0x0113}, {0x3C, 0x0114}, {0x3D, 0x0115},
    {0x3F, 0x011A},
};

// Each of these gives 0 in the trace map and the tilde in the other two.
constexpr uint8_t kNoControl[] = {0x04, 0x06, 0x09, 0x0E, 0x12, 0x14, 0x17, 0x1A, 0x1B,
                                  0x30, 0x33, 0x34, 0x36, 0x38, 0x39, 0x3A, 0x3E, 0xE1};

// The codes in which the three maps differ: trace, SCS, 3270.
struct Differing {
  uint16_t trace;
  uint16_t scs;
  uint16_t buffer;
};

// Later writes replace earlier ones, so the order matters: 0xE1 gets the tilde from the fill and
// turns to 0 in the trace map through kNoControl. Codes below 0x40 lie outside the fill and take
// their values from the lists and single entries after it.
CharMapTable EbcdicToAscii(PrinterCharMap map) {
  const auto pick = [map](Differing values) {
    switch (map) {
      case PrinterCharMap::kEbcdicToAscii: return values.trace;
      case PrinterCharMap::kScsEbcdicToAscii: return values.scs;
      default: return values.buffer;
    }
  };
  CharMapTable table{};
  for (int code = 0x41; code <= 0xFE; ++code) table[code] = kNoPicture;
  for (int code = 0; code < 256; ++code)
    if (PrintsAsCp037(code)) table[code] = Cp037()[code];
  table[0x40] = 0x20;
  // Code page 037 has the broken bar here. Both 0x4F and 0x6A thus become '|', and AsciiToEbcdic
  // uses 0x6A for the way back.
  table[0x6A] = '|';
  for (const auto& [code, value] : kControls) table[code] = value;
  for (const uint8_t code : kNoControl) table[code] = pick({0x00, kNoPicture, kNoPicture});
  table[0x00] = pick({0x2D, 0x2D, 0x20});
  // Code 0x21 gives 0 for the trace, 0x7E for SCS and 0x0121 for 3270. The cast is needed because
  // braces refuse narrowing from int.
  for (const int code : {0x21, 0x22, 0x23, 0x24, 0x28, 0x29, 0x2A, 0x2B, 0x2C})
    table[code] = pick({0x00, kNoPicture, static_cast<uint16_t>(kControl + code)});
  table[0x31] = pick({0x00, kNoPicture, 0x20});
  table[0xFF] = pick({kNoPicture, kNoPicture, 0x20});
  return table;
}

// Inverts code page 037 for 0x20 to 0x7E; entries not set stay 0. The fixed entries must follow
// the loop to override it: '[' moves from 0xBA to 0x4A and '|' from 0x4F to 0x6A.
CharMapTable AsciiToEbcdic() {
  CharMapTable table{};
  table[0x01] = 0x01;
  for (int host = 0; host < 256; ++host) {
    const uint16_t character = Cp037()[host];
    if (character >= 0x20 && character <= 0x7E) table[character] = static_cast<uint16_t>(host);
  }
  table['['] = 0x4A;
  table[']'] = 0x5A;
  table['^'] = 0x5F;
  table['|'] = 0x6A;
  table[0x7F] = 0x07;
  // The cent sign is above the loop's range. It shares 0x4A with '[', and EbcdicToAscii turns 0x4A
  // back into the cent sign.
  table[0xA2] = 0x4A;
  return table;
}

CharMapTable StandardSet() {
  constexpr uint16_t kUpper[48] = {
      0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5,   0xE7, 0xE8,   0xEB,   0xE8, 0xEF,   0xEE,   0xEC, 0xC4, 0xC5,
      0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB,   0xF9, 0xFF,   0xD6,   0xDC, 0xA2,   0xAC,   0xA5, 0x0120, 0x83,
      0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0x0121, 0x0122, 0xB8, 0x0123, 0x0124, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB};
  CharMapTable table{};
  for (int code = 0x01; code <= 0x1F; ++code) table[code] = static_cast<uint16_t>(kControl + code);
  for (int code = 0x20; code <= 0x7F; ++code) table[code] = static_cast<uint16_t>(code);
  for (int code = 0xB0; code <= 0xBF; ++code) table[code] = static_cast<uint16_t>(code);
  // The table starts at code 0x80, so 0x9B reads index 27 and gives 0xA2.
  for (int code = 0x80; code <= 0xAF; ++code) table[code] = kUpper[code - 0x80];
  constexpr std::pair<uint8_t, uint16_t> kOwn[] = {{0xE1, 0xDF}, {0xF1, 0xB1}, {0xF8, 0xB0},
                                                   {0xFA, 0x2E}, {0xFD, 0xB2}, {0xFF, 0x20}};
  // Codes without an entry in kOwn are numbered in sequence, and those with one use up no number:
  // 0xE0 gets 0x0155, 0xE1 its own 0xDF, 0xE2 then 0x0156.
  uint16_t next = 0x0135;
  for (int code = 0xC0; code <= 0xFF; ++code) {
    bool own = false;
    for (const auto& [ownCode, value] : kOwn)
      if (ownCode == code) {
        table[code] = value;
        own = true;
      }
    if (!own) table[code] = next++;
  }
  return table;
}

struct Maps {
  // The order must match the PrinterCharMap values and kNames, because the map's value is the
  // index.
  std::array<CharMapTable, kPrinterCharMapCount> tables{
      StandardSet(), AsciiToEbcdic(), EbcdicToAscii(PrinterCharMap::kEbcdicToAscii),
      EbcdicToAscii(PrinterCharMap::kScsEbcdicToAscii), EbcdicToAscii(PrinterCharMap::k3270EbcdicToAscii)};
};

}  // namespace

const char16_t* PrinterCharMapName(PrinterCharMap map) {
  constexpr const char16_t* kNames[kPrinterCharMapCount] = {u"Standard character set", u"ASCII  to EBCDIC",
                                                            u"EBCDIC to ASCII", u"SCS EBCDIC to ASCII",
                                                            u"3270 EBCDIC to ASCII"};
  return kNames[static_cast<size_t>(map)];
}

// The tables are built together on the first call and last until the program ends, so the
// reference can be kept.
const CharMapTable& PrinterCharMapDefaults(PrinterCharMap map) {
  static const Maps maps;
  return maps.tables[static_cast<size_t>(map)];
}

}  // namespace ql::ibm3270
