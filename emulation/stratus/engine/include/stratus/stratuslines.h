// The lines the Stratus terminal shows around the host screen: the four
// line buffers the host loads (user lines A, B and C and the label staging
// buffer), the function-key label line, and the mode text of the status
// line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "api/cellattr.h"

namespace ql::stratus {

inline constexpr int32_t kLineCells = 133;
// The separator of the key labels and of the status line's modes.
inline constexpr char16_t kVerticalLine = 0x2502;

// The value's last `digits` decimal digits from `at` on, leading zeros
// kept.
inline void PutDecimal(char16_t* at, int32_t value, int32_t digits) {
  for (char16_t* end = at + digits; end != at; value /= 10) *--end = static_cast<char16_t>(u'0' + value % 10);
}
inline void AppendDecimal(std::u16string& text, int32_t value, int32_t digits) {
  text.append(static_cast<size_t>(digits), u'0');
  PutDecimal(text.data() + text.size() - digits, value, digits);
}

// The status line's position: " PRC=", the page digit, the row and the
// column (three digits on a wide screen).
struct PositionText {
  static constexpr int32_t kNarrow = 10;
  static constexpr int32_t kWide = 11;
  std::array<char16_t, kWide> text{};
  int32_t length = kNarrow;
};

// What the upper information line and the bottom user line show.
enum : int32_t {
  kSelectBlank = 0,
  kSelectLineA = 1,
  kSelectLineB = 2,
  kSelectLineC = 3,
};
// The buffers: the user lines by selection less one, then the staging
// buffer of a label load.
enum : int32_t { kBufferA = 0, kBufferB = 1, kBufferC = 2, kBufferLabel = 3 };

// A cleared line is reverse spaces.
inline constexpr CellAttr kLineAttribute{kCellReverse, 0, 15};

struct LineBuffer {
  std::array<char16_t, kLineCells> characters{};
  std::array<CellAttr, kLineCells> attributes{};

  LineBuffer() { Clear(); }
  void Clear() {
    characters.fill(u' ');
    attributes.fill(kLineAttribute);
  }
  std::u16string_view Text(int32_t count) const { return {characters.data(), static_cast<size_t>(count)}; }
};

struct UserLineBuffers {
  std::array<LineBuffer, 4> buffers;
  // The buffer a load fills and its next column (0 to 132).
  int32_t target = kBufferB;
  int32_t fill = 0;
  // The column ESC Z 0 sends up to, set in load mode 2.
  int32_t userLineColumn = 0;
  // The label a label load sets.
  int32_t label = 0;
  int32_t topSelection = kSelectBlank;
  int32_t bottomSelection = kSelectBlank;

  LineBuffer& Target() { return buffers[static_cast<size_t>(target)]; }
  const LineBuffer& Buffer(int32_t buffer) const { return buffers[static_cast<size_t>(buffer)]; }
};

// The function-key labels: a vertical line every five positions, label n
// (0 to 13) at positions 5n + 1 to 5n + 4.
class KeyLabelLine {
 public:
  static constexpr int32_t kWidth = 132;
  static constexpr int32_t kLabels = 14;
  static constexpr int32_t kLabelWidth = 4;

  KeyLabelLine() { Clear(); }
  void Clear();
  // The label's first characters replaced by the text (at most 4); other
  // numbers change nothing.
  void SetLabel(int32_t label, std::u16string_view text);
  std::u16string_view Text() const { return {text_.data(), text_.size()}; }

 private:
  std::array<char16_t, kWidth> text_{};
};

// The status line's 70 characters of modes, a vertical line every five.
struct ModeIndicators {
  static constexpr int32_t kWidth = 70;
  std::array<char16_t, kWidth> text{};
  std::u16string_view Text() const { return {text.data(), text.size()}; }
};

}  // namespace ql::stratus
