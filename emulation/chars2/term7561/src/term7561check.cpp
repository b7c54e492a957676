// What tests and fuzz targets hold the form to: the list in screen order,
// every cell in the field that covers it, and the fields the display keeps.
#include <string>

#include "term7561/term7561.h"

namespace ql::term7561 {

std::string Term7561::FormProblem() const {
  if (!started_) return {};
  int32_t listed = 0;
  int32_t previousStart = -1;
  for (const FormField* field = fields_.First(); field != fields_.Base(); field = field->next) {
    if (field->next->previous != field) return "a field whose successor does not link back";
    if (Start(*field) <= previousStart) return "the list out of screen order at " + std::to_string(Start(*field));
    previousStart = Start(*field);
    if (++listed > kCells) return "the list does not end";
  }
  if (listed != fields_.Count()) return "the field count differs from the list";
  for (int32_t at = 0; at < kCells; ++at) {
    const FormField* field = Covering(at);
    if (!field || (field != fields_.Base() && !field->Listed())) return "cell " + std::to_string(at) + " in no field";
    if (Start(*field) > at || End(*field) < at) return "cell " + std::to_string(at) + " in a field that does not cover it";
  }
  return {};
}

std::vector<DisplayFieldImage> Term7561::ExpectedDisplayFields() const {
  std::vector<DisplayFieldImage> expected;
  for (const FormField* field = fields_.First(); field != fields_.Base(); field = field->next)
    expected.push_back({field->row, field->column, DisplayFieldAttribute(*field), DisplayVisualAttribute(*field)});
  return expected;
}

}  // namespace ql::term7561
