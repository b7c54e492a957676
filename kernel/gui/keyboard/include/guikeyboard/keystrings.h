// The key strings of a GUI session's keyboard: each binds a PC key code
// (the key number) to the text of a key macro. The keyboard keeps two lists
// of them, the session's own and the global one, in DataLists that hold
// their items in descending order of key number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ql {

// The base of a list's items. Two items are equal, and one orders before
// another, only as a derived class says; every derived class makes copies
// of itself.
class DataItem {
 public:
  virtual ~DataItem() = default;
  virtual bool Equal(const DataItem& /*other*/) const { return false; }
  virtual bool Less(const DataItem& /*other*/) const { return false; }
  // Null when no memory is left.
  virtual std::unique_ptr<DataItem> Clone() const = 0;
};

class KeyString final : public DataItem {
 public:
  KeyString(int32_t keyNumber, std::u16string text) : keyNumber_(keyNumber), text_(std::move(text)) {}
  KeyString(const KeyString&) = default;
  KeyString& operator=(const KeyString&) = delete;

  // The other item is a key string of the same key number.
  bool Equal(const DataItem& other) const override;
  // The other item is a key string of a smaller key number.
  bool Less(const DataItem& other) const override;
  std::unique_ptr<DataItem> Clone() const override;

  int32_t KeyNumber() const { return keyNumber_; }
  const std::u16string& Text() const { return text_; }
  void SetText(std::u16string text) { text_ = std::move(text); }

 private:
  int32_t keyNumber_;
  std::u16string text_;
};

// A growable array of owned items. A sorted list (the default) puts a new
// item before the first item the new one is Less than: key strings stay in
// descending order of key number, and one of a number already present goes
// after those. An unsorted list adds at the end.
class DataList {
 public:
  // Slots the array grows by when it is full.
  static constexpr int32_t kGrowStep = 20;

  explicit DataList(bool sorted = true) : sorted_(sorted) {}
  ~DataList() { Clear(); }
  DataList(const DataList&) = delete;
  DataList& operator=(const DataList&) = delete;

  int32_t Count() const { return count_; }
  // The slots of the array; 0 while there is none.
  int32_t Capacity() const { return capacity_; }
  bool Sorted() const { return sorted_; }
  // The item at an index below Count().
  const DataItem& At(int32_t index) const { return *items_[static_cast<size_t>(index)]; }
  DataItem& At(int32_t index) { return *items_[static_cast<size_t>(index)]; }

  // The array becomes exactly n slots, new ones empty; n = 0 frees it. Its
  // size already, nothing. 1 when memory is short or n is below the count
  // (the items would be lost): the array stays as it was. Else 0.
  int32_t Resize(int32_t n);
  // The first item the probe is Equal to, from the start; null when none.
  DataItem* Find(const DataItem& probe) const;
  // The item at the index, the items from it on moving up: 1 (the item is
  // dropped, the list unchanged) for an index below 0 or beyond the count,
  // or when the array cannot grow; else 0.
  int32_t InsertAt(std::unique_ptr<DataItem> item, int32_t index);
  // In order while sorted, else at the end; answers as InsertAt.
  int32_t Add(std::unique_ptr<DataItem> item);
  // Deletes every item and frees the array.
  void Clear();

 private:
  std::unique_ptr<std::unique_ptr<DataItem>[]> items_;
  int32_t capacity_ = 0;
  int32_t count_ = 0;
  const bool sorted_;
};

}  // namespace ql
