// The structured field the receiver is reading: its length, its id and
// where its information lies in the record, up to the units received so
// far (never past the record's end).
#pragma once

#include <cstdint>
#include <span>

namespace ql::ibm3270 {

class StructuredFieldReader {
 public:
  void SetLengthHigh(uint16_t unit) { length_ = unit << 8; }
  // 0: the field runs to the record's end (the two length bytes count).
  void SetLengthLow(uint16_t unit, int32_t remaining) {
    length_ |= unit;
    if (length_ == 0) length_ = remaining + 1;
  }
  // The field's id: the information length follows (negative when the
  // length is too short for the id).
  int32_t Begin(uint8_t id) {
    id_ = id;
    infoLength_ = length_ - 3;
    Forget();
    return infoLength_;
  }
  // One unit of information at element; whether the field has it all.
  bool Add(const uint16_t* element) {
    if (!info_) info_ = element;
    ++seen_;
    return seen_ >= infoLength_;
  }
  uint8_t Id() const { return id_; }
  // The information received; the reader forgets it.
  std::span<const uint16_t> TakeInfo() {
    std::span<const uint16_t> info;
    if (info_) info = {info_, static_cast<size_t>(seen_)};
    Forget();
    return info;
  }
  void Forget() {
    info_ = nullptr;
    seen_ = 0;
  }

 private:
  int32_t length_ = 0;
  int32_t infoLength_ = 0;
  int32_t seen_ = 0;
  const uint16_t* info_ = nullptr;
  uint8_t id_ = 0;
};

}  // namespace ql::ibm3270
