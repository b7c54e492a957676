/*
 * Gives the tests short ways to start the terminal, write its settings and read back what it and
 * the kernel hold. The constructor applies the defaults, and later settings go through the
 * session's property sets. FormMismatch sets the module's field list against the fields the
 * kernel's display keeps, so a test can confirm after a feed that both agree. The other helpers
 * turn fields, texts and kernel messages into plain values to compare.
 */
#include "term7561harness.h"

#include "emulbase/emulsession.h"
#include "framework/propertydef.h"

namespace ql::term7561::test {

Term7561Harness::Term7561Harness()
    : EmulationHarness(Descriptor(), [](ql::testing::DisplayKernel& kernel) { kernel.displayKeepsFields = true; }) {
  // A session loads its configuration after the start, which applies the
  // settings; here the defaults.
  Terminal().ApplySettings();
}

std::vector<DisplayFieldImage> Term7561Harness::DisplayFields() {
  std::vector<DisplayFieldImage> fields;
  for (const DisplayField& field : Kernel().Display().Fields().Fields())
    fields.push_back({field.row, field.col, field.fldAttr, field.visAttr});
  return fields;
}

std::string Term7561Harness::FormMismatch() {
  if (std::string problem = Terminal().FormProblem(); !problem.empty()) return problem;
  const std::vector<DisplayFieldImage> shown = DisplayFields();
  const std::vector<DisplayFieldImage> expected = Terminal().ExpectedDisplayFields();
  // The counts must match before the loop, which indexes both lists with the same i.
  if (shown.size() != expected.size())
    return "the display holds " + std::to_string(shown.size()) + " fields, the module " +
           std::to_string(expected.size());
  for (size_t i = 0; i < shown.size(); ++i)
    if (!(shown[i] == expected[i]))
      return "display field " + std::to_string(i) + " at " + std::to_string(shown[i].row) + "," +
             std::to_string(shown[i].column) + " differs from the module's at " + std::to_string(expected[i].row) +
             "," + std::to_string(expected[i].column);
  return {};
}

std::string Term7561Harness::FieldStarts() const {
  std::string starts;
  const FieldList& fields = Terminal().Fields();
  for (const FormField* field = fields.First(); field != fields.Base(); field = field->next) {
    if (!starts.empty()) starts += ' ';
    starts += std::to_string(field->row) + "," + std::to_string(field->column);
  }
  return starts;
}

int32_t Term7561Harness::SetFlag(const char16_t* name, bool value) {
  return Session().PropertySets().SetValue(name, kPropBoolean, &value);
}

int32_t Term7561Harness::SetInteger(const char16_t* name, int32_t value) {
  return Session().PropertySets().SetValue(name, kPropInteger, &value);
}

int32_t Term7561Harness::SetText(const char16_t* name, const std::u16string& value) {
  return Session().PropertySets().SetValue(name, kPropWideText, value.c_str());
}

// The size goes in as bytes, 64 characters making 128, and the result is cut at the first NUL. A
// failed read returns a text of its own, so it does not pass for an empty setting.
std::u16string Term7561Harness::Text(const char16_t* name) {
  std::u16string value(64, u'\0');
  uint64_t size = value.size() * sizeof(char16_t);
  if (Session().PropertySets().GetValue(name, kPropWideText, value.data(), &size) != 0) return u"(unreadable)";
  return std::u16string(value.c_str());
}

std::vector<std::pair<WPARAM, LPARAM>> Term7561Harness::MessagesWith(uint32_t id) const {
  std::vector<std::pair<WPARAM, LPARAM>> found;
  const auto& messages = const_cast<Term7561Harness*>(this)->Kernel().messages;
  const auto& records = const_cast<Term7561Harness*>(this)->Kernel().messageRecords;
  // The two lists run in parallel: record i belongs to message i.
  for (size_t i = 0; i < messages.size(); ++i)
    if (messages[i].first == id) found.emplace_back(messages[i].second, records[i]);
  return found;
}

// Positions count from zero and travel as one character each, 0x20 higher: At(7, 30) gives VT,
// 0x27, HT, 0x3E. The leading std::string makes each + append instead of moving a pointer.
std::string At(int32_t row, int32_t column) {
  return std::string("\x0b") + static_cast<char>(0x20 + row) + "\x09" + static_cast<char>(0x20 + column);
}

}  // namespace ql::term7561::test
