/*
 * Holds the process-wide opener that OpenLine fetches anew whenever it opens a port.
 */
#include "serialline.h"

namespace ql::serial {

namespace {

LineOpener g_opener = &OpenTermiosLine;

}  // namespace

LineOpener CurrentLineOpener() { return g_opener; }

void SetLineOpener(LineOpener opener) { g_opener = opener ? opener : &OpenTermiosLine; }

}  // namespace ql::serial
