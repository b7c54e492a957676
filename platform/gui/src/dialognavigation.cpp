#include "dialognavigation.h"

#include "platform/dialogs.h"
#include "text/utf16.h"

namespace ql::gui {
namespace {

size_t Step(size_t at, size_t count, bool backward) { return backward ? (at + count - 1) % count : (at + 1) % count; }

// The first control of the group `at` lies in: the nearest one at or
// before it with WS_GROUP (the first control when none has it).
size_t GroupStart(const std::vector<NavigationItem>& items, size_t at) {
  for (size_t i = at + 1; i-- > 0;)
    if (items[i].style & WS_GROUP) return i;
  return 0;
}

// One past the group's last control.
size_t GroupEnd(const std::vector<NavigationItem>& items, size_t start) {
  for (size_t i = start + 1; i < items.size(); ++i)
    if (items[i].style & WS_GROUP) return i;
  return items.size();
}

// The checked radio button of the group that `at` begins, when `at` is a
// radio button and one of them is checked and available.
size_t CheckedRadioOfGroup(const std::vector<NavigationItem>& items, size_t at) {
  if (!items[at].radioButton) return at;
  const size_t start = GroupStart(items, at);
  const size_t end = GroupEnd(items, start);
  for (size_t i = start; i < end; ++i)
    if (items[i].radioButton && items[i].checked && items[i].available) return i;
  return at;
}

char16_t Folded(char16_t letter) { return ToLower(letter); }

}  // namespace

std::optional<size_t> NextTabStop(const std::vector<NavigationItem>& items, std::optional<size_t> from,
                                  bool backward) {
  const size_t count = items.size();
  if (count == 0) return std::nullopt;
  size_t at = from.value_or(backward ? 0 : count - 1);
  // A group of radio buttons is one stop: Tab leaves it as a whole.
  if (from && *from < count && items[*from].radioButton) {
    const size_t start = GroupStart(items, *from);
    at = backward ? start : GroupEnd(items, start) - 1;
  }
  for (size_t tried = 0; tried < count; ++tried) {
    at = Step(at, count, backward);
    if ((items[at].style & WS_TABSTOP) && items[at].available) return CheckedRadioOfGroup(items, at);
  }
  return std::nullopt;
}

std::optional<size_t> NextInGroup(const std::vector<NavigationItem>& items, size_t from, bool backward) {
  if (from >= items.size()) return std::nullopt;
  const size_t start = GroupStart(items, from);
  const size_t count = GroupEnd(items, start) - start;
  size_t at = from - start;
  for (size_t tried = 1; tried < count; ++tried) {
    at = Step(at, count, backward);
    if (items[start + at].available && !items[start + at].label) return start + at;
  }
  return std::nullopt;
}

std::optional<size_t> MnemonicOwner(const std::vector<NavigationItem>& items, char16_t letter,
                                    std::optional<size_t> from) {
  const size_t count = items.size();
  if (count == 0 || letter == 0) return std::nullopt;
  size_t at = from.value_or(count - 1);
  for (size_t tried = 0; tried < count; ++tried) {
    at = Step(at, count, false);
    const char16_t mnemonic = MnemonicOf(items[at].text);
    if (mnemonic && Folded(mnemonic) == Folded(letter) && (items[at].available || items[at].label)) return at;
  }
  return std::nullopt;
}

std::optional<size_t> ControlAfterLabel(const std::vector<NavigationItem>& items, size_t label) {
  for (size_t i = label + 1; i < items.size(); ++i)
    if (items[i].available && !items[i].label) return i;
  return std::nullopt;
}

char16_t MnemonicOf(const std::u16string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1];
    ++i;
  }
  return 0;
}

}  // namespace ql::gui
