/*
 * Plays the driver's side of a serial line from memory: a TestLine holds no data itself and turns
 * calls into reads and changes of g_state. A test fills that state before the module runs and
 * inspects it afterwards. Incoming bytes and error flags are used up as they are read, while the
 * queue size and the modem bits stay until the test changes them. Because the state is shared, a
 * reset also affects a line that is still open.
 */
#include "fakeline.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "porttable.h"
#include "text/format.h"

namespace ql::serial::test {

namespace {

FakeLineState g_state;

class TestLine final : public SerialLine {
 public:
  Configured Configure(const DCB& settings, bool ignoreCarrier, std::vector<std::string>& /*notes*/) override {
    g_state.configured = settings;
    g_state.ignoreCarrier = ignoreCarrier;
    return g_state.configureResult;
  }
  int64_t Read(uint8_t* buffer, uint32_t size) override {
    // With nothing waiting this gives 0, not an error; a short buffer leaves the rest for the next
    // read.
    const size_t taken = std::min<size_t>(size, g_state.incoming.size());
    std::memcpy(buffer, g_state.incoming.data(), taken);
    g_state.incoming.erase(0, taken);
    return static_cast<int64_t>(taken);
  }
  int64_t Write(const uint8_t* bytes, uint32_t size) override {
    const uint32_t taken = std::min(size, g_state.writeRoom);
    g_state.written.append(reinterpret_cast<const char*>(bytes), taken);
    return taken;
  }
  bool Status(LineStatus& status) override {
    // Errors are reported once: the exchange clears them, so the next status shows 0.
    status.errors = std::exchange(g_state.errors, 0);
    status.inQueue = static_cast<uint32_t>(g_state.incoming.size());
    status.outQueue = g_state.outQueue;
    return true;
  }
  ModemStatusResult ModemStatus(uint32_t& bits) override {
    bits = g_state.modemLines ? g_state.modemStatus : 0;
    return g_state.modemLines ? ModemStatusResult::kOk : ModemStatusResult::kNoModemLines;
  }
  bool SetBreak(bool on) override {
    // A refused break, on or off, leaves no entry in the actions.
    if (g_state.breakFails) return false;
    g_state.actions.push_back(ql::FormatA("break %s @%u", on ? "on" : "off", ModuleClock().Ticks()));
    return true;
  }
  bool SetModemLine(ModemLine line, bool on) override {
    g_state.actions.push_back(std::string(line == ModemLine::kDtr ? "DTR" : "RTS") + (on ? " on" : " off"));
    return true;
  }
  bool TransmitChar(uint8_t character) override {
    g_state.actions.push_back(ql::FormatA("send %d", character));
    return true;
  }
  bool ResumeOutput() override {
    g_state.actions.push_back("resume output");
    return true;
  }
  void KeepModemLinesOnClose() override { g_state.actions.push_back("keep modem lines"); }
  bool Flush() override {
    g_state.actions.push_back("flush");
    return true;
  }
  bool Close() override {
    g_state.actions.push_back("close");
    ++g_state.closed;
    return true;
  }
  // No descriptor stands behind this line, so there is nothing to wait on.
  int Descriptor() const override { return -1; }
};

}  // namespace

FakeLineState& FakeLine() { return g_state; }

// Assigning in place keeps references from FakeLine() valid.
void ResetFakeLine() { g_state = FakeLineState{}; }

LineOpenResult OpenFakeLine(const std::string& /*path*/) {
  ++g_state.opened;
  return {std::make_unique<TestLine>()};
}

}  // namespace ql::serial::test
