// The page set-up a printer prints with: margins in twips (1440 to the
// inch), the point size, the characters a line and the lines a page.
#pragma once

#include <cstdint>

namespace ql::printing {

struct PageFormat {
  int32_t topMargin = 1414;
  int32_t bottomMargin = 1414;
  int32_t leftMargin = 1414;
  int32_t rightMargin = 1414;
  int32_t pointSize = 6;
  int32_t charactersPerLine = 80;
  int32_t linesPerPage = 66;
  bool operator==(const PageFormat&) const = default;
};

}  // namespace ql::printing
