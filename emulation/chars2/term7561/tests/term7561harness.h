// An ICL 7561 session for tests: the module opened on the display kernel
// (testing/emulationharness.h), whose display keeps its fields as a
// session's does, with the terminal's form at hand.
#pragma once

#include <cstdint>
#include <string>

#include "term7561/term7561ex.h"
#include "term7561/term7561module.h"
#include "testing/emulationharness.h"

namespace ql::term7561::test {

using ql::testing::Attribute;

class Term7561Harness : public ql::testing::EmulationHarness {
 public:
  // Started and loaded with the default settings.
  Term7561Harness();

  Term7561Ex& Terminal() const { return static_cast<Term7561Ex&>(Emulation()); }
  // The fields the display holds, in order.
  std::vector<DisplayFieldImage> DisplayFields();
  // What is wrong with the form, or where the display's fields differ
  // from the module's list; empty when both are sound and agree.
  std::string FormMismatch();
  // The starts of the module's fields after the base field, "row,column"
  // each, blank-separated.
  std::string FieldStarts() const;
  // A setting written as the configuration dialogs write it.
  int32_t SetFlag(const char16_t* name, bool value);
  int32_t SetInteger(const char16_t* name, int32_t value);
  int32_t SetText(const char16_t* name, const std::u16string& value);
  std::u16string Text(const char16_t* name);
  // The kernel messages with the id, their records as the records they
  // point at.
  std::vector<std::pair<WPARAM, LPARAM>> MessagesWith(uint32_t id) const;
};

// VT and HT with the row and column characters of a position.
std::string At(int32_t row, int32_t column);

}  // namespace ql::term7561::test
