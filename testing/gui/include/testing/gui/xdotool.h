// Input through the real X server: xdotool started with an explicit argv,
// while the test's wx events keep being served (xdotool may wait for the
// test's own windows).
#pragma once

#include <string>
#include <vector>

namespace ql::testing {

class XDoTool {
 public:
  // Runs xdotool with the arguments; true when it ends with status 0
  // within a minute.
  static bool Run(const std::vector<std::string>& arguments);
  // Runs another program the same way (setxkbmap, import).
  static bool RunProgram(const std::string& program, const std::vector<std::string>& arguments);
  // Its standard output, or nothing when it fails.
  static bool Output(const std::vector<std::string>& arguments, std::string& output);

  // Key presses by keysym names or X keycodes ("ctrl+a", "Return", "38").
  static bool Key(const std::string& keys) { return Run({"key", keys}); }
  static bool KeyDown(const std::string& key) { return Run({"keydown", key}); }
  static bool KeyUp(const std::string& key) { return Run({"keyup", key}); }
  static bool Type(const std::string& text) { return Run({"type", "--delay", "20", text}); }
  // Moves the pointer into a window at (x, y) of it, then clicks a button
  // (1 left, 2 middle, 3 right, 4 and 5 the wheel).
  static bool MouseMove(unsigned long window, int x, int y);
  static bool Click(int button) { return Run({"click", std::to_string(button)}); }
  // Gives the keyboard focus to the X window.
  static bool Focus(unsigned long window);
  // The first window whose name matches, waiting until one exists.
  static bool SearchSync(const std::string& name, unsigned long& window);
};

}  // namespace ql::testing
