// Every call and type of the platform layer.
#pragma once

#include "platform/critsec.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/runtimedir.h"
#include "platform/shellexecute.h"
#include "platform/shellfolders.h"
#include "platform/sync.h"
#include "platform/ticks.h"
#include "platform/win32types.h"
