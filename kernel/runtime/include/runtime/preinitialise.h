// The host's pre-initialise record (QuillonPreInitialise), kept for the
// process: the sessions hand it to every module they load and read its host
// flags.
#pragma once

#include "api/records.h"

namespace ql {

// Zero until the host gives one.
void SetPreInitialiseRecord(const PreInitialiseRecord& record);
PreInitialiseRecord GetPreInitialiseRecord();

}  // namespace ql
