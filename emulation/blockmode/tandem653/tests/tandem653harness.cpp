/*
 * Opens the module on the display kernel with the window and framing a test asks for, and turns
 * the screen into plain text, Screen() being built row by row from Shown().
 */
#include "tandem653harness.h"

#include <algorithm>

#include "teststore.h"

namespace ql::tandem::test {

Tandem653Harness::Tandem653Harness(TandemSetting setting)
    : EmulationHarness(Descriptor(), [&](ql::testing::DisplayKernel& kernel) {
        if (setting.window) kernel.windowAttribute = kWindowAttribute;
      }) {
  // The session has already opened with telnet framing, so a line setting must switch both the
  // terminal's property and the store's own flag.
  if (!setting.telnet) {
    Terminal().Telnet = false;
    Store().SetTelnet(false);
  }
}

std::string Tandem653Harness::Disagreement() const { return block::test::Disagreement(*this, Store()); }

std::string Tandem653Harness::Shown(int32_t row) const {
  std::string text = Line(row);
  std::replace(text.begin(), text.end(), '\0', ' ');
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Tandem653Harness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Shown(row) + "\n";
  return screen;
}

ql::testing::EmulationScript::HarnessMaker HarnessFor(TandemSetting setting) {
  return [setting] { return std::make_unique<Tandem653Harness>(setting); };
}

}  // namespace ql::tandem::test
