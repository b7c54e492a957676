// The named colour schemes of a colour file, as the colour editors list,
// update and delete them: section "ColourSchemes" names them (a key each,
// value "1"), section "Colours_" and the name holds each. The file is read
// and written through a profile store of the session's kind (an INI file,
// or the host's registry profile of that name).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "colours/attrmap.h"

namespace ql::guiconfig {

// The names of section "ColourSchemes" (read as a list of at most 1024
// units), each trimmed of white space at both ends; empty ones are left
// out. None when the file does not exist.
std::vector<std::u16string> NamedSchemes(int32_t storeKind, std::u16string_view colourFile);
// Whether a name can name a scheme of the file without changing its
// layout: not empty, and no control character, "=", "[", "]" or "\".
bool IsStorableSchemeName(std::u16string_view name);
// The scheme written into its section (created, or replaced) and listed.
void SaveNamedScheme(AttrMap& scheme, std::u16string_view colourFile, std::u16string_view name);
// The name's key and section removed; a file that holds neither is not
// touched.
void DeleteNamedScheme(int32_t storeKind, std::u16string_view colourFile, std::u16string_view name);

}  // namespace ql::guiconfig
