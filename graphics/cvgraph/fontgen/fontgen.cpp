// Writes the graphics library's built-in 8 x 8 font table from a console
// face (.psf.gz, PSF 1 or 2, 8 pixels by 8 rows, with a Unicode table):
// 256 glyphs of code page 437 in character order, 16 bytes each, every row
// a 16-bit little-endian word whose low byte holds the 8 pixels (bit 7
// leftmost). A code whose character the face lacks stays blank and is
// listed on the standard output.
//
//   cvgraphfontgen <face.psf.gz> <table.inc>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "emulbase/codepage437.h"

namespace {

// The characters of the codes below 0x80 that are pictures: 0x01 to 0x1F
// and 0x7F; the triangles of 0x10 and 0x11 in the forms console faces have.
constexpr std::array<uint16_t, 32> kControlPictures = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25B6, 0x25C0, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
constexpr uint16_t kHouse = 0x2302;
constexpr uint16_t kNoBreakSpace = 0x00A0;

uint32_t CharacterOf(int code) {
  if (code == 0) return 0;
  if (code < 0x20) return kControlPictures[code];
  if (code == 0x7F) return kHouse;
  if (code < 0x80) return static_cast<uint32_t>(code);
  return ql::kCodePage437UpperHalf[code - ql::kCodePage437First];
}

bool ReadAll(const char* path, std::vector<uint8_t>& bytes) {
  gzFile file = gzopen(path, "rb");
  if (!file) return false;
  uint8_t buffer[4096];
  int read = 0;
  while ((read = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + read);
  gzclose(file);
  return read == 0 && !bytes.empty();
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// The face's glyph rows and the glyph of each character of its table.
struct Face {
  std::vector<std::array<uint8_t, 8>> glyphs;
  std::map<uint32_t, size_t> glyphOf;
};

// One UTF-8 character from the table; false at a malformed one.
bool NextUtf8(const std::vector<uint8_t>& bytes, size_t& at, uint32_t& character) {
  const uint8_t lead = bytes[at];
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra < 0 || at + extra >= bytes.size()) return false;
  character = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) character = (character << 6) | (bytes[at + i] & 0x3F);
  at += extra + 1;
  return true;
}

bool ReadFace(const std::vector<uint8_t>& bytes, Face& face) {
  size_t glyphsAt = 0, tableAt = 0, count = 0, size = 0;
  bool psf2 = false;
  if (bytes.size() >= 4 && bytes[0] == 0x36 && bytes[1] == 0x04) {
    count = (bytes[2] & 0x01) ? 512 : 256;
    size = bytes[3];
    glyphsAt = 4;
    if (!(bytes[2] & 0x02)) return false;
  } else if (bytes.size() >= 32 && Le32(bytes, 0) == 0x864AB572) {
    psf2 = true;
    glyphsAt = Le32(bytes, 8);
    if (!(Le32(bytes, 12) & 1)) return false;
    count = Le32(bytes, 16);
    size = Le32(bytes, 20);
    if (Le32(bytes, 24) != 8 || Le32(bytes, 28) != 8) return false;
  } else {
    return false;
  }
  if (size != 8) return false;
  tableAt = glyphsAt + count * size;
  if (tableAt > bytes.size()) return false;
  for (size_t glyph = 0; glyph < count; ++glyph) {
    std::array<uint8_t, 8> rows{};
    for (size_t row = 0; row < 8; ++row) rows[row] = bytes[glyphsAt + glyph * size + row];
    face.glyphs.push_back(rows);
  }
  size_t at = tableAt;
  for (size_t glyph = 0; glyph < count && at < bytes.size(); ++glyph) {
    bool sequence = false;
    while (at < bytes.size()) {
      uint32_t character = 0;
      if (psf2) {
        if (bytes[at] == 0xFF) {
          ++at;
          break;
        }
        if (bytes[at] == 0xFE) {
          sequence = true;
          ++at;
          continue;
        }
        if (!NextUtf8(bytes, at, character)) return false;
      } else {
        if (at + 1 >= bytes.size()) return false;
        character = bytes[at] | (bytes[at + 1] << 8);
        at += 2;
        if (character == 0xFFFF) break;
        if (character == 0xFFFE) {
          sequence = true;
          continue;
        }
      }
      // Characters of a combining sequence do not stand alone.
      if (!sequence) face.glyphOf.emplace(character, glyph);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cvgraphfontgen <face.psf.gz> <table.inc>\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  Face face;
  if (!ReadAll(argv[1], bytes) || !ReadFace(bytes, face)) {
    std::fprintf(stderr, "cvgraphfontgen: %s is no 8 x 8 console face with a Unicode table\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::trunc);
  out << "// Generated by cvgraphfontgen from " << argv[1] << "; not edited by hand.\n";
  for (int code = 0; code < 256; ++code) {
    const uint32_t character = CharacterOf(code);
    const auto found = character ? face.glyphOf.find(character) : face.glyphOf.end();
    if (code != 0 && found == face.glyphOf.end())
      std::printf("cvgraphfontgen: code 0x%02X (U+%04X) has no glyph in the face; it stays blank\n", code,
                  static_cast<unsigned>(character));
    std::string line;
    for (int row = 0; row < 8; ++row) {
      const uint8_t pixels = found != face.glyphOf.end() ? face.glyphs[found->second][row] : 0;
      char word[16];
      std::snprintf(word, sizeof word, "0x%02X, 0x00, ", pixels);
      line += word;
    }
    out << line << "// " << code << "\n";
  }
  return out.good() ? 0 : 1;
}
