// The 5250 print engine's property set "Prt5250Properties": the page
// formats of the two orientations, the text and layout options and the
// trace file, in the one dialog group "Options".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "framework/propertyset.h"

namespace ql::ibm5250 {

struct Prt5250PropertyValues {
  int32_t PointSize = 6;
  int32_t CharactersPerLine = 80;
  int32_t LinesPerPage = 66;
  int32_t LeftMargin = 1414;
  int32_t RightMargin = 1414;
  int32_t TopMargin = 1414;
  int32_t BottomMargin = 1414;
  int32_t LandscapeFontSize = 6;
  int32_t LandscapeCPL = 80;
  int32_t LandscapeLPP = 66;
  int32_t LandscapeLeftMargin = 1414;
  int32_t LandscapeRightMargin = 1414;
  int32_t LandscapeTopMargin = 1414;
  int32_t LandscapeBottomMargin = 1414;
  int32_t PlatenWidth = 132;
  int32_t PlatenWidthLandscape = 132;
  bool SuppressTruncationMarker = false;
  bool InhibitSeparatorPage = true;
  bool AllCaps = false;
  bool SpaceChars = false;
  bool SpaceLines = false;
  bool ContinueLines = false;
  bool ContinuePages = true;
  // 0 ignore the host's page format, 1 apply it for the job, 2 apply it
  // and keep it.
  int32_t HostFormatting = 1;
  int32_t TimeOut = 0;
  std::u16string PrinterLogFile;
  bool ScsMode = false;
  bool AutofeedAlways = false;
};

class TPrt5250Properties : public TPropertySet {
 public:
  static constexpr const char16_t* kModuleName = u"prt5250";

  TPrt5250Properties(void* owner, TPropertyEventSink* eventSink);

  Prt5250PropertyValues& Values() { return values_; }
  const Prt5250PropertyValues& Values() const { return values_; }
  void SetDefaults(int32_t group) override;

  static std::span<const TPropertyDef> PropertyTable();

 protected:
  Prt5250PropertyValues values_;
};

// The user's measurement system for the dialogs: 0 metric, 1 U.S.; none
// when the system has no setting.
std::optional<int32_t> MeasurementSystem();

}  // namespace ql::ibm5250
