/*
 * Joins the page rows into one string for comparing, and switches personality by selecting the
 * table itself, since the host's sequence alone keeps the old one.
 */
#include "admharness.h"

#include "emulbase/emulsession.h"

namespace ql::termadm::test {

std::string AdmHarness::Screen() const {
  std::string screen;
  for (int32_t row = 0; row < TermAdm::kRows; ++row) screen += Line(row) + "\n";
  return screen;
}

AdmHarness& AdmHarness::Personality(char mode) {
  Feed(std::string("\x1b\x1b") + mode);
  Session().SelectSequenceTable(Terminal().PersonalityTable());
  return *this;
}

}  // namespace ql::termadm::test
