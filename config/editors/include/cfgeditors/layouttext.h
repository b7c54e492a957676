// Layout texts: the readable source of the keyboard pictures we ship, which
// the build turns into keyboard definition files (kdfgen). One text holds
// one keyboard; a line holds one statement, words and "quoted" texts
// separated by blanks, "#" starts a comment outside quotes:
//
//   keyboard "<entry>" "<name>"   the directory entry and the keyboard's
//                                 name (first, once)
//   layout "<name>" <label size>  a new layout
//   row <x> <y> <height>          the next keys from x on, at y, that high
//   gap <units>                   x moves on
//   key <code> <width> "<label>"... [option]...
//                                 a key at x (x moves on by its width)
//
// A key's options: "h <height>" (a key taller than its row), "mod <bits>"
// (1 Shift, 2 Ctrl, 4 Alt, 16 a lock key), "off" (every entry disabled:
// drawn grey, not chosen), "name "<text>"" (what the code stands for),
// "alt <code> "<label>"..." (the alternate code and labels, shown while a
// lock key is on) and "altname "<text>"". Labels are one for every shift
// index, two (without and with Shift), or eight (each index in order);
// "<sh>", "<tab>", "<ret>", "<up>", "<down>", "<left>" and "<right>" are
// drawn symbols. Numbers are decimal or 0x hexadecimal; texts are UTF-8
// of Latin-1 characters, in which "\t" is a tab and a backslash takes the
// character after it as it is ("\"", "\\"). Two keys of a layout never
// share a code other than 0, nor an alternate code.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cfgeditors/keyboardmodel.h"

namespace ql::cfg {

// "<file>:<line>: <what is wrong>".
class LayoutTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a key's name statements say its codes stand for.
struct LayoutTextName {
  size_t layout = 0;
  size_t key = 0;
  std::string name;
  std::string alternateName;
};

struct LayoutText {
  std::string entryName;
  std::unique_ptr<KbKeyboard> keyboard;
  std::vector<LayoutTextName> names;
};

// The keyboard of the text; LayoutTextError names the file and line of the
// first statement it cannot take.
LayoutText ReadLayoutText(std::string_view text, std::string_view fileName);

}  // namespace ql::cfg
