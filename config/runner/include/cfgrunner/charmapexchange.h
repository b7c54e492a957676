// The character maps of a run as the module exchanges them with the host:
// fetched once per emulation, map and language into the runner's cache,
// and the changed ones sent back.
#pragma once

#include <string_view>

#include "cfgrunner/charmaprecord.h"

namespace ql::cfg {

class TConfigRunner;

// The cached map of the three names, asked of the host with a get request
// the first time; null when the host's reply cannot be read into it (then
// nothing is cached). The pointer lasts until the next map is cached.
CharMapRecord* FindOrFetchCharMap(TConfigRunner& runner, std::u16string_view emName, std::u16string_view mapName,
                                  std::u16string_view language);
// Every modified map's put document, in the cache's order, each then
// unmodified; the host reloads its maps when at least one was sent.
void SaveModifiedCharMaps(TConfigRunner& runner);

}  // namespace ql::cfg
