// The status panel a 5250 printer session shows on its screen: the title,
// the print status, three counters, the legend of the five operator keys
// and the printer and comms message bars. Each redraw paints it whole
// through the session's screen writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "api/cellattr.h"
#include "emulbase/sessionservices.h"

namespace ql::ibm5250 {

class PrinterStatusPanel {
 public:
  static constexpr int32_t kCounterColumn = 51;
  static constexpr int32_t kCounterWidth = 9;
  static constexpr int32_t kJobPagesRow = 3;
  static constexpr int32_t kTotalPagesRow = 5;
  static constexpr int32_t kTotalJobsRow = 6;
  static constexpr int32_t kMessageRow = 12;
  static constexpr int32_t kCommsRow = 13;
  // The poll after which the panel is painted again once, for a screen
  // that was not ready for the first painting.
  static constexpr int32_t kRepaintPoll = 100;

  // Paints the panel once.
  PrinterStatusPanel(const EmSessionServices* services, std::u16string printerName, std::u16string orientationText);

  void Redraw();
  void PollTick();
  int32_t Polls() const { return polls_; }

  std::u16string status;
  std::u16string commsMessage;
  std::u16string printerName;
  std::u16string orientationText;
  std::u16string printerText;
  std::u16string printerMessage;
  std::u16string totalJobs = u"0";
  std::u16string pagesInJob = u"0";
  std::u16string totalPages = u"0";

  // The screen writer's answer; 1 when the session has none.
  int32_t WriteText(int32_t row, int32_t column, std::u16string_view text, const CellAttr& attribute);
  // The text right-aligned in a field of width cells, or width '#' when it
  // is longer.
  int32_t WriteRightAligned(int32_t row, int32_t column, int32_t width, std::u16string_view text,
                            const CellAttr& attribute);

 private:
  std::u16string Translated(const char* key, const char16_t* english) const;

  const EmSessionServices* services_;
  int32_t polls_ = 0;
};

}  // namespace ql::ibm5250
