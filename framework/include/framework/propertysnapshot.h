// The values of a property set as the last load or configuration change
// left them, beside the live values a host or a reset changes: what a
// save writes, while the live state stays. It holds every definition whose
// member is an integer, a boolean or a text (not the character-set list,
// which has no member, nor the value objects).
//
// A module takes the snapshot after a load and after a configuration
// change, and saves through it:
//   snapshot_.Take();                       // after LoadNotify, GroupAfterSet
//   snapshot_.SaveNotify(file, -1);         // in Save
// A module whose writes should leave the host's changes alone brackets a
// write with BeforeSet (GroupBeforeSet) and AfterSet (GroupAfterSet): a
// value the write sets lands on the snapshot and stays live; a value the
// write leaves alone, or sets to what the snapshot holds, keeps its live
// value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "framework/propertydef.h"
#include "framework/propertyset.h"

namespace ql {

class TPropertySnapshot {
 public:
  // The set's values now are the snapshot.
  explicit TPropertySnapshot(TPropertySet& set);
  TPropertySnapshot(const TPropertySnapshot&) = delete;
  TPropertySnapshot& operator=(const TPropertySnapshot&) = delete;

  // Every value as it is now becomes the snapshot's.
  void Take();
  // The member's value now becomes its snapshot value; a member the set's
  // definitions do not point at is ignored.
  template <typename T>
  void Take(const T& member) {
    if (Entry* entry = Find(&member)) entry->kept = member;
  }
  // The member's snapshot value; the member's own for one the snapshot
  // does not hold.
  template <typename T>
  const T& Value(const T& member) const {
    const Entry* entry = Find(&member);
    return entry ? std::get<T>(entry->kept) : member;
  }

  // The live values and the snapshot's change places.
  void Swap();
  // The set saved with the snapshot's values, the live ones kept: the
  // set's SaveNotify (or Save) between two swaps.
  int32_t SaveNotify(std::u16string_view file, int32_t group);
  int32_t Save(std::u16string_view file, int32_t group);

  // Around a write of values: before it the live values step aside and the
  // members hold the snapshot's; after it a member that differs from the
  // snapshot was written (the snapshot takes it, and it stays), any other
  // gets its live value back.
  void BeforeSet();
  void AfterSet();

 private:
  using Stored = std::variant<int32_t, uint32_t, bool, uint8_t, std::string, std::u16string>;
  struct Entry {
    TValuePtr member;
    const void* address;
    Stored kept;
    // The live value while a write runs.
    Stored live;
  };

  Entry* Find(const void* address);
  const Entry* Find(const void* address) const;

  TPropertySet& set_;
  std::vector<Entry> entries_;
};

}  // namespace ql
