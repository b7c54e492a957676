// Checks of a VT build's sequence tables: every pattern, in every form it
// matches, reaches the control function of its handler, and the sequences
// the build discards leave no trace on the screen, the cursor, the
// attribute or the host.
#pragma once

#include <span>

#include "emulbase/moduledescriptor.h"

namespace ql::vt::testing {

// Each a test failure for every form that goes wrong; the number of forms
// checked.
int ExpectEveryPatternReachesItsFunction(const EmModuleDescriptor& descriptor);
int ExpectDiscardedSequencesLeaveNoTrace(const EmModuleDescriptor& descriptor);

}  // namespace ql::vt::testing
