// Costs of the text helpers on the paths every trace line and property value
// takes, and of an uncontended lock.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/critseclock.h"
#include "framework/escapes.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::bench {

namespace {

void BM_FormatTraceLine(benchmark::State& state) {
  const std::u16string host = u"host.example.org";
  for (auto _ : state) {
    std::u16string line =
        ql::Format(u"Session %d: connect to %s port %u, flags 0x%08x, timeout %.1f s, handle %p\n", 12, host, 23u,
                   0x1234, 2.5, static_cast<const void*>(&host));
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_FormatTraceLine);

void BM_Utf8ToUtf16(benchmark::State& state) {
  // Mostly ASCII with two- and three-byte characters mixed in, 64 KiB.
  const std::string pattern = "Terminal line with caf\xC3\xA9 and \xE2\x82\xAC signs. ";
  std::string text;
  while (text.size() + pattern.size() <= 64 * 1024) text += pattern;
  text.resize(64 * 1024, 'x');
  for (auto _ : state) {
    std::u16string wide = ql::Utf8ToUtf16(text);
    benchmark::DoNotOptimize(wide);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8ToUtf16);

void BM_EscapeText(benchmark::State& state) {
  const std::u16string value = u"C:\\Users\\someone\\logon.scr\r\n\tESC=\x1B[0m bell=\x07 caf\u00E9";
  for (auto _ : state) {
    std::u16string escaped = EscapeText(value);
    benchmark::DoNotOptimize(escaped);
  }
}
BENCHMARK(BM_EscapeText);

void BM_UncontendedLock(benchmark::State& state) {
  TracedCriticalSection section;
  for (auto _ : state) {
    TCritSecLock lock(&section, u"bench", true);
    benchmark::DoNotOptimize(lock);
  }
}
BENCHMARK(BM_UncontendedLock);

}  // namespace

}  // namespace ql::bench
