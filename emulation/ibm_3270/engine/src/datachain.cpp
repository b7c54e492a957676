#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// The units an open chain gathers at most; a record beyond them is lost.
constexpr size_t kMaxChainUnits = size_t{1} << 20;

// A record that starts with a Write Structured Field whose first field is a
// Data Chain field: the field's flag byte and where the field ends.
struct LeadingChainField {
  uint8_t flags;
  size_t end;
};

std::optional<LeadingChainField> LeadingDataChain(std::span<const uint16_t> record) {
  if (record.size() < 6) return std::nullopt;
  if (record[0] != kCmdWriteStructuredField && record[0] != kCmdWriteStructuredFieldShort) return std::nullopt;
  if (record[3] != (kSfDataChain >> 8) || record[4] != (kSfDataChain & 0xFF)) return std::nullopt;
  const size_t length = static_cast<size_t>(record[1]) << 8 | record[2];
  // The length counts from the length bytes; 0 runs to the record's end.
  const size_t end = length == 0 ? record.size() : std::min(record.size(), 1 + length);
  if (end < 6) return std::nullopt;
  return LeadingChainField{static_cast<uint8_t>(record[5]), end};
}

}  // namespace

bool Engine::ChainAllowsCommand(uint8_t command) {
  switch (command) {
    case kCmdEraseWrite:
    case kCmdEraseWriteShort:
    case kCmdEraseWriteAlternate:
    case kCmdEraseWriteAlternateShort: chainEraseSeen_ = true; return true;
    case kCmdWriteStructuredField:
    case kCmdWriteStructuredFieldShort: chainSfSeen_ = true; return true;
    default: return false;
  }
}

bool Engine::DataChain(uint8_t flags) {
  switch (flags & kChainPosition) {
    case kChainFirst:
      if (chainActive_) {
        AbandonDataChain();
        return false;
      }
      chainActive_ = true;
      return true;
    case kChainMiddle: return chainActive_;
    case kChainLast:
      if (!chainActive_) return false;
      FlushDataChain();
      return true;
    default:
      if (chainActive_) {
        AbandonDataChain();
        return false;
      }
      return true;
  }
}

// While a chain is open, records are gathered: one that leads with a Data
// Chain field is read for that field (the rest of it is gathered, to be
// replayed from its next structured field), any other is gathered whole.
// True when the record was replayed and the chain closed.
bool Engine::ProcessChainedRecord(std::span<const uint16_t> record) {
  const auto chainField = LeadingDataChain(record);
  if (!chainField) {
    GatherChained(kStateCommand, record);
    return false;
  }
  const auto rest = record.subspan(chainField->end);
  switch (chainField->flags & kChainPosition) {
    case kChainMiddle:
    case kChainLast:
      if (!rest.empty()) GatherChained(kStateSfLengthHigh, rest);
      if ((chainField->flags & kChainPosition) == kChainMiddle) return false;
      FlushDataChain();
      return true;
    default: AbandonDataChain(); return false;
  }
}

void Engine::GatherChained(int32_t startState, std::span<const uint16_t> units) {
  if (chainUnits_ + units.size() > kMaxChainUnits) {
    Trace("\n\n[ Data Chain full: record ignored ]\n");
    return;
  }
  chain_.push_back({startState, {units.begin(), units.end()}});
  chainUnits_ += units.size();
}

void Engine::FlushDataChain() {
  std::vector<ChainedRecord> records = std::move(chain_);
  chain_.clear();
  chainUnits_ = 0;
  const uint32_t generation = chainGeneration_;
  const int32_t resumeState = state_;
  bool complete = true;
  for (const ChainedRecord& record : records) {
    state_ = record.startState;
    for (size_t i = 0; i < record.units.size() && complete; ++i) {
      firstElement_ = false;
      complete = Receive3270(&record.units[i], static_cast<int32_t>(record.units.size() - i));
      // A change of screen size during the replay ended the chain.
      if (chainGeneration_ != generation) return;
    }
    if (!complete) break;
  }
  if (!complete) {
    Trace("\n\n[ Data Chaining Data Ignored; DC output abandoned ]\n");
    state_ = resumeState;
    AbandonDataChain();
    return;
  }
  if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
  if (current_) PlaceCursor(current_->cursor);
  state_ = resumeState;
  MarkOperatorLineChanged();
  screenChanged_ = true;
  Trace("\n\n[ DC Data Packet Finished ]\n");
  AbandonDataChain();
}

void Engine::AbandonDataChain() {
  chain_.clear();
  chain_.shrink_to_fit();
  chainUnits_ = 0;
  if (chainActive_) ++chainGeneration_;
  chainActive_ = false;
  chainEraseSeen_ = false;
  chainSfSeen_ = false;
}

}  // namespace ql::ibm3270
