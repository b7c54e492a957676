// The printer's settings: loading and saving the property set, the two
// page formats kept in step with their properties, and the values the
// printer's own code reads.
#include <string_view>

#include "emulbase/emulsession.h"
#include "prt3287/em3287.h"

namespace ql::ibm3270 {

namespace {

// Moves settings between three holders: the property set values_, the two page formats, and the
// working copies in printer_ and the engine. GroupAfterSet pushes properties outward to both
// others, while GroupBeforeGet brings back the page formats alone. A change made directly in
// printer_ therefore never reaches the properties through this code.
constexpr int32_t kMinimumPointSize = 2;
constexpr int32_t kMaximumPointSize = 150;
constexpr int32_t kFallbackPointSize = 12;

// A null file name becomes an empty view, because building a string_view from a null pointer is
// undefined.
std::u16string_view FileOf(const char16_t* file) { return file ? std::u16string_view(file) : std::u16string_view(); }

}  // namespace

// The receiver is selected last because it depends on the ScsMode value that the load may have
// changed. SelectReceiver is used rather than SetDataMode, which would also mark the printer bound
// and could close a job.
void Em3287::AfterLoad(const char16_t* configFile, uint64_t) {
  SetDefaults(0, 0, 0);
  LoadNotify(FileOf(configFile), -1);
  SelectReceiver(values_.ScsMode);
}

void Em3287::Save(const char16_t* configFile) { SaveNotify(FileOf(configFile), -1); }

void Em3287::GroupBeforeGet() {
  Prt3287PropertyValues& v = values_;
  // The portrait format goes into the portrait properties whichever
  // orientation prints now.
  const bool landscape = orientation_ == 2;
  const printing::PageFormat& c = landscape ? alternateFormat_ : currentFormat_;
  v.TopMargin = c.topMargin;
  v.BottomMargin = c.bottomMargin;
  v.LeftMargin = c.leftMargin;
  v.RightMargin = c.rightMargin;
  v.PointSize = c.pointSize;
  v.CharactersPerLine = c.charactersPerLine;
  v.LinesPerPage = c.linesPerPage;
  const printing::PageFormat& a = landscape ? currentFormat_ : alternateFormat_;
  v.LandscapeTopMargin = a.topMargin;
  v.LandscapeBottomMargin = a.bottomMargin;
  v.LandscapeLeftMargin = a.leftMargin;
  v.LandscapeRightMargin = a.rightMargin;
  v.LandscapeFontSize = a.pointSize;
  v.LandscapeCPL = a.charactersPerLine;
  v.LandscapeLPP = a.linesPerPage;
}

void Em3287::GroupAfterSet() {
  const Prt3287PropertyValues& v = values_;
  // Sizes outside 2 to 150 are replaced by 12, not moved to the nearer limit: 150 stays 150, but
  // 151 and 1 both become 12.
  const auto pointSize = [](int32_t size) {
    return size < kMinimumPointSize || size > kMaximumPointSize ? kFallbackPointSize : size;
  };
  currentFormat_ = {v.TopMargin,           v.BottomMargin,      v.LeftMargin, v.RightMargin,
                    pointSize(v.PointSize), v.CharactersPerLine, v.LinesPerPage};
  alternateFormat_ = {v.LandscapeTopMargin,           v.LandscapeBottomMargin, v.LandscapeLeftMargin,
                      v.LandscapeRightMargin,         pointSize(v.LandscapeFontSize), v.LandscapeCPL,
                      v.LandscapeLPP};
  // currentFormat_ now holds the portrait values, so the orientation must say so. If it stayed 2,
  // the next GroupBeforeGet would write the portrait values into the landscape properties.
  orientation_ = 1;
  ApplyProperties();
}

void Em3287::ApplyProperties() {
  const Prt3287PropertyValues& v = values_;
  Prt3287Settings& p = printer_;
  p.timeOut = v.TimeOut;
  p.scsMode = v.ScsMode;
  p.doDebug = v.DoDebug;
  p.suppressTruncationMarker = v.SuppressTruncationMarker;
  p.inhibitSeparatorPage = v.InhibitSeparatorPage;
  p.spaceChars = v.SpaceChars;
  p.spaceLines = v.SpaceLines;
  p.hostFormatting = v.HostFormatting;
  p.continueLines = v.ContinueLines;
  p.allCaps = v.AllCaps;
  p.continuePages = v.ContinuePages;
  p.platenWidth = v.PlatenWidth;
  EngineSettings& engine = Settings();
  engine.primaryCodePage = v.DBCSPrimaryCodePage;
  // DoDebug drives two switches, the printer's own doDebug and the engine's data stream trace.
  engine.dataStreamTrace = v.DoDebug;
  engine.doubleByteEnabled = v.DBCSEnabled;
  engine.inputModeFollowsScreen = v.DBCSInputModeFollowsScreen;
  engine.insertModePersist = v.InsertModePersist;
}

}  // namespace ql::ibm3270
