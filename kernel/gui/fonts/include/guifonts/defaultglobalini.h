// The default global INI file of the kernel with terminal window: the
// screen font "quillons", the character font map's sections, the default
// screen font's name (section "BaseMap"), and the catalogues of the comms,
// emulation and file-transfer modules the build makes ("CommsList",
// "EmulList", "FileXferList"), so that the connection dialogs offer every
// module and a session's file transfer has its title.
#pragma once

#include <string>

namespace ql {

class TConfigDirs;

// The file's text, lines ended by line feeds.
const char* DefaultGlobalIniText();

// Writes the default global INI file (lines ended by CR LF, mode 0600) when
// the configuration's global INI file does not exist and lies outside the
// installation's data; true when it wrote the file.
bool CreateDefaultGlobalIni(const TConfigDirs& dirs);

}  // namespace ql
