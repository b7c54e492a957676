// The settings of a session's terminal window: refresh and bell, scrolling,
// the history's colours, the disconnect screen, fonts and screen size,
// hotspot buttons and the two status monitors. Kept with the session
// configuration (or the host's registry profile); the window reads them.
#pragma once

#include <cstdint>
#include <string>

#include "framework/fontspec.h"
#include "framework/propertyset.h"

namespace ql {

class TGuiWindowProperties : public TPropertySet {
 public:
  // Storage groups (sections), by index.
  enum : int32_t {
    kGroupDisplay = 0,
    kGroupSession = 1,
    kGroupBattery = 2,
    kGroupSignal = 3,
  };
  // The custom colour-index properties.
  static constexpr int32_t kIdHistoryTextColr = 111;
  static constexpr int32_t kIdHistoryBackColr = 112;

  TGuiWindowProperties(void* owner, TPropertyEventSink* eventSink);

  // Every value back to its default, whatever the group.
  void SetDefaults(int32_t group) override;
  // The history colours (ids 111 and 112) as decimal numbers, read back into
  // one byte; TE_FAIL for any other id.
  int32_t WriteCustomValue(int32_t id, std::u16string& out) const override;
  int32_t ReadCustomValue(int32_t id, ql::TextReader& in) override;

  int32_t DisplayBusyRefresh;
  int32_t KeypressUpdatePeriod;
  bool DrawUnderlineChars;
  bool CursorOnlyOnFocus;
  // 0 none, 1 to 6 the desktop's sounds, 7 BellSoundFile.
  int32_t BellEnabled;
  std::u16string BellSoundFile;
  bool LockStatusLine;
  // Lines per jump, 10000 unlimited, 10001 a page.
  int32_t ScrollMode;
  int32_t VScrollMode;
  int32_t HScrollMode;
  int32_t FollowCursor;
  // Palette indexes of the history's text and background.
  uint8_t HistoryTextColr;
  uint8_t HistoryBackColr;
  int32_t DisconScreenMode;
  std::u16string DisconScreenText;
  std::u16string DisconScreenImageFile;
  COLORREF DisconScreeenBgColour;
  COLORREF DisconScreeenFgColour;
  bool AutoScale;
  bool SmoothScaling;
  bool DynamicDisplaySize;
  std::u16string BaseFontFile;
  TFontSpec BaseFont{u""};
  TFontSpec DBCSFont{u""};
  std::u16string FontName;
  std::u16string FontStyles;
  int32_t FontWeight;
  int32_t VisibleRows;
  int32_t VisibleCols;
  int32_t CharHeight;
  int32_t CharWidth;
  bool JapaneseFontMapping;
  bool LHotSpot;
  bool RHotSpot;
  bool BattMonitorVisible;
  int32_t BattInterval;
  bool BattMonitorDrag;
  std::u16string BattMonitorX;
  std::u16string BattMonitorY;
  bool SignalMonitorVisible;
  int32_t SignalInterval;
  bool SignalMonitorDrag;
  std::u16string SignalMonitorX;
  std::u16string SignalMonitorY;
};

}  // namespace ql
