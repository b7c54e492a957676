// The fixed sections a converted character map ends with: how the clipboard
// renders the private-use graphics characters as Unicode and as ANSI text,
// and the two printer sections, empty.
#include <cstdio>
#include <string>

#include "qln4conv/charmapconverter.h"

namespace ql::charmapconv {
namespace {

// Lines E200 to E350, sixteen codes each: the graphics characters' clipboard
// forms, blanks where a character has no plain form.
std::string GraphicsLines() {
  const std::string blanks16 = "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20";
  std::string lines;
  for (unsigned key = 0xE200; key <= 0xE350; key += 0x10) {
    std::string codes = blanks16;
    switch (key) {
      case 0xE200:
        codes = "2B 20 20 F7 B7 2E 7C 5F 2B 7C 7C 2B 2B 2D 2B 2B";
        break;
      case 0xE210:
        codes = "2B 7C 2B 20 20 20 20 20 20 20 20 20 20 20 20 20";
        break;
      case 0xE250:
        codes = "20 2D 2D 2D 2D 2D 20 20 20 20 20 7C 20 20 20 20";
        break;
      case 0xE260:
        codes = "2D 2D 2D 2B 20 7C 7C 20 20 20 20 20 20 20 20 20";
        break;
      case 0xE280:
        codes = "20 20 20 20 20 20 20 50 61 6F 20 20 20 20 20 20";
        break;
      case 0xE350:
        codes = "20 20 20 20 20 20 20 20 20 20 20 20 20 2D 2B 20";
        break;
      default:
        break;
    }
    char keyText[8];
    std::snprintf(keyText, sizeof keyText, "%4.4X", key);
    lines += std::string(keyText) + "=" + codes + "\n";
  }
  return lines;
}

constexpr const char* kAnsiLines =
    "00A7=20\n00B6=20\n0393=20\n0395=20\n03A0=B6\n03A3=20\n03A6=20\n03A9=20\n03B1=20\n03B3=20 20\n"
    "03B7=20 20\n03C2=B5 20\n03C6=20\n03C9=20\n203C=20\n207F=20\n20AC=20\n2190=AB 7C BB 7C 2D 7C\n21AB=7C\n"
    "221A=20\n2248=7E\n2261=20\n2264=3C 3E\n2302=20\n2320=20 20\n2500=2D\n2502=7C\n250C=2B\n2510=2B\n2514=2B\n"
    "2518=2B\n251C=2B\n2524=2B\n252C=2B\n2534=2B\n253C=2B\n"
    "2550=2D 7C 2B 2B 2B 2B 2B 2B 2B 2B 2B 2B 2B 2B 2B 2B\n2560=2B 2B\n"
    "2563=2B 2B 2B 2B 2B 2B 2B 2B 2B 2B\n2580=20\n2584=20\n2588=20\n258C=20\n2590=20 20 20 20\n25B2=20\n"
    "25BA=3E\n25BC=20\n25C4=3C\n25CA=20\n263A=20 20 20\n2640=20\n2642=20\n2660=20\n2663=20\n2665=20 20\n"
    "266A=20 20\n";

std::string BuildDefaultBlock() {
  const std::string graphics = GraphicsLines();
  return "[Default Clipboard Unicode]\n" + graphics + "\n" + "[Default Clipboard ANSI]\n" + kAnsiLines + graphics +
         "\n" + "[Default Printer]\n\n" + "[Default Printer1]\n\n";
}

}  // namespace

std::string_view DefaultBlock() {
  static const std::string block = BuildDefaultBlock();
  return block;
}

}  // namespace ql::charmapconv
