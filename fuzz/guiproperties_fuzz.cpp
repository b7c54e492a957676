// The custom values of the GUI's property sets read from arbitrary text:
// the session's colour overrides and the window's colour indexes, and the
// integer lists of the display grid. None fails, and a value read from any
// text writes a form that reads back to the same form.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "fuzzfail.h"
#include "fuzzunits.h"
#include "guisession/guisessionproperties.h"
#include "guisession/guiwindowproperties.h"
#include "guioverlays/displaygridproperties.h"
#include "guioverlays/gridspacingarray.h"
#include "guisession/valueconverters.h"

namespace ql::fuzz {

namespace {

// Reads the text as the custom value of the id, writes it, reads and
// writes that once more.
template <typename Set>
void CheckCustom(Set& set, int32_t id, const std::u16string& text, const char* what) {
  ql::TextReader in(text);
  if (set.ReadCustomValue(id, in) != TE_OK) Fail(what);
  std::u16string first;
  set.WriteCustomValue(id, first);
  ql::TextReader reread(first);
  set.ReadCustomValue(id, reread);
  std::u16string second;
  set.WriteCustomValue(id, second);
  if (second != first) Fail(what);
}

void CheckIntList(const std::u16string& text) {
  std::vector<int32_t> list;
  ql::TextReader in(text);
  TextToIntList(in, list);
  std::u16string first;
  IntListToText(list, first);
  std::vector<int32_t> again;
  ql::TextReader reread(first);
  TextToIntList(reread, again);
  if (again != list) Fail("integer list");
}

// The cell list read from the text holds at most its limit and writes a
// form that reads back to the same list; the grid's four custom ids take
// it, any other id does not.
void CheckSpacingArray(const std::u16string& text) {
  TGridSpacingArray cells;
  ql::TextReader in(text);
  cells.ReadText(in);
  if (cells.Indices().size() > TGridSpacingArray::kMaxRead) Fail("cell list length");
  std::u16string first;
  cells.WriteText(first);
  TGridSpacingArray again;
  ql::TextReader reread(first);
  again.ReadText(reread);
  if (!(again == cells)) Fail("cell list");
  TDisplayGridProperties grid(nullptr, nullptr);
  for (int32_t id = TDisplayGridProperties::kIdMajorCustomVSpacing; id <= TDisplayGridProperties::kIdMinorCustomHSpacing;
       ++id)
    CheckCustom(grid, id, text, "grid cell list");
  ql::TextReader other(text);
  if (grid.ReadCustomValue(207, other) != TE_FAIL) Fail("grid other ids");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = PairedUnitsOf(data, size);
  TGuiSessionProperties session(nullptr, nullptr);
  for (int32_t id = TGuiSessionProperties::kIdColour3DFace; id <= TGuiSessionProperties::kIdColour3DDark; ++id)
    CheckCustom(session, id, text, "colour override");
  TGuiWindowProperties window(nullptr, nullptr);
  CheckCustom(window, TGuiWindowProperties::kIdHistoryTextColr, text, "history text colour");
  CheckCustom(window, TGuiWindowProperties::kIdHistoryBackColr, text, "history background colour");
  // Ids that are not custom read nothing.
  ql::TextReader other(text);
  if (session.ReadCustomValue(131, other) != TE_FAIL || window.ReadCustomValue(110, other) != TE_FAIL)
    Fail("other ids");
  CheckIntList(text);
  CheckSpacingArray(text);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
