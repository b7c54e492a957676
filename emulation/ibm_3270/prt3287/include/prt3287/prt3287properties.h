// The 3287 printer's property set "Prt3287Properties": every setting of a
// printer session under the names the session configuration keeps them
// by, in the one profile group "prt3287".
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/propertyset.h"

namespace ql::ibm3270 {

// The property values with their defaults, named as the configuration
// names them.
struct Prt3287PropertyValues {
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
  int32_t LandscapePlatenWidth = 132;
  bool SuppressTruncationMarker = false;
  bool InhibitSeparatorPage = true;
  bool AllCaps = false;
  bool SpaceChars = false;
  bool SpaceLines = false;
  bool ContinueLines = false;
  bool ContinuePages = true;
  // 0 ignore, 1 apply, 2 apply and save the host's SCS page format.
  int32_t HostFormatting = 1;
  // Minutes of host silence after which a started job is flushed; 0 never.
  int32_t TimeOut = 0;
  int32_t PositionRow = 0;
  int32_t PositionColumn = 0;
  std::u16string PositionMessage;
  bool ScsMode = false;
  bool AutofeedAlways = false;
  bool DBCSEnabled = false;
  int32_t DBCSCodePage = 37;
  int32_t DBCSPrimaryCodePage = 37;
  int32_t DBCSAltCodePage = 950;
  bool DBCSInputModeFollowsScreen = true;
  bool DumpTables = false;
  bool InsertModePersist = true;
  bool DoDebug = false;
  std::u16string fLogFileName = u"c:\\term3270.log";
};

class TPrt3287Properties : public TPropertySet {
 public:
  static constexpr const char16_t* kSection = u"prt3287";

  TPrt3287Properties(void* owner, TPropertyEventSink* eventSink);

  Prt3287PropertyValues& Values() { return values_; }
  const Prt3287PropertyValues& Values() const { return values_; }
  void SetDefaults(int32_t group) override;

  static std::span<const TPropertyDef> PropertyTable();

 protected:
  Prt3287PropertyValues values_;
};

}  // namespace ql::ibm3270
