// The hotspot editor, the branch of a run on a description of module type
// "Hotspots": one set of hotspot definitions (a section of a "*.hsp"
// file) edited in dialog 136, the set saved under another name in 137,
// one definition in 138 with its match string in 139, and a pair of
// colours in 141. The editor writes the file itself, through the kernel's
// own hotspot reader and writer; the result document only names the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guihotspots/hotspots.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

class TConfigRunner;

inline constexpr WORD kHotspotsDialogId = 136;
inline constexpr WORD kHotspotSetNameDialogId = 137;
inline constexpr WORD kHotspotDialogId = 138;
inline constexpr WORD kMatchStringDialogId = 139;
inline constexpr WORD kHotspotColoursDialogId = 141;

// The controls of the five dialogs.
namespace hotspotsdlg {
// 136: the set.
inline constexpr int kList = 1150;
inline constexpr int kEdit = 1162;
inline constexpr int kNew = 1163;
inline constexpr int kDelete = 1164;
inline constexpr int kCopy = 1165;
inline constexpr int kEnable = 1151;
inline constexpr int kColours = 1155;
inline constexpr int kSets = 1157;
inline constexpr int kSave = 1166;
inline constexpr int kSaveAs = 1161;
inline constexpr int kFileName = 1159;
inline constexpr int kBrowse = 1160;
inline constexpr int kFileGroup = 1318;
inline constexpr int kListGroup = 1319;
inline constexpr int kDescriptionHeading = 1320;
inline constexpr int kSetLabel = 1321;
inline constexpr int kFileLabel = 1322;
// 137: the name of the set saved.
inline constexpr int kSetName = 1167;
// 138: one definition.
inline constexpr int kGeneralGroup = 1323;
inline constexpr int kDescriptionLabel = 1324;
inline constexpr int kDescription = 1168;
inline constexpr int kSendStringLabel = 1325;
inline constexpr int kSendString = 1185;
inline constexpr int kAssist = 1347;
inline constexpr int kStyleLabel = 1326;
inline constexpr int kStyle = 1170;
inline constexpr int kStyleSample = 1171;
inline constexpr int kPositionLabel = 1327;
inline constexpr int kPermanent = 1172;
inline constexpr int kRelative = 1173;
inline constexpr int kAreaLabel = 1328;
inline constexpr int kLeftLabel = 1329;
inline constexpr int kLeft = 1174;
inline constexpr int kTopLabel = 1330;
inline constexpr int kTop = 1175;
inline constexpr int kRightLabel = 1331;
inline constexpr int kRight = 1176;
inline constexpr int kBottomLabel = 1332;
inline constexpr int kBottom = 1177;
inline constexpr int kMatchString = 1178;
inline constexpr int kOverride = 1106;
inline constexpr int kSetColour = 1033;
// 139: the match string.
inline constexpr int kMatchGroup = 1284;
inline constexpr int kStringLabel = 1285;
inline constexpr int kString = 1180;
inline constexpr int kPreLabel = 1286;
inline constexpr int kPreChars = 1181;
inline constexpr int kPostLabel = 1287;
inline constexpr int kPostChars = 1182;
inline constexpr int kPrePostMode = 1336;
inline constexpr int kCaseSensitive = 1183;
inline constexpr int kWildcards = 1187;
inline constexpr int kAutoExecute = 1184;
// 141: a pair of colours.
inline constexpr int kColoursGroup = 1288;
inline constexpr int kUseEmulationFg = 1190;
inline constexpr int kForegroundHeading = 1289;
inline constexpr int kForegroundLabels[] = {1290, 1291, 1292};
inline constexpr int kForegroundBars[] = {1191, 1192, 1193};
inline constexpr int kUseEmulationBg = 1105;
inline constexpr int kBackgroundHeading = 1293;
inline constexpr int kBackgroundLabels[] = {1294, 1295, 1296};
inline constexpr int kBackgroundBars[] = {1194, 1195, 1196};
inline constexpr int kSampleHeading = 1297;
inline constexpr int kColourSample = 1197;
}  // namespace hotspotsdlg

// One run of the editor: the runner built from the description (its
// hotspot settings, key lists and link), the set being edited, the full
// path of its file, and the definition dialogs 138 and 139 edit.
struct HotspotConfigState {
  explicit HotspotConfigState(TConfigRunner* runner) : runner(runner) {}
  TConfigRunner* runner;
  HotSpots hotspots;
  std::u16string filePath;
  HotSpot working{0};
};

// Dialog 141's choice: a colour pair, each with whether the emulation's
// own colour is used instead.
struct HotspotColourChoice {
  HotspotConfigState* owner = nullptr;
  bool useEmulationFg = false;
  bool useEmulationBg = false;
  int32_t fg = 0;
  int32_t bg = 0;
};

std::span<const DialogTable> HotspotDialogTables();

// The names of the button styles 0 to 8 and an empty tenth, translated
// when dialog 138 first opens in the process and kept.
const std::vector<std::u16string>& HotspotStyleNames();

// The style sample of dialog 138 in the area: the style released or
// pressed in the colours given (already resolved: no -1).
void DrawHotspotStyleSample(HDC dc, const RECT& area, int32_t style, bool pressed, COLORREF foreground,
                            COLORREF background);
// The colour sample of dialog 141: "Text" in the pair.
void DrawHotspotColourSample(HDC dc, const RECT& area, COLORREF foreground, COLORREF background);

// Dialog 141 over the owner on the choice; its result.
INT_PTR RunHotspotColours(HWND owner, HotspotColourChoice& choice);
// Dialog 138 over the owner on the state's working definition; its result.
INT_PTR RunHotspotDefinition(HWND owner, HotspotConfigState& state);

// The editor on the description: 0 with the OK document in the output,
// 160 when it does not fit (nothing copied; the file is written already
// when the set was saved), or dialog 136's result when it is not OK.
int32_t RunHotspotConfig(std::u16string_view description, HWND parent, char16_t* output, uint64_t outputSize);

}  // namespace ql::cfg
