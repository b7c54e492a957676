// The printer font: a logical font resolved through fontconfig to an
// installed family ("Courier New" to Liberation Mono where that is what
// the system's aliases say), set on a cairo context in device units, and
// its metrics in the form GetTextMetricsW reports them.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/gdi.h"
#include "platform/win32types.h"

namespace ql::print {

class PrinterFont {
 public:
  // The default font: the monospace family, 10 points.
  PrinterFont();
  explicit PrinterFont(const LOGFONTW& font);

  // Sets the face and size on a context that draws in device units.
  void Apply(cairo_t* context) const;
  // The metrics on such a context.
  TEXTMETRICW Metrics(cairo_t* context) const;
  const std::string& Family() const { return family_; }

 private:
  std::string family_;
  // The em size in device units.
  double size_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  // A positive logical height asks for this cell height (ascent plus
  // descent); 0 when the em size was asked for.
  double cellHeight_ = 0;
  // A logical height of 0 with a width asks for characters this wide
  // (the average width, an 'x'); 0 when not asked.
  double width_ = 0;
};

// The family fontconfig chooses for the face (an empty face: monospace).
std::string ResolveFamily(const std::u16string& face, bool bold, bool italic);

}  // namespace ql::print
