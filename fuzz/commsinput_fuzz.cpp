// The scanner that takes a host's embedded commands out of its data, on
// arbitrary host bytes. The first byte gives the trigger's length (1 to
// 4), the trigger follows; then the size of the comms module's reads and of
// the reader's buffer; the rest is the host's data. Once everything is read
// and the trigger is switched off, every byte must have gone out as data,
// in its order, or as part of a command.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzfail.h"
#include "session/commsinputreader.h"

namespace ql::fuzz {

namespace {

class FuzzComms : public CommsInputSource {
 public:
  FuzzComms(const uint8_t* data, size_t size, size_t piece) : data_(data), size_(size), piece_(piece) {}
  bool PacketMode() override { return false; }
  uint32_t ReadComms(uint8_t* buffer, uint32_t size, int32_t&) override {
    const size_t count = std::min({piece_, static_cast<size_t>(size), size_ - at_});
    std::copy_n(data_ + at_, count, buffer);
    at_ += count;
    return static_cast<uint32_t>(count);
  }
  void RunHostCommand(HostCommandKind kind, const std::string& text) override {
    if (text.size() > CommsInputReader::kMaxCommandBytes) Fail("a command longer than the bound");
    commandBytes += trigger + (kind == HostCommandKind::kStoredMacro ? 1 : 3 + text.size());
  }
  bool Drained() const { return at_ == size_; }

  size_t trigger = 0;
  size_t commandBytes = 0;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t piece_;
  size_t at_ = 0;
};

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t triggerLength = data[0] % 4 + 1;
  if (size < 3 + triggerLength) return 0;
  const std::string trigger(reinterpret_cast<const char*>(data + 1), triggerLength);
  const size_t piece = data[1 + triggerLength] % 64 + 1;
  const uint32_t bufferSize = data[2 + triggerLength] % 200 + 1;
  const uint8_t* host = data + 3 + triggerLength;
  const size_t hostSize = size - 3 - triggerLength;

  FuzzComms comms(host, hostSize, piece);
  comms.trigger = trigger.size();
  CommsInputReader reader(comms);
  reader.SetTrigger(trigger);
  // A stored text of each number, the empty one included.
  for (uint32_t number = 0; number < CommsInputReader::kStoredTexts; ++number)
    reader.SetStoredText(number, std::string(number, 'm'));

  std::string out;
  std::vector<uint8_t> buffer(bufferSize);
  bool triggerOn = true;
  // Every read gives out or takes in at least one byte until the data is
  // used up; the bound only guards against a reader that would not.
  for (size_t round = 0; round < 4 * hostSize + 64; ++round) {
    reader.ExecuteCommand();
    int32_t status = 0;
    const uint32_t count = reader.Read(buffer.data(), bufferSize, status);
    if (count > bufferSize) Fail("a read beyond the buffer");
    out.append(buffer.begin(), buffer.begin() + count);
    if (count == 0 && comms.Drained()) {
      if (!triggerOn) break;
      // A match left incomplete at the end goes out as data.
      reader.SetTrigger("");
      triggerOn = false;
    }
  }
  reader.ExecuteCommand();
  if (!comms.Drained()) Fail("the reader stopped reading");
  if (out.size() + comms.commandBytes != hostSize) Fail("bytes lost or made up");
  size_t at = 0;
  for (const char byte : out) {
    while (at < hostSize && host[at] != static_cast<uint8_t>(byte)) ++at;
    if (at == hostSize) Fail("data out of order");
    ++at;
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
