// Where the printer's pages go: a print job opens on the first character,
// each form feed hands over the recorded line links, and the job closes at
// its end. The printer device implements it; tests record what arrives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "printing/linelink.h"
#include "printing/pageformat.h"

namespace ql::printing {

// What a job prints with.
struct JobLayout {
  PageFormat format;
  // Columns and lines of the host's margins, added to the format's when the
  // host's page format is applied.
  int32_t hostLeftColumns = 0;
  int32_t hostTopLines = 0;
  bool continuePages = true;
  bool suppressTruncationMarker = false;
  bool spaceLines = false;
  bool spaceChars = false;
  // The spooler puts no separator pages around the job's document.
  bool inhibitSeparatorPage = false;
  // The host's format: each page takes a point smaller font while the
  // host's line and a character more are wider than the printable area.
  bool fitHostWidth = false;
};

// The characters a line and lines a page the printable area takes with
// the job's font; a job without a printer takes the format's.
struct PageCapacity {
  int32_t characters = 0;
  int32_t lines = 0;
  // The printable width in millimetres (HORZSIZE); 0 without a printer.
  int32_t printableWidthMm = 0;
};

// A text put on a page by place: its first column (0 at the left margin)
// and the line its foot stands on (1: the first line below the top
// margin).
struct PlacedText {
  int32_t column = 0;
  int32_t line = 1;
  std::u16string text;
  bool operator==(const PlacedText&) const = default;
};

class PageOutput {
 public:
  virtual ~PageOutput() = default;
  // False when there is no printer: the job runs and prints nothing.
  virtual bool StartPrintJob(const JobLayout& layout, PageCapacity& capacity) = 0;
  // Draws every link, lpp + 1 line advances a page, and empties the list;
  // the number of pages printed.
  virtual int32_t PrintPages(LineLinks& links, int32_t cpl, int32_t lpp) = 0;
  // False when the document could not be handed to its output.
  virtual bool EndPrintJob() = 0;
  // The job was cancelled: the document is dropped at its end.
  virtual void Abort() {}
  // The printer's orientation as its device mode sets it (1 portrait, 2
  // landscape); 0 when it sets none or there is no printer.
  virtual int32_t PrinterOrientation() { return 0; }
  // The job's output could not be written (a full disk, a queue that
  // refused it): the job is to end.
  virtual bool OutputFailed() const { return false; }
  // Follows the spooler's job of the last document (called while no job
  // is open).
  virtual void PollSpoolerJob() {}
  // The printer the session's details name now is another than the open
  // job's (a job prints on one printer).
  virtual bool PrinterReplaced() { return false; }
  // One page of the open job holding the texts where they are placed
  // (the test page, the paper-position check), each cut to the printable
  // width; the number of pages printed.
  virtual int32_t PrintPlacedPage(const std::vector<PlacedText>&) { return 0; }
  // The point size of the font that fills the cells of the format's
  // characters and lines within its margins on the printer (refitted by
  // width when it comes out too wide), 1 when the margins leave no room;
  // 0 without a printer.
  virtual int32_t BestFittingPointSize(const PageFormat&) { return 0; }
};

}  // namespace ql::printing
