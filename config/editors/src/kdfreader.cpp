// Reading keyboard definition files: the header and directory, then the
// one keyboard asked for, record after record. A record read short ends
// the reading; what was made before it stays in the keyboard.
#include <vector>

#include "cfgeditors/kdffile.h"
#include "cfgeditors/keyboardmodel.h"
#include "kdfinput.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

using kdf::ReadI16;
using kdf::ReadString;
using kdf::ReadU16;
using kdf::ReadU32;
using kdf::ReadU8;
using kdf::RecordsFit;

// Shift runs fill the set's entries from index 0: a count and the entry it
// gives to that many indexes. A count of 0 ends them early; a run longer
// than the indexes left fills those.
int LoadShiftRuns(std::FILE* file, std::array<KbKeyShift, kKbShiftIndexes>& entries) {
  size_t next = 0;
  while (next < entries.size()) {
    uint8_t count = 0;
    if (!ReadU8(file, count)) return kKdfShortRead;
    if (count == 0) return kKdfLoaded;
    KbKeyShift entry;
    if (entry.Load(file) != kKdfLoaded) return kKdfShortRead;
    for (size_t filled = 0; filled < count && next < entries.size(); ++filled) {
      entries[next].label = entry.label;
      entries[next].disabled = entry.disabled;
      entries[next].code = entry.code;
      entries[next].extraByte = entry.extraByte;
      ++next;
    }
  }
  return kKdfLoaded;
}

}  // namespace

int KbKeyShift::Load(std::FILE* file) {
  uint8_t disabledByte = 0;
  int32_t entryCode = 0;
  uint8_t extra = 0;
  if (!ReadU8(file, disabledByte) || !ReadI16(file, entryCode) || !ReadU8(file, extra)) return kKdfShortRead;
  disabled = disabledByte != 0;
  code = entryCode;
  extraByte = extra;
  return ReadString(file, label) ? kKdfLoaded : kKdfShortRead;
}

int KbKey::Load(std::FILE* file) {
  std::array<int32_t, 7> numbers{};
  for (int32_t& number : numbers)
    if (!ReadI16(file, number)) return kKdfShortRead;
  uint8_t extra = 0;
  if (!ReadU8(file, extra)) return kKdfShortRead;
  code = numbers[0];
  x = numbers[1];
  y = numbers[2];
  width = numbers[3];
  height = numbers[4];
  modifierBits = numbers[5];
  alternateCode = numbers[6];
  extraByte = extra;
  const int result = LoadShiftRuns(file, normal);
  if (result != kKdfLoaded || alternateCode == 0) return result;
  return LoadShiftRuns(file, alternate);
}

int KbLayout::Load(std::FILE* file) {
  for (std::string* text : {&name, &text2, &text3, &text4})
    if (!ReadString(file, *text)) return kKdfShortRead;
  int32_t size = 0;
  int32_t second = 0;
  uint16_t valueCount = 0;
  if (!ReadI16(file, size) || !ReadI16(file, second) || !ReadU16(file, valueCount)) return kKdfShortRead;
  if (!RecordsFit(file, valueCount, kdf::kNamedValueBytes)) return kKdfShortRead;
  for (uint16_t i = 0; i < valueCount; ++i) {
    KbNamedValue& value = namedValues.emplace_back();
    uint8_t byte = 0;
    if (!ReadU8(file, byte)) return kKdfShortRead;
    value.value = byte;
    if (!ReadString(file, value.name)) return kKdfShortRead;
  }
  uint16_t keyCount = 0;
  if (!ReadU16(file, keyCount)) return kKdfShortRead;
  labelSize = size;
  value2 = second;
  if (!RecordsFit(file, keyCount, kdf::kKeyBytes)) return kKdfShortRead;
  for (uint16_t i = 0; i < keyCount; ++i) {
    keys.push_back(CreateKey(0));
    if (keys.back().Load(file) != kKdfLoaded) return kKdfShortRead;
  }
  return kKdfLoaded;
}

int KbKeyboard::Load(std::FILE* file) {
  uint16_t layoutCount = 0;
  if (!ReadU16(file, layoutCount)) return kKdfShortRead;
  if (!ReadString(file, name)) return kKdfShortRead;
  if (!RecordsFit(file, layoutCount, kdf::kLayoutBytes)) return kKdfShortRead;
  for (uint16_t i = 0; i < layoutCount; ++i) {
    layouts.push_back(CreateLayout(std::string()));
    if (layouts.back().Load(file) != kKdfLoaded) return kKdfShortRead;
  }
  return kKdfLoaded;
}

int KbHdr::Load(std::FILE* file, std::string_view entryName, KbKeyboard& keyboard) {
  uint16_t magic = 0;
  uint16_t version = 0;
  uint32_t directoryOffset = 0;
  uint16_t entryCount = 0;
  if (!ReadU16(file, magic) || !ReadU16(file, version) || !ReadU32(file, directoryOffset) ||
      !ReadU16(file, entryCount))
    return kKdfShortRead;
  if (magic != kKdfMagic) return kKdfWrongMagic;
  if (version != kKdfVersion) return kKdfWrongVersion;

  if (!kdf::SeekTo(file, directoryOffset) || !RecordsFit(file, entryCount, kdf::kDirectoryEntryBytes))
    return kKdfShortRead;
  std::vector<KdfDirectoryEntry> directory(entryCount);
  for (KdfDirectoryEntry& entry : directory)
    if (!ReadU32(file, entry.offset) || !ReadString(file, entry.name)) return kKdfShortRead;

  for (const KdfDirectoryEntry& entry : directory) {
    if (!EqualsNoCaseA(entry.name, entryName)) continue;
    if (!kdf::SeekTo(file, entry.offset)) return kKdfShortRead;
    return keyboard.Load(file);
  }
  return kKdfNoEntry;
}

}  // namespace ql::cfg
