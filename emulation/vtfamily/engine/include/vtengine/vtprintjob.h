// A print of screen rows sent a row at a time: the rows are read at once,
// each followed by CR LF, and then handed out one line a turn, so that a
// long print never holds up the host data.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ql::vt {

class PrintJob {
 public:
  // Whether lines are being handed out.
  bool Running() const { return next_ >= 0; }

  // Room for `rows` lines of `columns` blanks, each followed by CR LF, for
  // the caller to read the rows into; false (nothing held) when there is
  // no memory for them. Not while running.
  bool Prepare(int32_t rows, int32_t columns);
  // Where row `row` of the prepared lines is read into: `columns`
  // characters.
  char16_t* Row(int32_t row) { return lines_.data() + static_cast<size_t>(row) * lineLength_; }
  // Starts handing out the prepared lines.
  void Start() { next_ = 0; }

  // The line to send now, with its CR LF.
  std::u16string_view Line() const {
    return {lines_.data() + static_cast<size_t>(next_) * lineLength_, static_cast<size_t>(lineLength_)};
  }
  // On to the next line; after the last the job ends, its lines freed, and
  // the answer is false.
  bool Advance();
  // Ends the job, the lines not yet sent dropped.
  void Cancel();

 private:
  std::vector<char16_t> lines_;
  int32_t next_ = -1;
  int32_t rows_ = 0;
  int32_t lineLength_ = 0;
};

}  // namespace ql::vt
