/*
 * Builds binary keyboard files from the inside out: RawKey strings go into RawLayout, its result
 * into RawKeyboard, and RawFile joins those records with a header and a directory. Each step
 * copies the bytes it is given unchecked, so a test can pass a malformed record at any level. For
 * the way back, LoadFile fills a KbKeyboard from a path, and ExpectSameKeyboard compares two of
 * them through the text Describe makes.
 */
#include "kdftesting.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cfgeditors/kdffile.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

// Low byte first, whatever the host's byte order: 0x2270 in two bytes becomes 70 22. Bits above
// count bytes are dropped.
void Put(std::string& bytes, uint64_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Runs(const std::vector<RawRun>& runs) {
  RawBytes bytes;
  for (const RawRun& run : runs) {
    bytes.U8(run.count);
    // A zero count is written as a lone byte and ends the list; runs after it are ignored. No end
    // mark is added when the list has none.
    if (run.count == 0) break;
    bytes.U8(run.disabled ? 1 : 0).I16(run.code).U8(run.extra).Str(run.label);
  }
  return bytes.Bytes();
}

void DescribeEntries(std::ostringstream& out, const std::array<KbKeyShift, kKbShiftIndexes>& entries) {
  for (const KbKeyShift& entry : entries)
    out << " [" << entry.label << (entry.disabled ? "|off|" : "|on|") << entry.code << "|"
        << int{entry.extraByte} << "]";
}

}  // namespace

RawBytes& RawBytes::U8(uint32_t value) {
  Put(bytes_, value, 1);
  return *this;
}
RawBytes& RawBytes::U16(uint32_t value) {
  Put(bytes_, value, 2);
  return *this;
}
RawBytes& RawBytes::U32(uint32_t value) {
  Put(bytes_, value, 4);
  return *this;
}
RawBytes& RawBytes::Str(std::string_view text) {
  // The length goes in front and nothing ends the text, so a zero byte inside it is kept.
  U16(static_cast<uint32_t>(text.size()));
  bytes_.append(text);
  return *this;
}
RawBytes& RawBytes::Raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

std::string RawKey(int32_t code, int32_t x, int32_t y, int32_t width, int32_t height, int32_t modifierBits,
                   int32_t alternate, const std::vector<RawRun>& runs, const std::vector<RawRun>& alternateRuns) {
  RawBytes bytes;
  bytes.I16(code).I16(x).I16(y).I16(width).I16(height).I16(modifierBits).I16(alternate).U8(0);
  bytes.Raw(Runs(runs));
  // The alternate code decides, not the vector: with alternate 0, any alternateRuns passed are
  // left out.
  if (alternate != 0) bytes.Raw(Runs(alternateRuns));
  return bytes.Bytes();
}

std::string RawLayout(std::string_view name, int32_t labelSize, const std::vector<std::string>& keys) {
  RawBytes bytes;
  bytes.Str(name).Str("").Str("").Str("").I16(labelSize).I16(0).U16(0).U16(static_cast<uint32_t>(keys.size()));
  for (const std::string& key : keys) bytes.Raw(key);
  return bytes.Bytes();
}

std::string RawKeyboard(std::string_view name, const std::vector<std::string>& layouts) {
  RawBytes bytes;
  // The layout count comes before the name, unlike in RawLayout, where the name is first.
  bytes.U16(static_cast<uint32_t>(layouts.size())).Str(name);
  for (const std::string& layout : layouts) bytes.Raw(layout);
  return bytes.Bytes();
}

std::string RawFile(const std::vector<std::pair<std::string, std::string>>& keyboards, uint16_t magic,
                    uint16_t version) {
  std::string records;
  RawBytes directory;
  for (const auto& [name, record] : keyboards) {
    // Offsets count from the start of the file, and the header takes 2 + 2 + 4 + 2 = 10 bytes.
    // Records of 30 and 20 bytes start at 10 and 40, and the directory at 60.
    directory.U32(static_cast<uint32_t>(10 + records.size())).Str(name);
    records += record;
  }
  RawBytes file;
  file.U16(magic).U16(version).U32(static_cast<uint32_t>(10 + records.size()));
  file.U16(static_cast<uint32_t>(keyboards.size())).Raw(records).Raw(directory.Bytes());
  return file.Bytes();
}

std::string Describe(const KbKeyboard& keyboard) {
  std::ostringstream out;
  out << "keyboard \"" << keyboard.name << "\"\n";
  for (const KbLayout& layout : keyboard.layouts) {
    out << "layout \"" << layout.name << "\" \"" << layout.text2 << "\" \"" << layout.text3 << "\" \""
        << layout.text4 << "\" " << layout.labelSize << " " << layout.value2 << " state " << layout.shiftState;
    for (const KbNamedValue& value : layout.namedValues) out << " " << value.name << "=" << value.value;
    out << "\n";
    for (const KbKey& key : layout.keys) {
      out << "  key " << key.code << " at " << key.x << "," << key.y << " " << key.width << "x" << key.height
          << " mod " << key.modifierBits << " alt " << key.alternateCode << " byte " << key.extraByte << "\n   ";
      DescribeEntries(out, key.normal);
      out << "\n   ";
      DescribeEntries(out, key.alternate);
      out << "\n";
    }
  }
  return out.str();
}

void ExpectSameKeyboard(const KbKeyboard& actual, const KbKeyboard& expected) {
  std::istringstream got(Describe(actual));
  std::istringstream wanted(Describe(expected));
  std::string gotLine;
  std::string wantedLine;
  for (int line = 1;; ++line) {
    // Both sides are read before either is tested, so they stay in step and a missing last line
    // counts as a difference.
    const bool more = static_cast<bool>(std::getline(got, gotLine));
    const bool moreWanted = static_cast<bool>(std::getline(wanted, wantedLine));
    if (!more && !moreWanted) return;
    if (more != moreWanted || gotLine != wantedLine) {
      ADD_FAILURE() << "line " << line << " differs:\n  got:  " << gotLine << "\n  want: " << wantedLine;
      // Stops here, since one missing line would make the later ones differ too.
      return;
    }
  }
}

int LoadFile(const std::string& path, std::string_view entry, KbKeyboard& keyboard) {
  // Held in a local because Load gets only the bare pointer and needs the stream open until it
  // returns.
  const KdfStream file = OpenKdfFile(Utf8ToUtf16(path));
  if (!file) return 1;
  GKbHdr reader;
  return reader.Load(file.get(), entry, keyboard);
}

}  // namespace ql::cfg::test
