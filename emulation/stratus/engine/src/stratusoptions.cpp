// The option switches ESC [ = Pn h (on) and ESC [ = Pn l (off).
#include <iterator>

#include "stratus/tvistratusex.h"

namespace ql::stratus {

void TviStratusEx::SetModeSwitch(const ControlParameters& parameters) {
  struct Switch {
    int32_t option;
    void (*apply)(TviStratusEx& terminal, bool on);
  };
  static constexpr Switch kSwitches[] = {
      {1, [](TviStratusEx& t, bool on) { t.BitMode = on; }},
      {2, [](TviStratusEx& t, bool on) { t.AttrExtent = on ? kExtentPage : kExtentLine; }},
      {3,
       [](TviStratusEx& t, bool on) {
         const int32_t columns = on ? kMaxColumns : 80;
         if (columns == t.columns_) return;
         t.SetScreenWidth(columns);
         t.UpdateStatusLine(kRefreshPosition);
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

}  // namespace ql::stratus
