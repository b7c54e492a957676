// The property dialog's remembered selection: the name of the tree node
// selected when the dialog of a module type last ended with OK or Cancel,
// kept in the user's registry.
#pragma once

#include <string>
#include <string_view>

namespace ql::cfg {

// Empty when nothing is remembered, or it cannot be read.
std::u16string ReadCurrentProperty(std::u16string_view moduleType);
// Creates the keys when they are missing; a key that cannot be opened or
// created skips it.
void WriteCurrentProperty(std::u16string_view moduleType, std::u16string_view name);

}  // namespace ql::cfg
