// The window layout file "layout.ini" from arbitrary bytes: the format
// check and the load agree, a refused file changes no field, and what a
// load accepted comes back the same after a save and a second load.
#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>

#include "desktop/globalcfg.h"
#include "fuzzfail.h"
#include "scratchfile.h"

namespace ql::fuzz {
namespace {

// Each input is judged twice, once as a memory stream by the format check and once as a scratch
// file by the load, and both verdicts must match. A refusal is then compared with a
// default-constructed configuration, while an accepted load goes through a save and a second load
// into a fresh object. Both comparisons go through one field-by-field equality, which leaves out
// the path because a run reassigns it.
bool SameFields(const desktop::TGlobalCfg& a, const desktop::TGlobalCfg& b) {
  // Must come first: the loop indexes both lists by the first one's size. Pane order counts too,
  // so the same panes in another order are unequal.
  if (a.panes.size() != b.panes.size()) return false;
  for (size_t i = 0; i < a.panes.size(); ++i) {
    const desktop::TPaneLayout& p = a.panes[i];
    const desktop::TPaneLayout& q = b.panes[i];
    if (p.name != q.name || p.hidden != q.hidden || p.dockDirection != q.dockDirection || p.dockRow != q.dockRow ||
        p.dockPos != q.dockPos || p.floating != q.floating || !(p.floatingRect == q.floatingRect))
      return false;
  }
  return a.windowRect == b.windowRect && a.tabsVisible == b.tabsVisible &&
         a.sessionBarVisible == b.sessionBarVisible && a.sessionBarDockPos == b.sessionBarDockPos &&
         a.sessionBarHeight == b.sessionBarHeight && a.sessionBarWidth == b.sessionBarWidth &&
         a.statusBarVisible == b.statusBarVisible && a.fullScreen == b.fullScreen && a.maximized == b.maximized &&
         a.copyToFilePath == b.copyToFilePath && a.captureFile == b.captureFile &&
         a.findMatchCase == b.findMatchCase && a.findWholeWords == b.findWholeWords &&
         a.findExcludeHistory == b.findExcludeHistory && a.findDirection == b.findDirection &&
         a.findRegion == b.findRegion && a.findText == b.findText;
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  // Static, so one pair of scratch files serves all inputs in the process; the input file is
  // rewritten on each run.
  static const ScratchFile input("layout.ini");
  static const ScratchFile saved("saved.ini");
  input.Write(data, size);
  wxMemoryInputStream stream(data, size);
  const bool valid = desktop::TGlobalCfg::ValidConfigFormat(stream);

  desktop::TGlobalCfg first;
  const bool loaded = first.Load(input.Path());
  if (loaded != valid) Fail("the load and the format check disagree");
  if (!loaded) {
    // Catches a load that stores some values before it meets the bad part.
    if (!SameFields(first, desktop::TGlobalCfg())) Fail("a refused file changed a field");
    return 0;
  }
  // Redirects the save, so the second load reads what was written and not the fuzz input.
  first.path = saved.Path();
  first.Save();
  desktop::TGlobalCfg second;
  if (!second.Load(saved.Path())) Fail("a saved file is refused");
  if (!SameFields(first, second)) Fail("saving and loading again changed the settings");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
