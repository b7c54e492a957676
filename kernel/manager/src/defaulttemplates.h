// The contents of the default files the kernel writes for a new user when
// the installation ships none of its own.
#pragma once

#include <string>
#include <vector>

namespace ql {

// Lines as stored, each with its line feed. They pass through the format
// rules with two empty text arguments when written: "%%" becomes "%" and
// "%S" nothing.
using ConfigTemplate = std::vector<std::string>;

// "default.qlc".
const ConfigTemplate& SessionConfigTemplate();
// "default.cmp".
const ConfigTemplate& CharMapTemplate();
// "quillon.clr".
const ConfigTemplate& ColourTemplate();
// "default.key", "default.hsp", "menus.mnu".
const ConfigTemplate& VersionOneTemplate();

}  // namespace ql
