// The option switches ESC [ = Pn h (on) and ESC [ = Pn l (off), and the
// options of ESC [ P1 ; P2 v.
#include <iterator>

#include "api/cellattr.h"
#include "stratus/tvistratusex.h"

namespace ql::stratus {

// The first parameter picks the table entry and the final character gives the state: h is on, any
// other final is off. A number that is not in the table changes nothing.
void TviStratusEx::SetModeSwitch(const ControlParameters& parameters) {
  struct Switch {
    int32_t option;
    void (*apply)(TviStratusEx& terminal, bool on);
  };
  // The lambdas capture nothing, so they convert to plain function pointers and the table can be
  // constexpr; the terminal reaches them as an argument.
  static constexpr Switch kSwitches[] = {
      {1,
       [](TviStratusEx& t, bool on) {
         // Set before the refresh, which picks the pass table from it: with BitMode off, or in
         // graphics mode, only the seven bit characters pass unchanged.
         t.BitMode = on;
         t.RefreshFilterPasses();
       }},
      {2, [](TviStratusEx& t, bool on) { t.AttrExtent = on ? kExtentPage : kExtentLine; }},
      {3,
       [](TviStratusEx& t, bool on) {
         const int32_t columns = on ? kMaxColumns : 80;
         // Asking for the width already in use leaves the screen as it is.
         if (columns == t.columns_) return;
         t.SetScreenWidth(columns);
         // The position's width changes with the screen's: the modes move.
         t.UpdateStatusLine(kRefreshBoth);
       }},
      {5,
       [](TviStratusEx& t, bool on) {
         t.dimSwap_ = on;
         t.UpdateStatusLine(kRefreshModes);
       }},
      {6, [](TviStratusEx& t, bool on) { t.autoLineFeed_ = on; }},
      {7, [](TviStratusEx& t, bool on) { t.Autowrap = on; }},
      {11, [](TviStratusEx& t, bool on) { t.featureBits_.bits[0] = on; }},
      {12, [](TviStratusEx& t, bool on) { t.featureBits_.bits[1] = on; }},
      {13, [](TviStratusEx& t, bool on) { t.featureBits_.bits[2] = on; }},
      {14, [](TviStratusEx& t, bool on) { t.featureBits_.bits[3] = on; }},
      {67,
       [](TviStratusEx& t, bool on) {
         t.keyLabelDisplay_ = on;
         t.UpdateStatusLine(kRefreshModes);
       }},
  };
  const int32_t option = parameters.Number(0);
  const bool on = parameters.Final() == u'h';
  for (const Switch& entry : kSwitches)
    if (entry.option == option) entry.apply(*this, on);
}

// The status line's look by P2: plain, underlined, underlined and reverse,
// reverse for any other value.
namespace {

uint32_t StatusFlagsOf(int32_t look) {
  switch (look) {
    case 0:
      return 0;
    case 2:
      return kCellUnderline;
    case 3:
      return kCellUnderline | kCellReverse;
    default:
      return kCellReverse;
  }
}

}  // namespace

// P1 picks the option and P2 is its value; an unknown P1 is ignored.
void TviStratusEx::SetOption(const ControlParameters& parameters) {
  struct Option {
    int32_t option;
    void (*apply)(TviStratusEx& terminal, int32_t value);
  };
  // Options 7 and 10 know two values only: 0 picks function key set 1 or the terminal's own
  // identity, anything else picks set 2 or the kTvi950Identity one, on which SendAnswerback
  // answers with ACK instead of a text.
  static constexpr Option kOptions[] = {
      {3,
       [](TviStratusEx& t, int32_t value) {
         t.StatusLine = true;
         // The attribute must be in place before the update that draws with it. A P2 of 2 gives
         // underline, while 1 or 7 falls to the default, reverse.
         t.statusAttribute_ = {StatusFlagsOf(value), 0, 15};
         t.UpdateStatusLine(kRefreshBoth);
       }},
      {4,
       [](TviStratusEx& t, int32_t value) {
         // Stored before the line is drawn, as is the selection of option 5.
         t.lines_.topSelection = value;
         t.DrawUpperInfoLine();
       }},
      {5,
       [](TviStratusEx& t, int32_t value) {
         t.lines_.bottomSelection = value;
         t.DrawBottomUserLine();
       }},
      {7, [](TviStratusEx& t, int32_t value) { t.SelectFunctionKeySet(value != 0 ? 2 : 1); }},
      {10, [](TviStratusEx& t, int32_t value) { t.SetCompatibilityIndex(value != 0 ? kTvi950Identity : kOwnIdentity); }},
  };
  const int32_t option = parameters.Number(0);
  for (const Option& entry : kOptions)
    if (entry.option == option) entry.apply(*this, parameters.Number(1));
}

}  // namespace ql::stratus
