// Where the keyboard takes the focus in a dialog, as Windows' dialog
// manager takes it: the controls in template order, Tab among the
// WS_TABSTOP ones, the arrow keys within a WS_GROUP group, a mnemonic to
// its button or to the control after its label.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/win32types.h"

namespace ql::gui {

// A control as the navigation sees it.
struct NavigationItem {
  DWORD style = 0;
  // Shown and enabled, so that it can take the focus.
  bool available = false;
  bool radioButton = false;
  bool checked = false;
  // A static text or group box: its mnemonic names the control after it.
  bool label = false;
  std::u16string text;
};

// The next WS_TABSTOP control after `from` (before it when backward),
// round the list, that is available; none when there is none. A group of
// radio buttons is one stop: entering it lands on its checked button, and
// Tab from any of them leaves the group.
std::optional<size_t> NextTabStop(const std::vector<NavigationItem>& items, std::optional<size_t> from, bool backward);
// The next available control of `from`'s group, round the group; none
// when the group has no other.
std::optional<size_t> NextInGroup(const std::vector<NavigationItem>& items, size_t from, bool backward);
// The control whose text marks the letter with "&" (without regard to
// case), searched from after `from` round the list.
std::optional<size_t> MnemonicOwner(const std::vector<NavigationItem>& items, char16_t letter,
                                    std::optional<size_t> from);
// The control that a label's mnemonic focuses: the next available one that
// is no label.
std::optional<size_t> ControlAfterLabel(const std::vector<NavigationItem>& items, size_t label);
// The mnemonic of a text: the letter after a single "&", or 0.
char16_t MnemonicOf(const std::u16string& text);

}  // namespace ql::gui
