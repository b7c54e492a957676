// How a scheme's list values are stored: numbers each followed by a blank.
#pragma once

#include <string>

#include "framework/profilestore.h"

namespace ql {

// Stores the list under the key. An INI file's reader trims the final
// blank, so an INI file gets the list without it and keeps it in plain
// form; a registry profile keeps it as it is.
void WriteNumberList(TProfileStore& store, const char16_t* section, const char16_t* key, std::u16string list);

}  // namespace ql
