// The block the 3270 engine builds for the host: 16-bit units, each holding
// one byte of the data stream, in a buffer of fixed capacity. Unit 0 is the
// AID (0x88 for structured-field replies). Appending past the capacity is
// refused, so a reply ends with the last unit that fitted. Units taken from
// non-display fields are marked concealed, so that traces never show them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace ql::ibm3270 {

class OutboundBuffer {
 public:
  static constexpr size_t kCapacity = 12288;

  OutboundBuffer() { units_.reserve(kCapacity); }

  size_t Size() const { return units_.size(); }
  size_t Room() const { return kCapacity - units_.size(); }
  std::span<const uint16_t> Units() const { return units_; }
  // False when the unit does not fit.
  bool Append(uint16_t unit, bool concealed = false) {
    if (units_.size() >= kCapacity) return false;
    units_.push_back(unit & 0xFF);
    concealed_.push_back(concealed);
    return true;
  }
  bool Concealed(size_t index) const { return index < concealed_.size() && concealed_[index]; }
  // All of them or none.
  bool Append(std::initializer_list<uint16_t> units) { return Append(std::span(units.begin(), units.size())); }
  bool Append(std::span<const uint16_t> units) {
    if (units.size() > Room()) return false;
    for (const uint16_t unit : units) units_.push_back(unit & 0xFF);
    concealed_.resize(units_.size(), false);
    return true;
  }
  void Set(size_t index, uint16_t unit) {
    if (index < units_.size()) units_[index] = unit & 0xFF;
  }
  // Empties the buffer and starts it with unit 0 (and room for units 1-2
  // when reserve is set).
  void Start(uint16_t first, size_t reserve = 0) {
    units_.clear();
    units_.push_back(first & 0xFF);
    units_.resize(1 + reserve, 0);
    concealed_.assign(units_.size(), false);
  }
  void Clear() {
    units_.clear();
    concealed_.clear();
  }

 private:
  std::vector<uint16_t> units_;
  std::vector<bool> concealed_;
};

}  // namespace ql::ibm3270
