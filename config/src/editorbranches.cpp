// The branches of a run that the configuration editors carry out, put into
// the runner's table when the module is loaded: the runner, below the
// editors, cannot name them.
#include "cfgeditors/colourmapconfig.h"
#include "cfgeditors/elementdialogs.h"
#include "cfgeditors/hotspotconfig.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/entrypoints.h"

namespace ql::cfg {
namespace {

[[maybe_unused]] const bool installed = [] {
  CurrentConfigBranches().hotspots = &RunHotspotConfig;
  CurrentConfigBranches().keyMap = &RunKeyMapConfig;
  CurrentConfigBranches().colourMap = &RunColourMapConfig;
  InstallElementDialogs();
  return true;
}();

}  // namespace
}  // namespace ql::cfg
