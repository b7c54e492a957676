/*
 * Finds a window's drawing area on the X screen, then polls a block of its pixels from a second
 * thread until they are no longer all one colour. ChildAreaOf answers in root-window pixels
 * because ShowsGlyph reads from the root window. Start runs ShowsGlyph in a loop, and Seen passes
 * on the time that loop recorded. Both threads use the one connection in display_, so ChildAreaOf
 * belongs before Start or after Stop.
 */
#include "xcellwatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace ql::bench {
namespace {

Display* Connection(void* display) { return static_cast<Display*>(display); }

// The resolution of the watch, within the time one read takes.
constexpr std::chrono::microseconds kReadPause{100};

}  // namespace

std::optional<ScreenBlock> XCellWatch::ChildAreaOf(const std::string& title) {
  Display* display = Connection(display_);
  if (!display) return std::nullopt;
  const Window root = DefaultRootWindow(display);
  Window rootReturn = 0;
  Window parent = 0;
  Window* tops = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &rootReturn, &parent, &tops, &count)) return std::nullopt;
  std::optional<ScreenBlock> area;
  for (unsigned i = 0; i < count && !area; ++i) {
    char* name = nullptr;
    // The whole title must match, case included; a window without a name is passed over.
    const bool named = XFetchName(display, tops[i], &name) && name && title == name;
    if (name) XFree(name);
    XWindowAttributes top{};
    if (!named || !XGetWindowAttributes(display, tops[i], &top) || top.map_state != IsViewable) continue;
    // The largest child, or the window itself when it has none.
    Window chosen = tops[i];
    int largest = 0;
    Window* children = nullptr;
    unsigned childCount = 0;
    if (XQueryTree(display, tops[i], &rootReturn, &parent, &children, &childCount)) {
      for (unsigned j = 0; j < childCount; ++j) {
        XWindowAttributes child{};
        // Compares areas: children of 800x20 (16000) and 800x600 (480000) give the second. On a
        // tie the earlier child stays.
        if (XGetWindowAttributes(display, children[j], &child) && child.width * child.height > largest) {
          largest = child.width * child.height;
          chosen = children[j];
        }
      }
      if (children) XFree(children);
    }
    XWindowAttributes shown{};
    int x = 0;
    int y = 0;
    Window ignored = 0;
    // A child's own x and y are relative to its parent, so its corner (0, 0) is translated to the
    // root.
    if (XGetWindowAttributes(display, chosen, &shown) &&
        XTranslateCoordinates(display, chosen, root, 0, 0, &x, &y, &ignored))
      area = ScreenBlock{x, y, shown.width, shown.height};
  }
  if (tops) XFree(tops);
  return area;
}

XCellWatch::XCellWatch() : display_(XOpenDisplay(nullptr)) {}

XCellWatch::~XCellWatch() {
  // The thread must be joined before the connection it reads through is closed.
  Stop();
  if (display_) XCloseDisplay(Connection(display_));
}

bool XCellWatch::ShowsGlyph(const ScreenBlock& block) {
  Display* display = Connection(display_);
  if (!display || block.width <= 0 || block.height <= 0) return false;
  XImage* image = XGetImage(display, DefaultRootWindow(display), block.x, block.y, static_cast<unsigned>(block.width),
                            static_cast<unsigned>(block.height), AllPlanes, ZPixmap);
  if (!image) return false;
  const unsigned long first = XGetPixel(image, 0, 0);
  bool mixed = false;
  for (int y = 0; y < block.height && !mixed; ++y)
    for (int x = 0; x < block.width && !mixed; ++x) mixed = XGetPixel(image, x, y) != first;
  XDestroyImage(image);
  return mixed;
}

void XCellWatch::Start(const ScreenBlock& block) {
  // Assigning to a std::thread that is still joinable ends the process, so an earlier watch is
  // joined first.
  Stop();
  stopping_ = false;
  seen_ = false;
  thread_ = std::thread([this, block] {
    while (!stopping_) {
      if (ShowsGlyph(block)) {
        // The time is stored before the flag, so a reader that finds seen_ true also finds seenAt_
        // complete.
        seenAt_ = Clock::now();
        seen_ = true;
        return;
      }
      // A pause between reads, so that the server serves the terminals'
      // drawing too.
      std::this_thread::sleep_for(kReadPause);
    }
  });
}

std::optional<XCellWatch::Clock::time_point> XCellWatch::Seen() const {
  if (!seen_) return std::nullopt;
  return seenAt_;
}

void XCellWatch::Stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

}  // namespace ql::bench
