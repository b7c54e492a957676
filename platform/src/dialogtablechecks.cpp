// The checks a module's tests run on its dialog tables.
#include <algorithm>
#include <set>

#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "text/utf16.h"

namespace ql {
namespace {

// A combo box's list drops below its field; its field is what stands in
// the dialog.
constexpr int16_t kComboFieldHeight = 12;

// Right and bottom are the first positions past the area, which is why Overlaps compares strictly
// and Holds allows equal edges. Controls spanning 10 to 50 and 50 to 90 touch without overlapping,
// and one that fills the dialog exactly still lies inside it.
struct Area {
  int left, top, right, bottom;
  bool Overlaps(const Area& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool Holds(const Area& other) const {
    return left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom;
  }
};

Area AreaOf(const DialogItem& item) {
  int16_t height = item.height;
  // A combo box of height 80 counts as 12 high, and one of height 10 stays 10. Without this, the
  // room for the list would be reported as overlapping the controls below it or as leaving the
  // dialog.
  if (EqualsNoCase(item.className, kComboBoxClass)) height = std::min(height, kComboFieldHeight);
  return Area{item.x, item.y, item.x + item.width, item.y + height};
}

bool IsGroupBox(const DialogItem& item) {
  // The button type is a number within the style bits, not a flag, so it must be masked out and
  // compared whole.
  return EqualsNoCase(item.className, kButtonClass) && (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// Unnamed controls all carry the same id, so their class and text have to identify them in a
// message.
std::string Named(const DialogItem& item) {
  return item.id == kUnnamedControlId ? "the unnamed " + Utf16ToUtf8(item.className) + " \"" +
                                            Utf16ToUtf8(item.text) + "\""
                                      : "control " + std::to_string(item.id);
}

// The pair matches in either order: an entry for 3 and 7 also covers 7 and 3.
bool Shared(std::span<const SharedPlace> shared, int a, int b) {
  return std::any_of(shared.begin(), shared.end(), [&](const SharedPlace& place) {
    return (place.first == a && place.second == b) || (place.first == b && place.second == a);
  });
}

}  // namespace

// Gathers every fault instead of stopping at the first; an empty result means the table passed.
std::vector<std::string> CheckDialogTable(const DialogTable& table, std::span<const SharedPlace> shared) {
  std::vector<std::string> faults;
  const std::string dialog = "dialog " + std::to_string(table.id) + ": ";
  const Area inside{0, 0, table.width, table.height};
  std::set<int> ids;
  for (const DialogItem& item : table.items) {
    // The insertion fails for an id already seen, so three controls with one id give two messages.
    if (item.id != kUnnamedControlId && !ids.insert(item.id).second)
      faults.push_back(dialog + "two controls have the id " + std::to_string(item.id));
    const Area area = AreaOf(item);
    if (item.width <= 0 || item.height <= 0) faults.push_back(dialog + Named(item) + " has no size");
    if (!inside.Holds(area)) faults.push_back(dialog + Named(item) + " lies outside the dialog");
  }
  for (size_t i = 0; i < table.items.size(); ++i) {
    // Starting past i compares each pair once and no control with itself.
    for (size_t j = i + 1; j < table.items.size(); ++j) {
      const DialogItem& a = table.items[i];
      const DialogItem& b = table.items[j];
      const Area first = AreaOf(a);
      const Area second = AreaOf(b);
      if (!first.Overlaps(second)) continue;
      // A group box may surround other controls, but only wholly: a control that crosses its frame
      // is still reported.
      if ((IsGroupBox(a) && first.Holds(second)) || (IsGroupBox(b) && second.Holds(first))) continue;
      // A shared place is given by ids, so it cannot excuse an overlap with an unnamed control.
      if (a.id != kUnnamedControlId && b.id != kUnnamedControlId && Shared(shared, a.id, b.id)) continue;
      faults.push_back(dialog + Named(a) + " and " + Named(b) + " overlap");
    }
  }
  return faults;
}

// The missing ids come back in the order asked for, repeats included.
std::vector<int> MissingControlIds(const DialogTable& table, std::span<const int> ids) {
  std::vector<int> missing;
  for (int id : ids) {
    const bool found =
        std::any_of(table.items.begin(), table.items.end(), [id](const DialogItem& item) { return item.id == id; });
    if (!found) missing.push_back(id);
  }
  return missing;
}

}  // namespace ql
