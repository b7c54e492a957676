#include "guikeyboard/keystrings.h"

#include <new>
#include <utility>

namespace ql {

bool KeyString::Equal(const DataItem& other) const {
  const auto* key = dynamic_cast<const KeyString*>(&other);
  return key && key->keyNumber_ == keyNumber_;
}

bool KeyString::Less(const DataItem& other) const {
  const auto* key = dynamic_cast<const KeyString*>(&other);
  return key && key->keyNumber_ < keyNumber_;
}

std::unique_ptr<DataItem> KeyString::Clone() const { return std::unique_ptr<DataItem>(new (std::nothrow) KeyString(*this)); }

int32_t DataList::Resize(int32_t n) {
  if (n == capacity_) return 0;
  if (n < count_) return 1;
  if (n == 0) {
    items_.reset();
    capacity_ = 0;
    return 0;
  }
  std::unique_ptr<std::unique_ptr<DataItem>[]> grown(new (std::nothrow) std::unique_ptr<DataItem>[static_cast<size_t>(n)]);
  if (!grown) return 1;
  for (int32_t i = 0; i < count_; ++i) grown[static_cast<size_t>(i)] = std::move(items_[static_cast<size_t>(i)]);
  items_ = std::move(grown);
  capacity_ = n;
  return 0;
}

DataItem* DataList::Find(const DataItem& probe) const {
  for (int32_t i = 0; i < count_; ++i)
    if (probe.Equal(*items_[static_cast<size_t>(i)])) return items_[static_cast<size_t>(i)].get();
  return nullptr;
}

int32_t DataList::InsertAt(std::unique_ptr<DataItem> item, int32_t index) {
  if (!item || index < 0 || index > count_) return 1;
  if (count_ == capacity_ && Resize(capacity_ + kGrowStep) != 0) return 1;
  for (int32_t i = count_; i > index; --i)
    items_[static_cast<size_t>(i)] = std::move(items_[static_cast<size_t>(i - 1)]);
  items_[static_cast<size_t>(index)] = std::move(item);
  ++count_;
  return 0;
}

int32_t DataList::Add(std::unique_ptr<DataItem> item) {
  if (!item) return 1;
  int32_t index = count_;
  if (sorted_) {
    for (int32_t i = 0; i < count_; ++i) {
      if (item->Less(*items_[static_cast<size_t>(i)])) {
        index = i;
        break;
      }
    }
  }
  return InsertAt(std::move(item), index);
}

void DataList::Clear() {
  for (int32_t i = 0; i < count_; ++i) items_[static_cast<size_t>(i)].reset();
  count_ = 0;
  Resize(0);
}

}  // namespace ql
