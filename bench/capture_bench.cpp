// Host data through a session's capture writer into a file, in 4096-byte
// blocks: raw data, printable text, diagnostic records uncompressed and
// compressed at levels 1 and 9, beside zlib's deflate alone on the same
// blocks at the same levels. The aims: the uncompressed formats at least
// 500 MB/s, the compressed ones within 10% of deflate alone.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "framework/errorlist.h"
#include "session/capturewriter.h"

namespace ql::bench {

namespace {

constexpr size_t kBlockBytes = 4096;
// The file starts anew after this many blocks (64 MiB), off the clock.
constexpr int64_t kBlocksPerFile = 16384;

// Terminal output: lines of words with colour changes and cursor moves,
// as compressible as a host's screens are.
std::vector<std::string> HostBlocks() {
  static const char* const kWords[] = {"total", "drwxr-xr-x", "root", "4096", "Jan", "12:01", "include", "lib",
                                       "\x1b[01;34m", "\x1b[0m", "share", "-rw-r--r--", "README", "\x1b[12;1H"};
  std::string stream;
  uint32_t seed = 12345;
  while (stream.size() < 64 * kBlockBytes) {
    seed = seed * 1664525u + 1013904223u;
    stream += kWords[(seed >> 16) % std::size(kWords)];
    stream += (seed >> 8) % 9 == 0 ? "\r\n" : " ";
  }
  std::vector<std::string> blocks;
  for (size_t at = 0; at + kBlockBytes <= stream.size(); at += kBlockBytes) blocks.push_back(stream.substr(at, kBlockBytes));
  return blocks;
}

// A session that asks nothing of the writer beyond the file.
class QuietSession : public ql::capture::CaptureSession {
 public:
  std::u16string GetVersionReport() override { return u"version\r\n"; }
  std::u16string GetFileNamesReport() override { return u"\nfiles\n"; }
  std::u16string GetFileName(int32_t) override { return {}; }
  std::u16string GetTableReport(int32_t) override { return {}; }
  std::vector<std::string> PasswordSettingNames() override { return {}; }
  TErrorList& CaptureErrors() override { return errors_; }
  void PostCaptureError(int32_t code) override { std::fprintf(stderr, "capture failed: %d\n", code); }
  void NotifyCapture(bool) override {}
  TDebugLog* CaptureTraceLog() override { return nullptr; }
  int32_t CopyCaptureToClipboard(std::string_view) override { return 0; }

 private:
  TErrorList errors_;
};

std::u16string CaptureFileName() {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "quillon_capture_bench.cap";
  const std::string text = path.string();
  return std::u16string(text.begin(), text.end());
}

// flags: the capture flags; level: the compression level.
void BM_CaptureWriter(benchmark::State& state) {
  const auto flags = static_cast<uint32_t>(state.range(0));
  const auto level = static_cast<int32_t>(state.range(1));
  const std::vector<std::string> blocks = HostBlocks();
  QuietSession session;
  ql::capture::CaptureWriter writer(session);
  writer.SetCompressionLevel(level);
  const std::u16string file = CaptureFileName();
  if (writer.Start(file, flags) != 0) {
    state.SkipWithError("the capture file cannot be opened");
    return;
  }
  int64_t written = 0;
  size_t next = 0;
  for (auto _ : state) {
    const std::string& block = blocks[next];
    next = (next + 1) % blocks.size();
    writer.WriteReceived(reinterpret_cast<const uint8_t*>(block.data()), block.size(), 0);
    if (++written % kBlocksPerFile == 0) {
      state.PauseTiming();
      writer.Stop();
      writer.Start(file, flags);
      state.ResumeTiming();
    }
  }
  writer.Stop();
  std::filesystem::remove(std::filesystem::path(std::string(file.begin(), file.end())));
  state.SetBytesProcessed(written * static_cast<int64_t>(kBlockBytes));
}
BENCHMARK(BM_CaptureWriter)
    ->ArgNames({"flags", "level"})
    ->Args({kCaptureFormatRaw, 9})
    ->Args({kCaptureFormatText, 9})
    ->Args({kCaptureFormatDiagnostic, 9})
    ->Args({kCaptureCompress, 1})
    ->Args({kCaptureCompress, 9});

// zlib alone: the same blocks through one deflate stream, the output
// thrown away.
void BM_DeflateAlone(benchmark::State& state) {
  const auto level = static_cast<int>(state.range(0));
  const std::vector<std::string> blocks = HostBlocks();
  z_stream stream{};
  deflateInit(&stream, level);
  std::vector<uint8_t> output(16384);
  size_t next = 0;
  int64_t written = 0;
  for (auto _ : state) {
    const std::string& block = blocks[next];
    next = (next + 1) % blocks.size();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    stream.avail_in = static_cast<uInt>(block.size());
    do {
      stream.next_out = output.data();
      stream.avail_out = static_cast<uInt>(output.size());
      deflate(&stream, Z_NO_FLUSH);
      benchmark::DoNotOptimize(output.data());
    } while (stream.avail_out == 0);
    ++written;
  }
  deflateEnd(&stream);
  state.SetBytesProcessed(written * static_cast<int64_t>(kBlockBytes));
}
BENCHMARK(BM_DeflateAlone)->ArgName("level")->Arg(1)->Arg(9);

}  // namespace

}  // namespace ql::bench
