// The character terminals beside the VT engine in the same run: one
// full-screen repaint, generated for each terminal in its own sequences
// (the screen cleared, every row of 24 x 80 addressed and filled in four
// fields, the attribute changed before each), from the host-data parser
// into the real display model, in MB/s. No terminal may allocate once warm.
// Each character terminal adds its case.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

#include "allocationcounter.h"
#include "benchvtprofile.h"
#include "ansi/ansimodule.h"
#include "bull7800/bull7800module.h"
#include "termu27/t27module.h"
#include "scoconsole/scoconsolemodule.h"
#include "term3151/term3151module.h"
#include "term3164/term3164module.h"
#include "console386/console386module.h"
#include "qnx/qnxmodule.h"
#include "strat102/strat102profile.h"
#include "termvpa/addsmodule.h"
#include "termadm/admmodule.h"
#include "termhp/termhpmodule.h"
#include "termdg/dgmodule.h"
#include "prime25/prime25module.h"
#include "prime250/prime250module.h"
#include "term7561/term7561module.h"
#include "termp12/termp12module.h"
#include "freedom/freedommodule.h"
#include "tandem653/tandem653module.h"
#include "testing/emulationharness.h"
#include "vticlvt220/iclvt220profile.h"
#include "vtterm97801/term97801profile.h"
#include "vtwang2110/wang2110profile.h"
#include "wyse/wysemodule.h"

namespace ql::bench {

namespace {

constexpr size_t kInputBytes = 60000;
constexpr int kRows = 24;
constexpr int kFields = 4;
constexpr int kFieldWidth = 20;

// What a terminal's repaint is made of.
struct RepaintSequences {
  const char* clear;
  // printf format of a cursor address: the 1-based row, then column, each
  // plus addressBias.
  const char* address;
  int addressBias;
  // Set before the fields in turn.
  std::array<const char*, 3> attributes;
  // Whether the address gives the column before the row.
  bool columnFirst = false;
  // After each screen: the end of the host's record.
  const char* end = "";
};

constexpr RepaintSequences kVtSequences{"\x1b[H\x1b[2J", "\x1b[%d;%dH", 0, {"\x1b[0m", "\x1b[1;33;44m", "\x1b[0;7m"}};
constexpr RepaintSequences kAnsiSequences{"\x1b[H\x1b[J", "\x1b[%d;%dH", 0, {"\x1b[0m", "\x1b[1;33;44m", "\x1b[0;7m"}};
// Console386 as the at386 entry drives it: its clear and its sgr0.
constexpr RepaintSequences kConsole386Sequences{"\x1b[2J\x1b[H", "\x1b[%d;%dH", 0, {"\x1b[0;10m", "\x1b[1;33;44m", "\x1b[7m"}};
// The 97801 addresses with FS and the row and column as characters from 32
// on (row 1 is "!"); every SGR starts from the default attribute.
constexpr RepaintSequences k97801Sequences{"\x1b[H\x1b[2J", "\x1c%c%c", 31, {"\x1b[m", "\x1b[1;33;44m", "\x1b[7m"}};
// The ADDS Viewpoint clears with FF, addresses with ESC Y and the row and
// column from 32 on, and writes protected characters (shown dim) between SO
// and SI.
constexpr RepaintSequences kAddsSequences{"\x0c", "\x1bY%c%c", 31, {"\x0f", "\x0e", "\x0f"}};

// The QNX console addresses with ESC Y and the row and column as
// characters from 32 on (row 1 is "!"); its attributes are single
// sequences, ESC R giving back the saved (normal) one.
constexpr RepaintSequences kQnxSequences{"\x1bH\x1bJ", "\x1bY%c%c", 31, {"\x1bR", "\x1b<\x1b@34", "\x1bR\x1b("}};

// The ADM 11 clears with ESC +, addresses with ESC = and the row and column
// as characters from 32 on (row 1 is SP), and changes the intensity with
// ESC ( and ESC ), which take no cell as its attribute markers would.
constexpr RepaintSequences kAdmSequences{"\x1b+", "\x1b=%c%c", 31, {"\x1b(", "\x1b)", "\x1b("}};
// The Wyse 60 as the wy60 entry drives it: SUB clears, ESC = addresses with
// the row and column as characters from 32 on, ESC G sets an embedded
// attribute.
constexpr RepaintSequences kWyseSequences{"\x1a", "\x1b=%c%c", 31, {"\x1bG0", "\x1bG4", "\x1bG8"}};
// The Freedom terminal clears with ESC *, addresses with ESC = and the row
// and column as characters from 32 on; ESC G chooses the attribute code.
constexpr RepaintSequences kFreedomSequences{"\x1b*", "\x1b=%c%c", 31, {"\x1bG0", "\x1bG4", "\x1bG8"}};
// The HP 700/92 as the hp70092 entry drives it: home and clear the display
// memory, ESC & a with the 0-based screen row and column, ESC & d
// enhancements kept in display memory as its fields.
constexpr RepaintSequences kTermHpSequences{"\x1b&a0y0C\x1bJ", "\x1b&a%dy%dC", -1, {"\x1b&d@", "\x1b&dB", "\x1b&dJ"}};

// The STRAT102 as the tvi950 entry drives it: ESC * clears, ESC = addresses
// with the row and column as characters from 32 on, ESC G sets an
// attribute marker, which takes a cell.
constexpr RepaintSequences kStrat102Sequences{"\x1b*", "\x1b=%c%c", 31, {"\x1bG0", "\x1bG4", "\x1bG8"}};

// The Data General clears with FF and addresses with DLE, the column then
// the row as characters from 0; a zero would be a NUL, which the host's
// text drops, so the rows are addressed from 1 and the 24th lands on the
// last. Blink by SO and SI, underline by DC4 and NAK.
constexpr RepaintSequences kDgSequences{"\x0c", "\x10%c%c", 0, {"\x0f\x15", "\x0e", "\x0f\x14"}, true};

// The Tandem 6530 in conversational mode as its tandem653 entry drives it:
// ESC I clears, DC3 addresses with the row and column as characters from 32
// on, ESC 6 puts an attribute cell (blank, standout, underline) before each
// field.
constexpr RepaintSequences kTandemSequences{"\x1bI", "\x13%c%c", 31, {"\x1b" "6 ", "\x1b" "6$", "\x1b" "60"}};

// The IBM 3164 as the ibm3164 entry drives it: ESC H ESC J clears, ESC Y
// addresses with the row and column as characters from 32 on, ESC 4 sets
// the character attribute (normal, intensified, reverse).
constexpr RepaintSequences k3164Sequences{"\x1bH\x1bJ", "\x1bY%c%c", 31, {"\x1b" "4@", "\x1b" "4H", "\x1b" "4A"}};

// The ICL 7561 clears screen and fields with ESC @, addresses the row with
// VT and the column with HT, each a character from 32 on, and opens a field
// before each run of text (DC4, DC3, FS B), which takes a cell for its
// delimiter. The display model's own field list (a node a field) is left
// out, as the display kernel leaves it by default: the case measures the
// module.
constexpr RepaintSequences k7561Sequences{"\x1b@", "\x0b%c\x09%c", 31, {"\x14", "\x13", "\x1c" "B"}};

// The IBM 3151 as the ibm3151 entry drives it: ESC H ESC J clears, ESC Y
// addresses with the row and column as characters from 32 on, ESC 4 sets
// the character attribute (normal, then bold and reverse ORed in through
// the operation byte).
constexpr RepaintSequences k3151Sequences{"\x1bH\x1bJ", "\x1bY%c%c", 31, {"\x1b" "4@", "\x1b" "4(a", "\x1b" "4!a"}};

// The Prime25 clears with ESC *, addresses with ESC Y and the row and
// column as characters from 32 on, and sets an attribute marker with
// ESC 0 (normal, reverse, underline), which takes a cell.
constexpr RepaintSequences kPrime25Sequences{"\x1b*", "\x1bY%c%c", 31, {"\x1b" "0@", "\x1b" "04", "\x1b" "08"}};
// The Prime PT250 clears with ESC ?, addresses with ESC 0 and the row and
// column as characters ("!" being 1) and sets its renditions with SGR.
constexpr RepaintSequences kPrime250Sequences{"\x1b?", "\x1b" "0%c%c", 32, {"\x1b[m", "\x1b[4m", "\x1b[7m"}};

// The BULL7800 as its vip entry drives it: ESC grave accent clears,
// ESC [ rrr ccc f addresses with three digits each from 1, ESC s defines a
// field at the cursor (plain, reverse, underlined), which takes no cell.
constexpr RepaintSequences kBull7800Sequences{"\x1b`", "\x1b[%03d%03df", 0, {"\x1b" "sR", "\x1b" "sI", "\x1b" "s_"}};

// The T27 over telnet: EOT clears the page, ESC " x y addresses column
// first from 32, ETB, SO and SI are attribute cells (plain, reverse,
// underlined) that take a cell each, and each screen is one record ended
// by the telnet module's mark 0xFE RS US, which shows the page.
constexpr RepaintSequences kT27Sequences{"\x04", "\x1b\"%c%c", 31, {"\x17", "\x0e", "\x0f"}, true, "\xfe\x1e\x1f"};

// The P12 in ANSI mode: the first clear switches it there (the switch runs
// once), CSI addressing and SGR without colours, which it has none of.
constexpr RepaintSequences kP12Sequences{"\x1b[<12l\x1b[H\x1b[J", "\x1b[%d;%dH", 0, {"\x1b[0m", "\x1b[1;4m", "\x1b[0;7m"}};

// Repaints until the input holds about kInputBytes.
std::string Repaints(const RepaintSequences& sequences) {
  std::string input;
  char address[32];
  int attribute = 0;
  while (input.size() < kInputBytes) {
    input += sequences.clear;
    for (int row = 1; row <= kRows; ++row) {
      const int addressRow = row + sequences.addressBias;
      const int addressColumn = 1 + sequences.addressBias;
      std::snprintf(address, sizeof address, sequences.address, sequences.columnFirst ? addressColumn : addressRow,
                    sequences.columnFirst ? addressRow : addressColumn);
      input += address;
      for (int field = 0; field < kFields; ++field) {
        input += sequences.attributes[static_cast<size_t>(attribute++) % sequences.attributes.size()];
        for (int i = 0; i < kFieldWidth; ++i) input += static_cast<char>('!' + (row * 7 + field * 13 + i) % 94);
      }
    }
    input += sequences.end;
  }
  return input;
}

void Repaint(benchmark::State& state, const ql::EmModuleDescriptor& descriptor, const RepaintSequences& sequences) {
  const std::string input = Repaints(sequences);
  ql::testing::EmulationHarness terminal(descriptor);
  EmulSession& session = terminal.Session();
  const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
  const auto length = static_cast<uint32_t>(input.size());
  session.DisplayString(bytes, length, 0);  // warm up
  // The kernel's record of the module's messages keeps its room.
  ql::bench::MeasureSteadyState(
      state, length,
      [&] {
        terminal.Kernel().ClearMessages();
        return session.DisplayString(bytes, length, 0);
      },
      "the terminal allocated in steady state");
}

void BM_Repaint_VtEngine(benchmark::State& state) {
  Repaint(state, ql::vt::VtModuleDescriptor<kBenchVtProfile>(), kVtSequences);
}
void BM_Repaint_Ansi(benchmark::State& state) { Repaint(state, ql::ansi::Descriptor(), kAnsiSequences); }
void BM_Repaint_ScoConsole(benchmark::State& state) {
  Repaint(state, ql::scoconsole::Descriptor(), kVtSequences);
}
void BM_Repaint_Console386(benchmark::State& state) {
  Repaint(state, ql::console386::Descriptor(), kConsole386Sequences);
}
void BM_Repaint_Qnx(benchmark::State& state) { Repaint(state, ql::qnx::Descriptor(), kQnxSequences); }
void BM_Repaint_TermAdm(benchmark::State& state) { Repaint(state, ql::termadm::Descriptor(), kAdmSequences); }
void BM_Repaint_Wyse(benchmark::State& state) { Repaint(state, ql::wyse::Descriptor(), kWyseSequences); }
void BM_Repaint_Term3164(benchmark::State& state) {
  Repaint(state, ql::term3164::Descriptor(), k3164Sequences);
}
void BM_Repaint_Term3151(benchmark::State& state) {
  Repaint(state, ql::term3151::Descriptor(), k3151Sequences);
}
void BM_Repaint_Freedom(benchmark::State& state) {
  Repaint(state, ql::freedom::Descriptor(), kFreedomSequences);
}
void BM_Repaint_Strat102(benchmark::State& state) {
  Repaint(state, ql::stratus::strat102::Descriptor(), kStrat102Sequences);
}
void BM_Repaint_TermHp(benchmark::State& state) { Repaint(state, ql::termhp::Descriptor(), kTermHpSequences); }
void BM_Repaint_Term97801(benchmark::State& state) {
  Repaint(state, ql::vt::term97801::Descriptor(), k97801Sequences);
}
// The Wang 2110 remembers the last character of every run for REP.
void BM_Repaint_Wang2110(benchmark::State& state) {
  Repaint(state, ql::vt::wang2110::Descriptor(), kVtSequences);
}
void BM_Repaint_Termvpa(benchmark::State& state) { Repaint(state, ql::termvpa::Descriptor(), kAddsSequences); }
void BM_Repaint_TermDg(benchmark::State& state) { Repaint(state, ql::termdg::Descriptor(), kDgSequences); }
void BM_Repaint_Tandem653(benchmark::State& state) {
  Repaint(state, ql::tandem::Descriptor(), kTandemSequences);
}
void BM_Repaint_Bull7800(benchmark::State& state) {
  Repaint(state, ql::bull::Descriptor(), kBull7800Sequences);
}
void BM_Repaint_Termu27(benchmark::State& state) { Repaint(state, ql::t27::Descriptor(), kT27Sequences); }
void BM_Repaint_Prime25(benchmark::State& state) { Repaint(state, ql::prime25::Descriptor(), kPrime25Sequences); }
void BM_Repaint_Prime250(benchmark::State& state) {
  Repaint(state, ql::prime250::Descriptor(), kPrime250Sequences);
}
void BM_Repaint_Term7561(benchmark::State& state) {
  Repaint(state, ql::term7561::Descriptor(), k7561Sequences);
}
void BM_Repaint_TermP12(benchmark::State& state) { Repaint(state, ql::termp12::Descriptor(), kP12Sequences); }
void BM_Repaint_IclVt220(benchmark::State& state) {
  Repaint(state, ql::vt::iclvt220::Descriptor(), kVtSequences);
}

BENCHMARK(BM_Repaint_VtEngine);
BENCHMARK(BM_Repaint_Ansi);
BENCHMARK(BM_Repaint_ScoConsole);
BENCHMARK(BM_Repaint_Console386);
BENCHMARK(BM_Repaint_Qnx);
BENCHMARK(BM_Repaint_TermAdm);
BENCHMARK(BM_Repaint_Strat102);
BENCHMARK(BM_Repaint_Wyse);
BENCHMARK(BM_Repaint_Freedom);
BENCHMARK(BM_Repaint_Term3164);
BENCHMARK(BM_Repaint_Term3151);
BENCHMARK(BM_Repaint_TermHp);
BENCHMARK(BM_Repaint_Term97801);
BENCHMARK(BM_Repaint_IclVt220);
BENCHMARK(BM_Repaint_Wang2110);
BENCHMARK(BM_Repaint_Termvpa);
BENCHMARK(BM_Repaint_TermDg);
BENCHMARK(BM_Repaint_Tandem653);
BENCHMARK(BM_Repaint_Bull7800);
BENCHMARK(BM_Repaint_Termu27);
BENCHMARK(BM_Repaint_Prime25);
BENCHMARK(BM_Repaint_Prime250);
BENCHMARK(BM_Repaint_Term7561);
BENCHMARK(BM_Repaint_TermP12);

}  // namespace

}  // namespace ql::bench
