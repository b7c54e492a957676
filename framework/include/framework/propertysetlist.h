// Several property sets addressed as one namespace of properties: the first
// set that knows a name answers for it. The list does not own its sets.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "framework/propertyset.h"

namespace ql {

class TPropertySetList {
 public:
  // Appends a set; sets are asked in the order they were added.
  void Add(TPropertySet* set) { sets_.push_back(set); }
  // Takes a set out of the list; nothing for a set it does not hold.
  void Remove(const TPropertySet* set) { std::erase(sets_, set); }
  std::span<TPropertySet* const> Sets() const { return sets_; }

  // The definition of the first set that knows the name; null when none
  // does.
  const TPropertyDef* FindProperty(std::u16string_view name) const;
  // The answer of the first set that knows the name; TE_UNKNOWN_PROPERTY when
  // none does.
  int32_t GetPropertyInfo(std::u16string_view name, TPropertyInfo* info) const;

  // Reads a property from the first set that knows the name, leaving each set
  // it asks in notification mode 2. Kinds 1, 2 and 996 copy the text and its
  // NUL into the buffer: *size gives the buffer's size in bytes and receives
  // the bytes needed; a null size gives TE_INVALID_PARAM, a null buffer only
  // reports the size, a smaller buffer gives TE_BUFFTOOSMALL and receives
  // nothing. Any other kind writes a value of its member type into the buffer
  // (TE_INVALID_PARAM for a null buffer); the value objects of kinds 10, 995
  // and 998 must be real objects of their class.
  int32_t GetValue(std::u16string_view name, int32_t kind, void* buffer, uint64_t* size);
  // Writes a property in the first set that knows the name, leaving each set it
  // asks in notification mode 2. The value is a NUL-terminated narrow text for
  // kind 1, a NUL-terminated wide text for kinds 2 and 996, and a value of the
  // kind's member type otherwise; TE_INVALID_PARAM when it is null.
  int32_t SetValue(std::u16string_view name, int32_t kind, const void* value);

  // The names of all sets, closed by an empty name. One unit of the capacity is
  // kept for the terminator; the names that fit stay, closed by it, and the
  // result is TE_BUFFTOOSMALL when one did not. A capacity of 0 (or a null
  // buffer) writes nothing and returns TE_OK. `used` receives the units
  // written, the terminator included.
  int32_t GetNames(char16_t* buffer, uint64_t capacity, uint64_t* used) const;
  // The "name=value" entries of all sets, closed by an empty entry, with every
  // set in notification mode 1 and its sink told GroupBeforeGet and
  // GroupAfterGet. TE_BUFFTOOSMALL when the list does not fit (always for a
  // null buffer); `needed` receives the units the whole list needs.
  int32_t GetStrings(char16_t* buffer, uint64_t capacity, uint64_t* needed);
  // Applies the entries to every set (a name in two sets is set in both),
  // with every set in notification mode 1 and its sink told GroupBeforeSet
  // and GroupAfterSet. Returns TE_OK.
  int32_t SetStrings(std::u16string_view list);

  // The metadata XML fragments of all sets, one after the other, with a NUL
  // after them when room is left. TE_BUFFTOOSMALL when they do not fit;
  // `needed` receives their length plus a margin of 10 units, enough for a
  // second call.
  int32_t GetMetadataXML(char16_t* buffer, uint64_t capacity, uint64_t* needed) const;

 private:
  // Runs `access` on each set in notification mode 2 until one answers
  // something other than TE_UNKNOWN_PROPERTY; TE_UNKNOWN_PROPERTY when none
  // does.
  template <typename Access>
  int32_t AskSets(Access access) const;

  std::vector<TPropertySet*> sets_;
};

}  // namespace ql
