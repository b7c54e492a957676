// The redraw of the current partition's viewport worked out one cell at a
// time, for comparison with the display's own: each row's field composed
// at its start, then each cell in turn with its field's or its own display
// attribute and its display character, no run taken whole and no rows
// joined. The reference goes to the screen through the display's own cell
// writer, as the redraw does, so that a difference on the screen is one of
// the cells the two worked out.
#pragma once

#include <string>

#include "term3270/em3270.h"
#include "testing/emulationharness.h"

namespace ql::ibm3270::test {

// Draws the reference over what the display left on the harness's screen
// and answers the rows where the two differ, each with both texts and the
// first cell that differs; empty when they agree.
std::string DifferencesFromReferenceRedraw(Em3270& display, const ql::testing::EmulationHarness& harness);

}  // namespace ql::ibm3270::test
