// One character map of an emulation in one language, as the module fetches
// it from the host and the character-set editor changes it; the runner
// keeps the maps of a run. The host's reply fills it and its put document
// sends the entries that differ from their defaults back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql::cfg {

// ParseReply's results besides 0: the host refused the map; the reply is
// no document.
inline constexpr int32_t kCharMapRefused = 10;
inline constexpr int32_t kCharMapUnreadable = 630;
// The wide map's table, whatever its reply says.
inline constexpr size_t kWideCharMapEntries = 65535;
// Flags bit 0: the wide map, indexed by Unicode code and giving a byte.
inline constexpr uint32_t kCharMapWide = 1;
// Flags bit 3: a byte for each code ("ASCII to EBCDIC").
inline constexpr uint32_t kCharMapToBytes = 8;

struct CharMapRecord {
  CharMapRecord(std::u16string emName, std::u16string mapName, std::u16string language);

  // The three names are equal, case-sensitive.
  bool SameKey(const CharMapRecord& other) const;
  // Both tables grow to count entries, each new entry i holding i; a
  // larger table is left alone.
  void Resize(size_t count);
  // Grows the tables to hold index, then sets its value.
  void SetValueGrowing(size_t index, uint16_t value);
  // The value at index; 0 outside the table.
  uint16_t ValueAt(size_t index) const;
  // Nothing outside the table.
  void SetValueAt(size_t index, uint16_t value);
  // False outside the table.
  bool IsDefaultAt(size_t index) const;
  // Every value its default again; the count of entries.
  size_t ResetToDefaults();
  // Fills the record from the host's reply: 0; kCharMapRefused when the
  // host refused the map, or kCharMapUnreadable when the reply is no
  // document, both with the tables as they were.
  int32_t ParseReply(std::u16string_view reply);
  // The put document: the entries that differ from their defaults, in
  // blocks of at most 32 values, each value followed by a blank.
  std::u16string BuildPutDocument() const;

  std::u16string EmName;
  // "to host" names the wide map.
  std::u16string MapName;
  std::u16string Language;
  // Changed since it was last sent.
  bool Modified = false;
  // Entry i is the value of code i; the two tables have one size.
  std::vector<uint16_t> Values;
  std::vector<uint16_t> Defaults;
  uint32_t Start = 0;
  uint32_t Length = 0;
  uint32_t Flags = 0;
};

// The get request of one map; the names written as XML text.
std::u16string CharMapGetRequest(std::u16string_view emName, std::u16string_view mapName,
                                 std::u16string_view language);

}  // namespace ql::cfg
