// Ellipses and arcs as the polygons and polylines of their outline points,
// so that the backend's polygon and line rules draw them.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/errors.h"
#include "platform/gdi.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The ellipse of a box: its centre and radii in pixel centres.
struct Oval {
  double cx, cy, rx, ry;
};

Oval OvalOf(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return {(left + right - 1) / 2.0, (top + bottom - 1) / 2.0, (right - left - 1) / 2.0, (bottom - top - 1) / 2.0};
}

// The outline's pixels from angle `from` for `sweep` radians
// (counter-clockwise on the screen), one point at least per pixel of arc.
std::vector<POINT> Outline(const Oval& oval, double from, double sweep) {
  const int steps = std::max(8, static_cast<int>(std::ceil(std::abs(sweep) * std::max(oval.rx, oval.ry) * 2)));
  std::vector<POINT> points;
  for (int i = 0; i <= steps; ++i) {
    const double angle = from + sweep * i / steps;
    const POINT point{static_cast<LONG>(std::lround(oval.cx + oval.rx * std::cos(angle))),
                      static_cast<LONG>(std::lround(oval.cy - oval.ry * std::sin(angle)))};
    if (points.empty() || point.x != points.back().x || point.y != points.back().y) points.push_back(point);
  }
  return points;
}

// The angle of the ray from the centre to the point, y upwards.
double AngleTo(const Oval& oval, int x, int y) { return std::atan2(oval.cy - y, x - oval.cx); }

}  // namespace

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  if (left == right || top == bottom) return TRUE;
  std::vector<POINT> points = Outline(OvalOf(left, top, right, bottom), 0, 2 * kPi);
  if (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
    points.pop_back();
  if (points.size() < 2) return TRUE;
  return Polygon(dc, points.data(), static_cast<int>(points.size()));
}

BOOL Arc(HDC dc, int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  if (left == right || top == bottom) return TRUE;
  const Oval oval = OvalOf(left, top, right, bottom);
  const double from = AngleTo(oval, startX, startY);
  double sweep = AngleTo(oval, endX, endY) - from;
  if (sweep <= 0) sweep += 2 * kPi;
  std::vector<POINT> points = Outline(oval, from, sweep);
  // The end point of the arc is drawn too: the line rule leaves out only a
  // point past it.
  if (points.size() == 1) points.push_back(points[0]);
  const POINT last = points.back();
  points.push_back({last.x + (last.x >= static_cast<LONG>(oval.cx) ? 1 : -1), last.y});
  return Polyline(dc, points.data(), static_cast<int>(points.size()));
}
