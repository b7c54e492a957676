// The items of a list box or combo box: a text and a value of the
// caller's each, kept in order (sorted without regard to case where the
// style says so), and found by their beginning or whole text as Windows'
// lists find them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win32types.h"

namespace ql::gui {

class ListItems {
 public:
  explicit ListItems(bool sorted) : sorted_(sorted) {}

  size_t Count() const { return items_.size(); }
  bool Has(LRESULT index) const { return index >= 0 && static_cast<size_t>(index) < items_.size(); }
  const std::u16string& Text(size_t index) const { return items_[index].text; }
  LPARAM Data(size_t index) const { return items_[index].data; }
  void SetData(size_t index, LPARAM data) { items_[index].data = data; }

  // Where the text went: at the end, or in its sorted place.
  size_t Add(std::u16string text);
  // At the index (-1: the end); none for an index past the end.
  std::optional<size_t> Insert(LRESULT index, std::u16string text);
  void Remove(size_t index);
  void Clear() { items_.clear(); }
  // The first item from the one after `start` (-1: from the first) round
  // to `start` whose text begins with `text` (exact: is `text`), without
  // regard to case.
  std::optional<size_t> Find(LRESULT start, const std::u16string& text, bool exact) const;

 private:
  struct Item {
    std::u16string text;
    LPARAM data = 0;
  };
  bool sorted_;
  std::vector<Item> items_;
};

}  // namespace ql::gui
