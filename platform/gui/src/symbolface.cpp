#include "symbolface.h"

#include <algorithm>
#include <array>

namespace ql::gui {
namespace {

constexpr char32_t kFirstBox = 0x2500;
constexpr char32_t kLastBox = 0x257F;
constexpr char32_t kFirstBlock = 0x2580;
constexpr char32_t kLastBlock = 0x259F;
constexpr char32_t kFirstScanLine = 0x23BA;
constexpr char32_t kLastScanLine = 0x23BD;
// The kernel's private line-drawing codes and the box-drawing characters
// they stand for: vertical, horizontal, the four corners, the four tees.
constexpr char32_t kFirstPrivateLine = 0xE2E9;
constexpr std::array<char32_t, 10> kPrivateLines = {0x2502, 0x2500, 0x250C, 0x2510, 0x2514,
                                                    0x2518, 0x251C, 0x2524, 0x252C, 0x2534};

// The arms of a box-drawing character, up, right, down and left: '0' none,
// '1' light, '2' heavy, '3' double. Dashed lines, arcs and diagonals are
// marked below; arcs are drawn as corners.
constexpr std::array<const char*, 128> kBoxArms = {
    "0101", "0202", "1010", "2020", "0101", "0202", "1010", "2020",  // 2500
    "0101", "0202", "1010", "2020", "0110", "0210", "0120", "0220",  // 2508
    "0011", "0012", "0021", "0022", "1100", "1200", "2100", "2200",  // 2510
    "1001", "1002", "2001", "2002", "1110", "1210", "2110", "1120",  // 2518
    "2120", "2210", "1220", "2220", "1011", "1012", "2011", "1021",  // 2520
    "2021", "2012", "1022", "2022", "0111", "0112", "0211", "0212",  // 2528
    "0121", "0122", "0221", "0222", "1101", "1102", "1201", "1202",  // 2530
    "2101", "2102", "2201", "2202", "1111", "1112", "1211", "1212",  // 2538
    "2111", "1121", "2121", "2112", "2211", "1122", "1221", "2212",  // 2540
    "1222", "2122", "2221", "2222", "0101", "0202", "1010", "2020",  // 2548
    "0303", "3030", "0310", "0130", "0330", "0013", "0031", "0033",  // 2550
    "1300", "3100", "3300", "1003", "3001", "3003", "1310", "3130",  // 2558
    "3330", "1013", "3031", "3033", "0313", "0131", "0333", "1303",  // 2560
    "3101", "3303", "1313", "3131", "3333", "0110", "0011", "1001",  // 2568
    "1100", "0000", "0000", "0000", "0001", "1000", "0100", "0010",  // 2570
    "0002", "2000", "0200", "0020", "0201", "1020", "0102", "2010",  // 2578
};

// The number of dashes of a dashed line, 0 for a solid one.
int DashesOf(char32_t code) {
  if (code >= 0x2504 && code <= 0x2507) return 3;
  if (code >= 0x2508 && code <= 0x250B) return 4;
  if (code >= 0x254C && code <= 0x254F) return 2;
  return 0;
}

enum Arm { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
enum Weight { kNone = 0, kLight = 1, kHeavy = 2, kDouble = 3 };

int Opposite(int arm) { return (arm + 2) % 4; }

// Stroke sizes of one cell: light and heavy thickness, and the distance of
// each line of a double stroke from the light stroke's place.
class BoxGeometry {
 public:
  BoxGeometry(int width, int height, const char* arms) : width_(width), height_(height) {
    light_ = std::max(1, (width + 5) / 10);
    heavy_ = 2 * light_;
    for (int arm = 0; arm < 4; ++arm) arms_[arm] = arms[arm] - '0';
  }

  void AddArms(SymbolShape& shape, int dashes) const {
    for (int arm = 0; arm < 4; ++arm) {
      if (arms_[arm] == kNone) continue;
      if (arms_[arm] == kDouble)
        AddDoubleArm(shape, arm);
      else
        AddSingleArm(shape, arm, dashes);
    }
  }

 private:
  bool Horizontal(int arm) const { return arm == kLeft || arm == kRight; }
  // Arms that point away from the origin of their axis.
  bool Positive(int arm) const { return arm == kRight || arm == kDown; }
  int AlongLength(int arm) const { return Horizontal(arm) ? width_ : height_; }
  int AcrossLength(int arm) const { return Horizontal(arm) ? height_ : width_; }
  int Thickness(int weight) const { return weight == kHeavy ? heavy_ : light_; }
  // Where a stroke of that thickness starts, centred in the length.
  static int Centre(int length, int thickness) { return (length - thickness) / 2; }
  // The two arms across an arm: the one at the low side of the across axis
  // (up for a horizontal arm, left for a vertical one) and the high one.
  int LowSide(int arm) const { return Horizontal(arm) ? kUp : kLeft; }
  int HighSide(int arm) const { return Horizontal(arm) ? kDown : kRight; }
  bool IsSingle(int weight) const { return weight == kLight || weight == kHeavy; }

  // A rectangle given along and across the arm's axis.
  wxRect Rect(int arm, int alongStart, int alongEnd, int acrossStart, int thickness) const {
    if (Horizontal(arm)) return wxRect(alongStart, acrossStart, alongEnd - alongStart, thickness);
    return wxRect(acrossStart, alongStart, thickness, alongEnd - alongStart);
  }

  // The part of the along axis the arm covers, from the edge to its start
  // (positive arms) or end (the others), in dashes when asked.
  void AddStroke(SymbolShape& shape, int arm, int inner, int acrossStart, int thickness, int dashes) const {
    const int length = AlongLength(arm);
    int from = Positive(arm) ? inner : 0;
    int to = Positive(arm) ? length : inner;
    if (dashes == 0) {
      if (to > from) shape.rects.push_back(Rect(arm, from, to, acrossStart, thickness));
      return;
    }
    // A dashed line is drawn whole by each of its two arms.
    from = 0;
    to = length;
    const int gap = std::max(1, length / (2 * dashes));
    for (int dash = 0; dash < dashes; ++dash) {
      const int start = from + (to - from) * dash / dashes;
      const int end = from + (to - from) * (dash + 1) / dashes - gap;
      if (end > start) shape.rects.push_back(Rect(arm, start, end, acrossStart, thickness));
    }
  }

  void AddSingleArm(SymbolShape& shape, int arm, int dashes) const {
    const int thickness = Thickness(arms_[arm]);
    const int length = AlongLength(arm);
    const int low = arms_[LowSide(arm)];
    const int high = arms_[HighSide(arm)];
    const int doubles = (low == kDouble) + (high == kDouble);
    const int lightStart = Centre(length, light_);
    int start = 0;
    int end = 0;
    if (arms_[Opposite(arm)] == kNone && doubles == 2) {
      // Meets the near line of a double stroke across it.
      start = lightStart + light_;
      end = lightStart;
    } else if (arms_[Opposite(arm)] == kNone && doubles == 1) {
      // Turns into a double stroke: reaches across both its lines.
      start = lightStart - light_;
      end = lightStart + light_ + light_;
    } else {
      // Covers the widest stroke across it, so that they join.
      int widest = thickness;
      for (int side : {low, high}) {
        if (IsSingle(side)) widest = std::max(widest, Thickness(side));
        if (side == kDouble) widest = std::max(widest, 3 * light_);
      }
      start = Centre(length, widest);
      end = start + widest;
    }
    AddStroke(shape, arm, Positive(arm) ? start : end, Centre(AcrossLength(arm), thickness), thickness, dashes);
  }

  // Where one line of a double arm begins (positive arms) or ends (the
  // others): `side` is the arm across it on that line's side, `other` the
  // arm across it on the far side.
  int DoubleLineInner(int arm, int side, int other) const {
    const int length = AlongLength(arm);
    const int centre = Centre(length, light_);
    const bool positive = Positive(arm);
    if (side == kNone) {
      if (IsSingle(other)) {
        const int thickness = Thickness(other);
        return positive ? Centre(length, thickness) : Centre(length, thickness) + thickness;
      }
      return positive ? centre - light_ : centre + light_ + light_;
    }
    if (IsSingle(side)) {
      const int thickness = Thickness(side);
      return positive ? Centre(length, thickness) : Centre(length, thickness) + thickness;
    }
    return positive ? centre + light_ : centre - light_ + light_;
  }

  void AddDoubleArm(SymbolShape& shape, int arm) const {
    const int low = arms_[LowSide(arm)];
    const int high = arms_[HighSide(arm)];
    const int across = Centre(AcrossLength(arm), light_);
    AddStroke(shape, arm, DoubleLineInner(arm, low, high), across - light_, light_, 0);
    AddStroke(shape, arm, DoubleLineInner(arm, high, low), across + light_, light_, 0);
  }

  int width_;
  int height_;
  int light_;
  int heavy_;
  std::array<int, 4> arms_{};
};

// k eighths of the length, rounded.
int Eighths(int length, int k) { return (length * k + 4) / 8; }

void AddBlock(SymbolShape& shape, char32_t code, int width, int height) {
  const int halfWidth = width / 2;
  const int halfHeight = height / 2;
  const wxRect upperLeft(0, 0, halfWidth, halfHeight);
  const wxRect upperRight(halfWidth, 0, width - halfWidth, halfHeight);
  const wxRect lowerLeft(0, halfHeight, halfWidth, height - halfHeight);
  const wxRect lowerRight(halfWidth, halfHeight, width - halfWidth, height - halfHeight);
  auto lower = [&](int k) {
    const int top = height - Eighths(height, k);
    shape.rects.push_back(wxRect(0, top, width, height - top));
  };
  auto left = [&](int k) { shape.rects.push_back(wxRect(0, 0, Eighths(width, k), height)); };
  switch (code) {
    case 0x2580:
      shape.rects.push_back(wxRect(0, 0, width, halfHeight));
      return;
    case 0x2584:
      shape.rects.push_back(wxRect(0, halfHeight, width, height - halfHeight));
      return;
    case 0x258C:
      shape.rects.push_back(wxRect(0, 0, halfWidth, height));
      return;
    case 0x2590:
      shape.rects.push_back(wxRect(halfWidth, 0, width - halfWidth, height));
      return;
    case 0x2591:
    case 0x2592:
    case 0x2593:
      shape.shades.push_back({wxRect(0, 0, width, height), static_cast<int>(code - 0x2590)});
      return;
    case 0x2594:
      shape.rects.push_back(wxRect(0, 0, width, Eighths(height, 1)));
      return;
    case 0x2595:
      shape.rects.push_back(wxRect(width - Eighths(width, 1), 0, Eighths(width, 1), height));
      return;
    default:
      break;
  }
  if (code >= 0x2581 && code <= 0x2588) return lower(static_cast<int>(code - 0x2580));
  if (code >= 0x2589 && code <= 0x258F) return left(static_cast<int>(0x2590 - code));
  // The quadrants U+2596 to U+259F: upper left, upper right, lower left,
  // lower right as bits 0 to 3.
  static constexpr std::array<int, 10> kQuadrants = {4, 8, 1, 1 | 4 | 8, 1 | 8, 1 | 2 | 4, 1 | 2 | 8, 2, 2 | 4, 2 | 4 | 8};
  const int quadrants = kQuadrants[code - 0x2596];
  const wxRect parts[] = {upperLeft, upperRight, lowerLeft, lowerRight};
  for (int part = 0; part < 4; ++part)
    if (quadrants & (1 << part)) shape.rects.push_back(parts[part]);
}

void AddScanLine(SymbolShape& shape, char32_t code, int width, int height) {
  const int thickness = std::max(1, (width + 5) / 10);
  // Scan lines 1, 3, 7 and 9 of nine; 5 is the box-drawing horizontal.
  static constexpr std::array<int, 4> kScan = {0, 2, 6, 8};
  const int top = Eighths(height - thickness, kScan[code - kFirstScanLine]);
  shape.rects.push_back(wxRect(0, top, width, thickness));
}

}  // namespace

bool IsDrawnSymbol(char32_t code) {
  return (code >= kFirstBox && code <= kLastBlock) || (code >= kFirstScanLine && code <= kLastScanLine) ||
         (code >= kFirstPrivateLine && code < kFirstPrivateLine + kPrivateLines.size());
}

SymbolShape ShapeOfSymbol(char32_t code, int width, int height) {
  SymbolShape shape;
  if (width <= 0 || height <= 0 || !IsDrawnSymbol(code)) return shape;
  if (code >= kFirstPrivateLine) code = kPrivateLines[code - kFirstPrivateLine];
  if (code >= kFirstScanLine && code <= kLastScanLine) {
    AddScanLine(shape, code, width, height);
  } else if (code >= kFirstBlock) {
    AddBlock(shape, code, width, height);
  } else if (code >= 0x2571 && code <= 0x2573) {
    const int thickness = std::max(1, (width + 5) / 10);
    if (code != 0x2572) shape.diagonals.push_back({wxPoint(0, height - 1), wxPoint(width - 1, 0), thickness});
    if (code != 0x2571) shape.diagonals.push_back({wxPoint(0, 0), wxPoint(width - 1, height - 1), thickness});
  } else if (code <= kLastBox) {
    BoxGeometry(width, height, kBoxArms[code - kFirstBox]).AddArms(shape, DashesOf(code));
  }
  return shape;
}

void DrawSymbol(wxDC& dc, char32_t code, const wxRect& cell, const wxColour& colour) {
  const SymbolShape shape = ShapeOfSymbol(code, cell.GetWidth(), cell.GetHeight());
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(colour));
  for (wxRect rect : shape.rects) {
    rect.Offset(cell.GetPosition());
    dc.DrawRectangle(rect);
  }
  for (const SymbolShape::Diagonal& diagonal : shape.diagonals) {
    dc.SetPen(wxPen(colour, diagonal.thickness));
    dc.DrawLine(cell.GetPosition() + diagonal.from, cell.GetPosition() + diagonal.to);
  }
  // Shades: a pattern fixed to the surface's pixels, so neighbouring cells
  // continue it.
  dc.SetPen(wxPen(colour, 1));
  for (const SymbolShape::Shade& shade : shape.shades) {
    wxRect rect = shade.rect;
    rect.Offset(cell.GetPosition());
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
      for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) {
        const bool evenX = x % 2 == 0;
        const bool evenY = y % 2 == 0;
        const bool on = shade.quarters == 1   ? evenX && evenY
                        : shade.quarters == 2 ? evenX == evenY
                                              : evenX || evenY;
        if (on) dc.DrawPoint(x, y);
      }
  }
}

}  // namespace ql::gui
