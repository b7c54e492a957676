// The samples of the hotspot editor: a button style released and pressed
// (dialog 138) and a colour pair (dialog 141), drawn with the strokes the
// terminal window draws its hotspots with; and the names of the styles.
#include <algorithm>
#include <array>
#include <iterator>

#include "cfgeditors/hotspotconfig.h"
#include "cfgrunner/texts.h"
#include "guihotspots/hotspotstrokes.h"
#include "text/utf16.h"

namespace ql::cfg {
namespace {

// The samples' text: Arial (through fontconfig: Liberation Sans), 18
// high, bold.
constexpr char16_t kSampleFace[] = u"Arial";
constexpr LONG kSampleHeight = 18;
// What the text keeps clear of the sample's edges.
constexpr LONG kSampleMargin = 3;
constexpr COLORREF kLightGreyFrame = 0xC0C0C0;
constexpr int32_t kBlackFrame = -1;

enum class Stroke { kLight, kDark, kCorners, kRaised, kBlackFrame, kLightGreyFrame, kInset };

// How one state of a style looks: the area filled with the button face
// or the background, the text drawn on the face or the background, the
// strokes over it in order.
struct Look {
  bool faceFill = false;
  bool textOnFace = false;
  std::array<Stroke, 5> strokes{};
  size_t count = 0;
};
constexpr Look Plain() { return {}; }
template <typename... S>
constexpr Look Strokes(S... strokes) {
  return Look{false, false, {strokes...}, sizeof...(strokes)};
}
constexpr Look kOnFace{true, true, {}, 0};
constexpr Look kPressedFrame = Strokes(Stroke::kBlackFrame);

struct StyleLook {
  int32_t style;
  Look released;
  Look pressed;
};
using S = Stroke;
constexpr StyleLook kLooks[] = {
    {0, Plain(), kPressedFrame},
    {1, Strokes(S::kLight, S::kCorners), kPressedFrame},
    {2, Strokes(S::kDark, S::kCorners), kPressedFrame},
    {3, Strokes(S::kRaised), kPressedFrame},
    {4, Strokes(S::kBlackFrame), kPressedFrame},
    {5, Strokes(S::kBlackFrame, S::kInset, S::kRaised), kPressedFrame},
    {6, Strokes(S::kBlackFrame, S::kInset, S::kRaised, S::kInset, S::kRaised), kPressedFrame},
    {7, Strokes(S::kRaised, S::kInset, S::kRaised), kPressedFrame},
    {8, kOnFace, kOnFace},
    // Stored values the list cannot give: 259 pressed has a light grey
    // frame, 263 looks as 8 does.
    {259, Look{false, true, {}, 0}, Strokes(S::kLightGreyFrame)},
    {263, kOnFace, kOnFace},
};
// Any other style.
constexpr StyleLook kOtherLook{-1, Look{false, true, {}, 0}, kPressedFrame};

const StyleLook& LookOf(int32_t style) {
  const auto* found = std::find_if(std::begin(kLooks), std::end(kLooks),
                                   [style](const StyleLook& look) { return look.style == style; });
  return found == std::end(kLooks) ? kOtherLook : *found;
}

struct StrokeRow {
  Stroke stroke;
  void (*draw)(HDC dc, RECT& rect);
};
constexpr StrokeRow kStrokes[] = {
    {S::kLight, [](HDC dc, RECT& rect) { DrawBevelLight(dc, rect); }},
    {S::kDark, [](HDC dc, RECT& rect) { DrawBevelDark(dc, rect); }},
    {S::kCorners, [](HDC dc, RECT& rect) { DrawBevelCorners(dc, rect); }},
    {S::kRaised, [](HDC dc, RECT& rect) { DrawBevelRaised(dc, rect); }},
    {S::kBlackFrame, [](HDC dc, RECT& rect) { DrawFrameRect(dc, rect, kBlackFrame); }},
    {S::kLightGreyFrame, [](HDC dc, RECT& rect) { DrawFrameRect(dc, rect, kLightGreyFrame); }},
    {S::kInset, [](HDC, RECT& rect) { rect = RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}; }},
};

void Fill(HDC dc, const RECT& area, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// One line of text centred in the rectangle, in the samples' font.
void SampleText(HDC dc, RECT rect, const std::u16string& text, COLORREF foreground, COLORREF background) {
  LOGFONTW font{};
  font.lfHeight = kSampleHeight;
  font.lfWeight = FW_BOLD;
  std::copy(std::begin(kSampleFace), std::end(kSampleFace), font.lfFaceName);
  HFONT handle = CreateFontIndirectW(&font);
  const HGDIOBJ previous = SelectObject(dc, handle);
  SetTextColor(dc, foreground);
  SetBkColor(dc, background);
  SetBkMode(dc, OPAQUE);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previous);
  DeleteObject(handle);
}

}  // namespace

const std::vector<std::u16string>& HotspotStyleNames() {
  static const std::vector<std::u16string> names = [] {
    constexpr std::u16string_view kEnglish[] = {
        u"Style0 - Background highlight",
        u"Style1 - Background highlight and left/top edges",
        u"Style2 - Background highlight and right/bottom edges",
        u"Style3 - Background highlight and a raised look",
        u"Style4 - Background highlight and a border",
        u"Style5 - Background highlight, the border and a raised look",
        u"Style6 - Background highlight, the border and a higher raised look",
        u"Style7 - Background highlight and a higher raised look",
        u"Style8 - Invisible",
    };
    std::vector<std::u16string> built;
    for (size_t style = 0; style < std::size(kEnglish); ++style)
      built.push_back(Translate(u"hotspoteditdlg_cpp_" + ToString(static_cast<int64_t>(21 + style)), kEnglish[style]));
    built.emplace_back();
    return built;
  }();
  return names;
}

void DrawHotspotStyleSample(HDC dc, const RECT& area, int32_t style, bool pressed, COLORREF foreground,
                            COLORREF background) {
  const StyleLook& styleLook = LookOf(style);
  const Look& look = pressed ? styleLook.pressed : styleLook.released;
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  Fill(dc, area, look.faceFill ? face : background);
  const RECT text{area.left, area.top + kSampleMargin, area.right, area.bottom - kSampleMargin};
  SampleText(dc, text, Translate(u"hotspoteditdlg_cpp_396", pressed ? u"Down" : u"Up"), foreground,
             look.textOnFace ? face : background);
  RECT frame = area;
  for (size_t i = 0; i < look.count; ++i)
    for (const StrokeRow& row : kStrokes)
      if (row.stroke == look.strokes[i]) row.draw(dc, frame);
}

void DrawHotspotColourSample(HDC dc, const RECT& area, COLORREF foreground, COLORREF background) {
  Fill(dc, area, background);
  const RECT text{area.left + kSampleMargin, area.top + kSampleMargin, area.right - kSampleMargin,
                  area.bottom - kSampleMargin};
  SampleText(dc, text, u"Text", foreground, background);
}

}  // namespace ql::cfg
