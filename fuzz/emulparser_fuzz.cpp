// The emulation base's host-data parser on arbitrary bytes, with the tiny
// emulation's tables and no kernel behind it. The first byte chooses the
// sequence mode (low three bits, modulo 6), UTF-8 input (bit 3) and the
// second table (bit 4); the second byte the size of the pieces the rest is
// fed in. Every piece is taken whole, and every control function sees at
// most 20 parameters lying inside a collected sequence of at most 299
// characters.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "emulbase/emulmodule.h"
#include "emulbase/emulsession.h"
#include "fuzzfail.h"
#include "tiny/tinyemulation.h"

namespace ql::fuzz {

namespace {

void CheckParameters(EmulSession& session, uint16_t /*handler*/) {
  const size_t length = session.CollectedSequence().size();
  if (length > SequenceCollector::kSequenceCapacity - 1) Fail("a collected sequence beyond 299 characters");
  const ControlParameters& parameters = session.CollectedParameters();
  if (parameters.records.size() > SequenceCollector::kMaxParameters) Fail("a parameter count outside 0 to 20");
  if (parameters.count < 0 || static_cast<size_t>(parameters.count) > parameters.records.size())
    Fail("more numbers than parameters");
  if (parameters.intermediateCount < 0 || parameters.intermediateCount > ControlParameters::kMaxIntermediates)
    Fail("an intermediate count outside 0 to 2");
  for (const SequenceParam& parameter : parameters.records) {
    if (parameter.start < 0 || parameter.length < 0 || static_cast<size_t>(parameter.start + parameter.length) > length)
      Fail("a parameter outside the collected sequence");
    if (parameter.kind == ql::kSeqText) {
      if (!parameter.text) Fail("a text parameter without text");
      size_t units = 0;
      while (parameter.text[units]) ++units;
      if (units >= SequenceCollector::kTextCapacity) Fail("a text parameter beyond the text store");
    }
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static EmulModule module(ql::tiny::Descriptor());
  EmulSession* session = nullptr;
  if (module.OpenSession(nullptr, nullptr, &session) != 0) Fail("the tiny emulation did not open");
  static_cast<ql::tiny::TinyEmulation*>(session->Emulation())->SetRecording(false);
  session->SetSequenceMode((data[0] & 7) % 6);
  session->SetUtf8Input((data[0] & 8) != 0);
  if (data[0] & 16) session->SelectSequenceTable(1);
  session->SetBeforeDispatchHook(&CheckParameters);

  const size_t piece = data[1] % 64 + 1;
  for (size_t at = 2; at < size; at += piece) {
    const auto length = static_cast<uint32_t>(std::min(piece, size - at));
    if (session->DisplayString(data + at, length, 0) != static_cast<int32_t>(length)) Fail("a piece not taken whole");
  }
  module.CloseSession(session);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
