#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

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

bool Engine::DataChain(uint8_t flags) {
  switch (flags & kChainPosition) {
    case kChainFirst:
      if (dataChain_.Active()) {
        AbandonDataChain();
        return false;
      }
      dataChain_.Open();
      return true;
    case kChainMiddle: return dataChain_.Active();
    case kChainLast:
      if (!dataChain_.Active()) return false;
      FlushDataChain();
      return true;
    default:
      if (dataChain_.Active()) {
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
  if (!dataChain_.Gather(startState, units)) Trace("\n\n[ Data Chain full: record ignored ]\n");
}

void Engine::FlushDataChain() {
  const std::vector<ChainedRecord> records = dataChain_.TakeRecords();
  const uint32_t generation = dataChain_.Generation();
  const int32_t resumeState = state_;
  bool complete = true;
  for (const ChainedRecord& record : records) {
    state_ = record.startState;
    for (size_t i = 0; i < record.units.size() && complete; ++i) {
      firstElement_ = false;
      complete = Receive3270(&record.units[i], static_cast<int32_t>(record.units.size() - i));
      // A change of screen size during the replay ended the chain.
      if (dataChain_.Generation() != generation) return;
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

void Engine::AbandonDataChain() { dataChain_.Abandon(); }

}  // namespace ql::ibm3270
