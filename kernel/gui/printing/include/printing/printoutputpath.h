// The file a print job's settings send it to. A session file may have come
// from anywhere: the file it names is a bare name in the user's documents
// folder and nothing else, so that no session file (and no host printing
// through it) can have another file of the user's replaced. A name the user
// chose (in a dialog, through the property calls) is taken as given; one
// without a directory lies in the documents folder as well.
#pragma once

#include <string>

namespace ql {

// The full path of the file `name` names; empty when a name from a file
// is refused (it has a directory, or it is "." or "..") or the documents
// folder is not known. A missing documents folder is made (mode 0700).
std::u16string PrintOutputPath(const std::u16string& name, bool chosenByUser);

}  // namespace ql
