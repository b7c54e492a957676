// Writing keyboard definition files: the header, the keyboards' records,
// then the directory, whose offset the header is given at the end.
#include <limits>

#include "cfgeditors/kdffile.h"

namespace ql::cfg {
namespace {

class Output {
 public:
  void U8(int64_t value, std::string_view what) { Put(Checked(value, 0, 0xFF, what), 1); }
  void U16(int64_t value, std::string_view what) { Put(Checked(value, 0, 0xFFFF, what), 2); }
  void I16(int64_t value, std::string_view what) { Put(Checked(value, -0x8000, 0x7FFF, what) & 0xFFFF, 2); }
  void U32(int64_t value, std::string_view what) { Put(Checked(value, 0, 0xFFFFFFFF, what), 4); }
  void String(std::string_view text, std::string_view what) {
    U16(static_cast<int64_t>(text.size()), what);
    bytes_.append(text);
  }
  // Writes a 32-bit number over the four bytes at the offset.
  void PatchU32(size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  size_t Size() const { return bytes_.size(); }
  std::string Take() { return std::move(bytes_); }

 private:
  static int64_t Checked(int64_t value, int64_t lowest, int64_t highest, std::string_view what) {
    if (value < lowest || value > highest)
      throw KdfWriteError(std::string(what) + " " + std::to_string(value) + " does not fit (" +
                          std::to_string(lowest) + " to " + std::to_string(highest) + ")");
    return value;
  }
  void Put(int64_t value, size_t count) {
    for (size_t i = 0; i < count; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  std::string bytes_;
};

bool SameEntry(const KbKeyShift& a, const KbKeyShift& b) {
  return a.label == b.label && a.disabled == b.disabled && a.code == b.code && a.extraByte == b.extraByte;
}

// Equal neighbours as one run: the counts add up to the eight indexes.
void WriteShiftRuns(Output& out, const std::array<KbKeyShift, kKbShiftIndexes>& entries, const std::string& where) {
  for (size_t first = 0; first < entries.size();) {
    size_t end = first + 1;
    while (end < entries.size() && SameEntry(entries[first], entries[end])) ++end;
    const KbKeyShift& entry = entries[first];
    out.U8(static_cast<int64_t>(end - first), where + " shift run");
    out.U8(entry.disabled ? 1 : 0, where + " disabled flag");
    out.I16(entry.code, where + " shift entry code");
    out.U8(entry.extraByte, where + " shift entry byte");
    out.String(entry.label, where + " label length");
    first = end;
  }
}

void WriteKey(Output& out, const KbKey& key, const std::string& where) {
  const std::string at = where + " key " + std::to_string(key.code);
  out.I16(key.code, at + " code");
  out.I16(key.x, at + " x");
  out.I16(key.y, at + " y");
  out.I16(key.width, at + " width");
  out.I16(key.height, at + " height");
  out.I16(key.modifierBits, at + " modifier bits");
  out.I16(key.alternateCode, at + " alternate code");
  out.U8(key.extraByte, at + " byte");
  WriteShiftRuns(out, key.normal, at);
  if (key.alternateCode != 0) WriteShiftRuns(out, key.alternate, at + " alternate");
}

void WriteLayout(Output& out, const KbLayout& layout, const std::string& where) {
  const std::string at = where + " layout \"" + layout.name + "\"";
  out.String(layout.name, at + " name length");
  out.String(layout.text2, at + " text 2 length");
  out.String(layout.text3, at + " text 3 length");
  out.String(layout.text4, at + " text 4 length");
  out.I16(layout.labelSize, at + " label size");
  out.I16(layout.value2, at + " second value");
  out.U16(static_cast<int64_t>(layout.namedValues.size()), at + " named value count");
  for (const KbNamedValue& value : layout.namedValues) {
    out.U8(value.value, at + " named value");
    out.String(value.name, at + " named value's name length");
  }
  out.U16(static_cast<int64_t>(layout.keys.size()), at + " key count");
  for (const KbKey& key : layout.keys) WriteKey(out, key, at);
}

void WriteKeyboard(Output& out, const KbKeyboard& keyboard) {
  const std::string at = "keyboard \"" + keyboard.name + "\"";
  out.U16(static_cast<int64_t>(keyboard.layouts.size()), at + " layout count");
  out.String(keyboard.name, at + " name length");
  for (const KbLayout& layout : keyboard.layouts) WriteLayout(out, layout, at);
}

}  // namespace

void KdfWriter::Add(std::string entryName, const KbKeyboard& keyboard) {
  entries_.push_back({std::move(entryName), &keyboard});
}

std::string KdfWriter::Bytes() const {
  Output out;
  out.U16(kKdfMagic, "magic");
  out.U16(kKdfVersion, "version");
  constexpr size_t kDirectoryOffsetAt = 4;
  out.U32(0, "directory offset");
  out.U16(static_cast<int64_t>(entries_.size()), "directory entry count");
  std::vector<size_t> offsets;
  for (const Entry& entry : entries_) {
    offsets.push_back(out.Size());
    WriteKeyboard(out, *entry.keyboard);
  }
  const size_t directory = out.Size();
  for (size_t i = 0; i < entries_.size(); ++i) {
    out.U32(static_cast<int64_t>(offsets[i]), "keyboard offset");
    out.String(entries_[i].name, "directory name length");
  }
  if (directory > std::numeric_limits<uint32_t>::max()) throw KdfWriteError("the file is larger than 4 GB");
  out.PatchU32(kDirectoryOffsetAt, static_cast<uint32_t>(directory));
  return out.Take();
}

}  // namespace ql::cfg
