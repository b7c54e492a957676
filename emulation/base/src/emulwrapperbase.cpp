#include "emulbase/emulwrapperbase.h"

#include "emulbase/emulsession.h"

const char16_t* EmulWrapperBase::ModuleName() const { return session_.ModuleWord(); }
