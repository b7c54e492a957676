/*
 * Gets the module's name from the session's ModuleWord.
 */
#include "emulbase/emulwrapperbase.h"

#include "emulbase/emulsession.h"

namespace ql {

const char16_t* EmulWrapperBase::ModuleName() const { return session_.ModuleWord(); }

}  // namespace ql
