// How host bytes are split among EmDisplayStr calls changes nothing: for the
// termvt, linux, strat105 and wang2110 builds, the same bytes fed whole, one
// byte per call and in random pieces leave the same screen (characters,
// attributes, line attributes, size), the same cursor, and the same bytes
// sent to the host, bells and printed text. The bytes are the VT test
// streams below, every pattern of each build's sequence tables, and the fuzz
// corpora of the VT engine and the host-data parser.
//
// The random pieces come from fixed seeds; a failure names its seed, and
// QL_HOSTSPLIT_SEED=<seed> runs that one instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "framework/controlchars.h"
#include "patternexpander.h"
#include "vtengine/vtsequences.h"
#include "vtharness.h"
#include "vtlinux/linuxprofile.h"
#include "vtstrat105/strat105profile.h"
#include "vttermvt/termvtprofile.h"
#include "vtwang2110/wang2110profile.h"

namespace ql::vt::test {
namespace {

// Settings a stream needs before its bytes, as a configuration would give
// them.
using Setup = void (*)(VTEx& engine);

// One run of host bytes with the name shown when it fails. The setup stays null for streams that
// run on the build's defaults.
struct Stream {
  std::string name;
  std::string bytes;
  Setup setup = nullptr;
};

// ---- what the bytes left ----------------------------------------------------

struct Outcome {
  // Everything a stream can leave behind that the test compares. Characters and attributes are
  // stored row after row, so a cell's index is row * columns + column.
  int32_t rows = 0;
  int32_t columns = 0;
  std::u16string characters;
  std::vector<CellAttr> attributes;
  std::vector<uint8_t> lineAttributes;
  std::pair<int32_t, int32_t> cursor;
  std::string sent;
  std::u16string printed;
  int32_t bells = 0;
};

Outcome Capture(VtHarness& vt) {
  Outcome outcome;
  const ScreenImage& image = vt.Kernel().Display().Image();
  outcome.rows = image.Rows();
  outcome.columns = image.Cols();
  for (int32_t row = 0; row < image.Rows(); ++row) {
    // The cells are copied, since the harness and its screen are gone once Feed returns.
    outcome.characters.append(image.CharAt(row, 0), image.Cols());
    outcome.attributes.insert(outcome.attributes.end(), image.AttrAt(row, 0), image.AttrAt(row, 0) + image.Cols());
    outcome.lineAttributes.push_back(*image.LineAttrAt(row));
  }
  outcome.cursor = vt.Cursor();
  outcome.sent = vt.Sent();
  outcome.printed = vt.Kernel().printed;
  outcome.bells = vt.Kernel().bells;
  return outcome;
}

// Printable ASCII stays as it is and other bytes become hex, so ESC [ c reads <1B>[c. Only the
// first 64 bytes are shown, with dots after them if there are more. The loop takes unsigned
// characters, because a signed 0x9B would be negative and print as a longer number.
std::string Hex(std::string_view bytes) {
  std::string text;
  char code[8];
  for (unsigned char c : bytes.substr(0, 64)) {
    std::snprintf(code, sizeof code, c >= 0x20 && c < 0x7F ? "%c" : "<%02X>", c);
    text += code;
  }
  return bytes.size() > 64 ? text + "..." : text;
}

// Where two outcomes first differ; empty when they agree.
std::string FirstDifference(const Outcome& expected, const Outcome& actual) {
  // The sizes come first because the loops below index the actual outcome by the expected one's
  // length; equal sizes make the cell and row arrays equally long.
  if (expected.rows != actual.rows || expected.columns != actual.columns)
    return "size " + std::to_string(actual.rows) + "x" + std::to_string(actual.columns) + ", expected " +
           std::to_string(expected.rows) + "x" + std::to_string(expected.columns);
  for (size_t cell = 0; cell < expected.characters.size(); ++cell) {
    // Turns the index back into row and column: on 80 columns, cell 165 is 2,5.
    const std::string where = "cell " + std::to_string(cell / expected.columns) + "," +
                              std::to_string(cell % expected.columns);
    if (expected.characters[cell] != actual.characters[cell])
      return where + ": character " + std::to_string(actual.characters[cell]) + ", expected " +
             std::to_string(expected.characters[cell]);
    const CellAttr& a = actual.attributes[cell];
    const CellAttr& e = expected.attributes[cell];
    if (!(a == e))
      return where + ": attribute " + std::to_string(a.flags) + "/" + std::to_string(a.colour1) + "/" +
             std::to_string(a.colour2) + ", expected " + std::to_string(e.flags) + "/" + std::to_string(e.colour1) +
             "/" + std::to_string(e.colour2);
  }
  for (size_t row = 0; row < expected.lineAttributes.size(); ++row)
    if (expected.lineAttributes[row] != actual.lineAttributes[row])
      return "line attribute of row " + std::to_string(row) + ": " + std::to_string(actual.lineAttributes[row]) +
             ", expected " + std::to_string(expected.lineAttributes[row]);
  if (expected.cursor != actual.cursor)
    return "cursor " + std::to_string(actual.cursor.first) + "," + std::to_string(actual.cursor.second) +
           ", expected " + std::to_string(expected.cursor.first) + "," + std::to_string(expected.cursor.second);
  // Host bytes are compared after the screen and the cursor, so a wrong answer is reported only
  // when the display agrees.
  if (expected.sent != actual.sent) return "sent " + Hex(actual.sent) + ", expected " + Hex(expected.sent);
  if (expected.printed != actual.printed)
    return "printed " + std::to_string(actual.printed.size()) + " characters, expected " +
           std::to_string(expected.printed.size());
  if (expected.bells != actual.bells)
    return std::to_string(actual.bells) + " bells, expected " + std::to_string(expected.bells);
  return {};
}

// ---- feeding ----------------------------------------------------------------------

// The lengths of the calls that feed `size` bytes.
using Split = std::vector<size_t>;

// The braces make a list with one element, the whole length. For no bytes that is still one call,
// of length 0.
Split Whole(size_t size) { return {size}; }
// The parentheses make a list of as many elements as there are bytes, each of them 1; for no bytes
// there is no call at all.
Split ByteByByte(size_t size) { return Split(size, 1); }

// Pieces of 1 to 8 bytes and of up to 300, in turns chosen by the seed.
Split Random(size_t size, uint32_t seed) {
  // The standard fixes this generator's numbers, and the code below takes plain remainders of
  // them, so a seed gives the same pieces on every platform.
  std::mt19937 random(seed);
  Split split;
  for (size_t at = 0; at < size;) {
    // An odd draw gives a short piece, an even one a piece of up to 300 bytes. Both are wanted:
    // short ones cut inside sequences, long ones carry many sequences in one call.
    const size_t longest = random() % 2 ? 8 : 300;
    // Adding 1 rules out empty pieces, which would keep the loop from advancing. The minimum makes
    // the pieces add up to the size: with 10 bytes left, a draw of 25 gives 10.
    const size_t piece = std::min<size_t>(1 + random() % longest, size - at);
    split.push_back(piece);
    at += piece;
  }
  return split;
}

Outcome Feed(const EmModuleDescriptor& build, const Stream& stream, const Split& split) {
  // Each feeding gets its own terminal, so no mode, key definition or cursor position carries over
  // from the one before.
  VtHarness vt(build);
  if (stream.setup) stream.setup(vt.Engine());
  const auto* bytes = reinterpret_cast<const uint8_t*>(stream.bytes.data());
  size_t at = 0;
  for (size_t piece : split) {
    // The engine must report the full length as taken. The loop moves on by the piece in any case,
    // so a short count fails here and not only in the comparison.
    EXPECT_EQ(vt.Session().DisplayString(bytes + at, static_cast<uint32_t>(piece), 0), static_cast<int32_t>(piece))
        << "a piece not taken whole";
    at += piece;
  }
  // The kernel's polls: queued characters and deferred work (a print job
  // sends a row a call) go on while the engine asks for them.
  for (int poll = 0; poll < 1000 && vt.Kernel().eventFlags[8]; ++poll) vt.Session().DisplayString(nullptr, 0, 0);
  // The state is read after the polls, of which there are at most 1000. Read earlier, a print job
  // still under way would make the outcome depend on the number of calls.
  return Capture(vt);
}

// ---- the streams --------------------------------------------------------------------

// The 7-bit control sequence introducer: ESC [.
std::string Csi() { return Byte(kEsc) + "["; }

std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

std::string TextLines() {
  std::string text;
  for (int line = 0; line < 30; ++line) {
    for (int i = 0; i < 80; ++i) text += static_cast<char>('!' + (line * 7 + i) % 94);
    text += "\r\n";
  }
  return text;
}

std::string SgrDense() {
  std::string text;
  for (int line = 0; line < 30; ++line) {
    // Each word carries two sequences, one to set its attributes and one to reset them: word 0
    // starts with ESC [ 0;31m and word 1 with ESC [ 1;32m.
    for (int word = 0; word < 11; ++word)
      text += Csi() + std::to_string(word % 2) + ";3" + std::to_string(1 + word % 7) + "mword5" + Csi() + "0m ";
    text += "\r\n";
  }
  return text;
}

std::string Repaint() {
  std::string text;
  // Columns 1, 11 and so on to 71 give eight fields a row, 192 in all, each placed by its own
  // cursor address. The digit is the row's last one, so row 12 shows field-2.
  for (int row = 1; row <= 24; ++row)
    for (int column = 1; column <= 71; column += 10)
      text += Csi() + std::to_string(row) + ";" + std::to_string(column) + "Hfield-" + std::to_string(row % 10);
  return text;
}

void Utf8Input(VTEx& engine) {
  // Mode 2 is UTF-8 input. It is set before the first byte, so that the whole stream is decoded
  // the same way.
  engine.Inputmode = 2;
  engine.ApplyProperties(false);
}

void StripLetterX(VTEx& engine) {
  // The flag and the character are both assigned before the properties are applied.
  engine.StripSingleChar = true;
  engine.StripCharValue = 'x';
  engine.ApplyProperties(false);
}

void StripWhilePrinting(VTEx& engine) { engine.StripPrinting = true; }

// Cut into single bytes, these streams put a call boundary inside escape sequences, device control
// strings and UTF-8 characters, so what the engine has read so far must survive from call to call.
// The last three rows need a setting. Literals are split where a hex digit follows an escape, as
// in "\x1b" "D".
std::vector<Stream> TestStreams() {
  return {
      {"text lines", TextLines()},
      {"SGR-dense text", SgrDense()},
      {"cursor-addressed repaint", Repaint()},
      {"editing",
       "\x1b[2J\x1b[1;1H" + Repeat("0123456789abcdefghij", 40) +
           "\x1b[5;20r\x1b[6;1Hinside\x1b[2L\x1b[3M\x1b[4@\x1b[2P\x1b[3X\x1b[1K\x1b[0J\x1b[2K\x1b[19;1H\n\n\n"
           "\x1bM\x1bM\x1b" "D\x1b" "E\x1b[r\x1b[24;1H\n\n\x1b[10;10H\x1b[1J\x1b[?1J"},
      {"wrap, tabs and backspace",
       Repeat("wrapping text ", 30) + "\x1b[?7l" + Repeat("no wrap ", 20) + "\x1b[?7h\r\n\tA\tB\x1b[3g\x1bH\tC\b\bD" +
           "\x1b[5;78HXYZW\x1b[2gq\x0b\x0c"},
      {"character sets",
       "\x1b(0lqqk\r\nx  x\r\nmqqj\x1b(B \x0e" "abc\x0f \x1b)0\x0eqq\x0f \x1b*<\x1bn" "abc\x1b}\xe1\xe2\x1b~\xe3 \x1bN`"
       "\x8e" "a\x1b" "O`\x1b+A\x1bo" "abc\x1b|\xf0\x1b(A#\x1b(B\x1b-A\xa3\x1b.B\x1b/C\x1b( %5x\x1b(%0y"},
      {"8-bit controls",
       "\x1b G\x9b" "5;5H\x9b" "1mbold\x9b" "0m\x84\x85\x88\x8d\x9b" "c\x9b" "6n\x90" "0|23/41\x9c\x1b F\x9b" "c\x1b[6n"},
      {"reports",
       "\x1b[c\x1b[0c\x1b[>c\x1b[5n\x1b[6n\x1b[?6n\x1b[?15n\x1b[?25n\x1b[?26n\x1bZ\x05\x1b[3;7H\x1b[6n"
       "\x1b[?1$p\x1b[2$p\x1b[1x"},
      {"user-defined keys",
       "\x1bP0;1|17/414243;18/4445;99/46;19/\x1b\\after\x1bP1;1|20/3132\x1b\\\x1bP;|21/zz;22/4\x07" "text"
       "\x1bP0;0|23/41424344454647\x1b\\\x1bP0;1|24/31\x1b\\locked"},
      {"strings",
       "a\x1b]0;window title\x07" "b\x1b]2;other\x1b\\c\x9d" "8-bit\x9c" "d\x1bP$qm\x1b\\e\x1b_apc\x1b\\f\x1b^pm\x07g"
       "\x1bP" + Repeat("long device control string ", 30) + "\x1b\\h"},
      {"broken sequences",
       "\x1b[1;\x07" "2H\x1b[1;\x1b[2J\x1b[12\x18" "abc\x1b[3\x1aX\x1b[" + Repeat("1;", 30) + "1m\x1b[99999999999H" +
           "\x1b#x\x1bQ\x1b[?" + Repeat("9", 400) + "h" + "a\0b\x7f" "c\x1b\x1b[1m\x9b\x1b[0m\x1b[1;2;\x84" "3H"},
      {"protection",
       "\x1b[2J\x1b[1;1Hfree\x1b[1\"qPROTECTED\x1b[0\"qfree\r\n\x1b[1\"qP\x1b[2\"qF\x1b[1;3H\x1b[?1K\x1b[?0K"
       "\x1b[?2J\x1b[1;1H\x1b[2@\x1b[1P\x1b[1L\x1b[1M\x1b[2;1H\x1b[?0J\x1b[?2K"},
      {"VT52 mode",
       "\x1b[?2l\x1bY%%X\x1b" "A\x1b" "B\x1b" "C\x1b" "D\x1b" "F\x1b" "G\x1bH\x1bJ\x1bK\x1bZ\x1bY\x7f\x7fY\x1b=\x1b>"
       "\x1bI\x1b<back"},
      {"printer controller",
       "before\x1b[5iprinted\r\n\x1b[1mbold\x1b[0m\x1b[5i\x1b[4iafter\x1b[1i\x1b[?1i\x1b[?5iauto\r\nprint\x1b[?4i"
       "\x1b[i\x1b[4i"},
      {"modes",
       "\x1b[4hINS\x1b[4l\x1b[20hLF\n\x1b[20l\x1b[?6h\x1b[5;10r\x1b[1;1HX\x1b[?6l\x1b[?5h\x1b[?25l\x1b[?25h"
       "\x1b[?3h" + Repeat("wide ", 30) + "\x1b[?3l\x1b[?1h\x1b=\x1b[?1l\x1b>\x1b[61\"p\x1b[62;1\"p\x1b[3;2H"},
      {"line attributes", "\x1b#6wide\x1b#3top\r\n\x1b#4bottom\r\n\x1b#5single\x1b#8\x1b[12;40H\x1b#6\x1b[6n"},
      {"screen sizes", "\x1b[2;30;100!x\x1b[?3h\x1b[24;80!\x1b[1;1Hy\x1b[6n"},
      {"resets", "\x1b[1mtext\x1b[5;10r\x1b[!p\x1b[6n\x1b(0q\x1b" "c\x1b[6nq\x1b[?5W"},
      {"seven-bit mode", "\x1b[61\"p" "caf\xe9 \x9b" "1mbold\x9b" "0m\xc1\xc2\xc3 \x1b[6n"},
      {"UTF-8", "h\xc3\xa9llo \xe2\x82\xac \xf0\x9f\x98\x80 \xe2\x82 x\xc3\x1b[1mbad\xff\xfe\x1b[0m\xe2\x94\x80\xe2\x94\x82",
       &Utf8Input},
      {"a stripped character", "xaxbx\x1b[1xmy\x1bx[2Jz", &StripLetterX},
      {"printing stripped", "a\x1b[5iprinted \x1b[1mtext\x1b[0m\x01\x1b[4ib", &StripWhilePrinting},
  };
}

// Every pattern of the build's tables, with a letter after each, in the
// table it belongs to: table 1 under VT52 mode, tables 2 and 3 under the
// printer controller.
std::vector<Stream> PatternStreams(const EmModuleDescriptor& build) {
  std::vector<Stream> streams;
  // The index of a table decides the mode its patterns run in, so the order of the tables matters
  // here.
  const auto& tables = build.EmSequenceTables;
  for (size_t table = 0; table < tables.size(); ++table) {
    std::string bytes;
    for (const SequencePattern& pattern : tables[table].patterns)
      for (const std::string& form : ExpandPattern(pattern.pattern)) {
        // Printing the screen sends a row a call: another print request
        // while one runs is refused, which would depend on the calls.
        if (pattern.handler == kMediaCopy || pattern.handler == kVt52PrintScreen) continue;
        // The letter shows the state each form leaves: where the cursor stands, which attributes
        // hold, and whether the form took more or fewer bytes than it should.
        bytes += form + "x";
      }
    // Table 0 keeps these bytes as they are; for the other tables they are wrapped below in the
    // sequences that enter and leave the mode.
    Stream stream{"the patterns of table " + std::to_string(table), bytes};
    // VT52 mode, left with ESC <; the printer controller, on and off.
    if (table == static_cast<size_t>(kVt52Table)) stream.bytes = Csi() + "?2l" + bytes + Byte(kEsc) + "<";
    if (table == static_cast<size_t>(kPrinterTable)) stream.bytes = Csi() + "5i" + bytes + Csi() + "4i";
    if (table == static_cast<size_t>(kPrinterStripTable)) {
      // These are the same wrapping bytes as for the printer table. The setup alone makes the
      // difference.
      stream.bytes = Csi() + "5i" + bytes + Csi() + "4i";
      stream.setup = &StripWhilePrinting;
    }
    streams.push_back(stream);
  }
  return streams;
}

std::vector<Stream> CorpusStreams() {
  std::vector<Stream> streams;
  for (const char* corpus : {"vt", "emulparser"}) {
    const std::filesystem::path directory = std::filesystem::path(QL_SOURCE_DIR) / "fuzz" / "corpus" / corpus;
    std::vector<std::filesystem::path> files;
    // A missing directory throws here, so it fails the test instead of giving an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; sorting runs the files in the same order each time.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      // Binary mode keeps carriage returns, NUL and other control bytes as they are in the file.
      std::ifstream in(file, std::ios::binary);
      streams.push_back({std::string(corpus) + "/" + file.filename().string(),
                         std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
  }
  return streams;
}

std::vector<uint32_t> Seeds() {
  // The variable replaces the whole list. It is read as decimal, and text that does not start with
  // a number gives seed 0.
  if (const char* seed = std::getenv("QL_HOSTSPLIT_SEED")) return {static_cast<uint32_t>(std::strtoul(seed, nullptr, 10))};
  return {1, 2, 3, 20240601};
}

// ---- the builds ------------------------------------------------------------------------

struct Build {
  const char* name;
  // Holds the function and not its result, so a descriptor is fetched when the test runs, after
  // static objects such as termvt's kProfile have been built.
  const EmModuleDescriptor& (*descriptor)();
};

// GoogleTest finds this by its name and prints the build's name for the parameter in place of the
// raw bytes of the struct.
void PrintTo(const Build& build, std::ostream* out) { *out << build.name; }

const Build kBuilds[] = {
    {"termvt", &termvt::Descriptor},
    {"linux", &linux_console::Descriptor},
    {"strat105", &strat105::Descriptor},
    {"wang2110", &wang2110::Descriptor},
};

class HostSplit : public ::testing::TestWithParam<Build> {
 protected:
  // The outcome of feeding everything in one call is the reference; the other splits are compared
  // with it and not with a stored screen. The test thus proves that splits agree, not that the
  // screen is right. With the four fixed seeds each stream is fed six times.
  void ExpectSplitsAgree(const std::vector<Stream>& streams) {
    const EmModuleDescriptor& build = GetParam().descriptor();
    for (const Stream& stream : streams) {
      // Names the stream in every failure below it, including those raised inside Feed.
      SCOPED_TRACE("stream \"" + stream.name + "\" (" + std::to_string(stream.bytes.size()) + " bytes)");
      const Outcome whole = Feed(build, stream, Whole(stream.bytes.size()));
      // An empty text means agreement, so a failure prints the first difference itself. The check
      // does not stop the test, and the remaining splits and streams still run.
      EXPECT_EQ(FirstDifference(whole, Feed(build, stream, ByteByByte(stream.bytes.size()))), "")
          << "one byte per call";
      for (uint32_t seed : Seeds())
        EXPECT_EQ(FirstDifference(whole, Feed(build, stream, Random(stream.bytes.size(), seed))), "")
            << "random pieces of seed " << seed << " (QL_HOSTSPLIT_SEED=" << seed << " replays them)";
    }
  }
};

TEST_P(HostSplit, TestStreams) { ExpectSplitsAgree(TestStreams()); }

TEST_P(HostSplit, EveryPatternOfTheTables) { ExpectSplitsAgree(PatternStreams(GetParam().descriptor())); }

TEST_P(HostSplit, FuzzCorpora) {
  const std::vector<Stream> streams = CorpusStreams();
  // Without a lower bound, empty corpus directories would leave nothing to compare and the test
  // would pass.
  ASSERT_GE(streams.size(), 10u);
  ExpectSplitsAgree(streams);
}

// The build's name becomes part of the test name, so it may hold only letters, digits and
// underscores, and no two builds may share one.
INSTANTIATE_TEST_SUITE_P(Builds, HostSplit, ::testing::ValuesIn(kBuilds),
                         [](const ::testing::TestParamInfo<Build>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ql::vt::test
