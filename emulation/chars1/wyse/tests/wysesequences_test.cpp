// The command table: every sequence of the normal set reaches its entry
// (catch-alls included), numbers and texts arrive as parameters, and what
// matches nothing is dropped without being shown; the monitor and
// transparent-print sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "wyse/wysesequences.h"
#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

// What the dispatcher was asked to call, with the parameters it collected.
struct Dispatched {
  uint16_t handler;
  std::vector<uint16_t> numbers;
  std::u16string text;
};
std::vector<Dispatched> dispatched;

void RecordDispatch(EmulSession& session, uint16_t handler) {
  const ControlParameters& parameters = session.CollectedParameters();
  Dispatched entry{handler, {parameters.Numbers().begin(), parameters.Numbers().end()}, {}};
  for (const SequenceParam& record : parameters.records)
    if (record.text) entry.text = record.text;
  dispatched.push_back(entry);
}

class WyseSequences : public ::testing::Test {
 protected:
  WyseSequences() {
    dispatched.clear();
    wyse.Session().SetBeforeDispatchHook(&RecordDispatch);
  }
  // The handlers the bytes reached.
  std::vector<uint16_t> Handlers(std::string_view bytes) {
    dispatched.clear();
    wyse.Feed(bytes);
    std::vector<uint16_t> handlers;
    for (const Dispatched& entry : dispatched) handlers.push_back(entry.handler);
    return handlers;
  }
  WyseHarness wyse;
};

struct SequenceCase {
  std::string_view bytes;
  uint16_t handler;
};

// One sequence of every pattern of the normal set, a class by its first
// character, a character parameter by "x", a number by 12 and a text by
// "abc".
constexpr SequenceCase kNormalCases[] = {
    {"\x03""", 0},  // ETX
    {"\x04""", 1},  // EOT
    {"\x05""", 2},  // ENQ
    {"\x07""", 3},  // BEL
    {"\x08""", 4},  // BS
    {"\x09""", 5},  // HT
    {"\x1b""i", 5},  // ESC i
    {"\x0a""", 6},  // LF
    {"\x17""", 6},  // ETB
    {"\x0b""", 7},  // VT
    {"\x0c""", 8},  // FF
    {"\x0d""", 9},  // CR
    {"\x0e""", 10},  // SO
    {"\x1b""\"", 10},  // ESC 0x22
    {"\x0f""", 11},  // SI
    {"\x1b""#", 11},  // ESC 0x23
    {"\x12""", 12},  // DC2
    {"\x14""", 13},  // DC4
    {"\x18""", 14},  // CAN
    {"\x1b""d#", 14},  // ESC d 0x23
    {"\x1a""", 15},  // SUB
    {"\x1b"":", 15},  // ESC :
    {"\x1b"";", 15},  // ESC ;
    {"\x1b"".x", 15},  // ESC . Pc
    {"\x1e""", 16},  // RS
    {"\x1b""{", 16},  // ESC 0x7B
    {"\x1f""", 17},  // US
    {"\x1b"" ", 18},  // ESC SP
    {"\x1b""!x", 19},  // ESC ! Pc
    {"\x1b""$", 20},  // ESC $
    {"\x1b""%x", 21},  // ESC % Pc
    {"\x1b""&", 22},  // ESC &
    {"\x1b""'", 23},  // ESC '
    {"\x1b""(", 24},  // ESC (
    {"\x1b"")", 24},  // ESC )
    {"\x1b""*", 25},  // ESC 0x2A
    {"\x1b""+", 26},  // ESC +
    {"\x1b"",", 26},  // ESC ,
    {"\x1b""w@0xx", 27},  // ESC w @ {0-6} Pc Pc
    {"\x1b""-0xx", 27},  // ESC 0x2D {0-6} Pc Pc
    {"\x1b""/", 28},  // ESC /
    {"\x1b""0", 29},  // ESC {012}
    {"\x1b""3", 30},  // ESC 3
    {"\x1b""4", 31},  // ESC 4
    {"\x1b""5", 32},  // ESC 5
    {"\x1b""6", 33},  // ESC 6
    {"\x1b""7", 34},  // ESC 7
    {"\x1b""8", 35},  // ESC 8
    {"\x1b""9", 36},  // ESC 9
    {"\x1b""<", 37},  // ESC <
    {"\x1b""=xx", 38},  // ESC = Pc Pc
    {"\x1b"">", 39},  // ESC >
    {"\x1b""?", 40},  // ESC ?
    {"\x1b""@", 41},  // ESC @
    {"\x1b""L", 41},  // ESC L
    {"\x1b""P", 41},  // ESC P
    {"\x1b""p", 41},  // ESC p
    {"\x1b""Axx", 42},  // ESC A Pc Pc
    {"\x1b""B", 43},  // ESC B
    {"\x1b""C", 44},  // ESC C
    {"\x1b""DF", 45},  // ESC D F
    {"\x1b""DH", 45},  // ESC D H
    {"\x1b""E", 46},  // ESC E
    {"\x1b""Fx\r", 47},  // ESC F Pc (its text ended by CR)
    {"\x1b""Gx", 48},  // ESC G Pc
    {"\x1b""Hx", 49},  // ESC H Pc
    {"\x1b""I", 50},  // ESC I
    {"\x1b""J", 51},  // ESC J
    {"\x1b""K", 51},  // ESC K
    {"\x1b""M", 52},  // ESC M
    {"\x1b""N", 53},  // ESC N
    {"\x1b""O", 54},  // ESC O
    {"\x1b""Q", 55},  // ESC Q
    {"\x1b""R", 56},  // ESC R
    {"\x1b""S", 57},  // ESC S
    {"\x1b""s", 57},  // ESC s
    {"\x1b""T", 58},  // ESC T
    {"\x1b""t", 58},  // ESC t
    {"\x1b""U", 59},  // ESC U
    {"\x1b""V", 60},  // ESC V
    {"\x1b""W", 61},  // ESC W
    {"\x1b""Y", 62},  // ESC Y
    {"\x1b""y", 62},  // ESC y
    {"\x1b""zx\x7f", 63},  // ESC z Pc (its text ended by DEL)
    {"\x1b""Z0x\x7f", 63},  // ESC Z {012} Pc
    {"\x1b""Z~x", 64},  // ESC Z ~ Pc
    {"\x1b""\\", 65},  // ESC 0x5C
    {"\x1b""]", 66},  // ESC ]
    {"\x1b""_", 67},  // ESC _
    {"\x1b""^0", 68},  // ESC ^ {01}
    {"\x1b""`0", 69},  // ESC 0x60 {0-5}
    {"\x1b""`8", 70},  // ESC 0x60 {89}
    {"\x1b""`:", 71},  // ESC 0x60 {:;}
    {"\x1b""`<", 72},  // ESC 0x60 {<=>?@}
    {"\x1b""`6", 73},  // ESC 0x60 {67A-G}
    {"\x1b""`H", 74},  // ESC 0x60 {HI}
    {"\x1b""`J", 75},  // ESC 0x60 J
    {"\x1b""`a", 76},  // ESC 0x60 {ab}
    {"\x1b""`c", 77},  // ESC 0x60 c
    {"\x1b""a12R12C", 78},  // ESC a SP* Pn R SP* Pn C
    {"\x1b""b", 79},  // ESC b
    {"\x1b""c0x", 80},  // ESC c {0-7} Pc
    {"\x1b""c8xxxx", 80},  // ESC c 8 Pc Pc Pc Pc
    {"\x1b""c;abc\x19""", 81},  // ESC c ; Pt EM
    {"\x1b""c<", 82},  // ESC c <
    {"\x1b""c=", 83},  // ESC c =
    {"\x1b""c?x", 84},  // ESC c ? Pc
    {"\x1b""c@xx", 85},  // ESC c @ Pc Pc
    {"\x1b""cAabc\x19""", 86},  // ESC c A Pt EM
    {"\x1b""cB0", 87},  // ESC c {BC} {0-3@A-G`a-d}
    {"\x1b""cD", 88},  // ESC c {DE}
    {"\x1b""cFxxx", 89},  // ESC c F Pc Pc Pc
    {"\x1b""cFx~xx", 89},  // ESC c F Pc ~ Pc Pc
    {"\x1b""cGxx", 90},  // ESC c G Pc Pc
    {"\x1b""cGx~x", 90},  // ESC c G Pc ~ Pc
    {"\x1b""cHxxx", 91},  // ESC c H Pc Pc Pc
    {"\x1b""cHx~xx", 91},  // ESC c H Pc ~ Pc Pc
    {"\x1b""cIx", 92},  // ESC c I Pc
    {"\x1b""cK", 92},  // ESC c K
    {"\x1b""cJ", 93},  // ESC c J
    {"\x1b""cM", 93},  // ESC c M
    {"\x1b""cL", 94},  // ESC c L
    {"\x1b""cO", 94},  // ESC c O
    {"\x1b""cNxx", 95},  // ESC c N Pc Pc
    {"\x1b""cP", 96},  // ESC c P
    {"\x1b""cQ", 96},  // ESC c Q
    {"\x1b""cR", 97},  // ESC c R
    {"\x1b""cS", 97},  // ESC c S
    {"\x1b""cU", 98},  // ESC c U
    {"\x1b""d ", 99},  // ESC d SP
    {"\x1b""d!", 99},  // ESC d !
    {"\x1b""d$", 100},  // ESC d $
    {"\x1b""d%", 100},  // ESC d %
    {"\x1b""d&", 101},  // ESC d &
    {"\x1b""d'", 101},  // ESC d '
    {"\x1b""d*", 102},  // ESC d 0x2A
    {"\x1b""d+", 102},  // ESC d +
    {"\x1b""d.", 103},  // ESC d .
    {"\x1b""d/", 103},  // ESC d /
    {"\x1b""e ", 104},  // ESC e SP
    {"\x1b""e!", 104},  // ESC e !
    {"\x1b""e\"", 105},  // ESC e 0x22
    {"\x1b""e#", 105},  // ESC e 0x23
    {"\x1b""e$", 106},  // ESC e $
    {"\x1b""e%", 106},  // ESC e %
    {"\x1b""e&", 107},  // ESC e &
    {"\x1b""e'", 107},  // ESC e '
    {"\x1b""e(", 108},  // ESC e (
    {"\x1b""e)", 108},  // ESC e )
    {"\x1b""e*", 108},  // ESC e 0x2A
    {"\x1b""e+", 108},  // ESC e +
    {"\x1b""e,", 109},  // ESC e ,
    {"\x1b""e-", 109},  // ESC e 0x2D
    {"\x1b""e.", 110},  // ESC e .
    {"\x1b""e/", 110},  // ESC e /
    {"\x1b""e0", 111},  // ESC e {0-3}
    {"\x1b""e4", 112},  // ESC e {45}
    {"\x1b""e6", 113},  // ESC e {67}
    {"\x1b""e8", 114},  // ESC e {89}
    {"\x1b""e:", 115},  // ESC e {:;}
    {"\x1b""eF", 116},  // ESC e {FG}
    {"\x1b""eJ", 117},  // ESC e {JK}
    {"\x1b""eL", 118},  // ESC e {LM}
    {"\x1b""eN", 119},  // ESC e {N-Q}
    {"\x1b""eT", 120},  // ESC e {TU}
    {"\x1b""g", 121},  // ESC g
    {"\x1b""h", 122},  // ESC h
    {"\x1b""j", 123},  // ESC j
    {"\x1b""k", 124},  // ESC k
    {"\x1b""l", 125},  // ESC l
    {"\x1b""mxxx", 126},  // ESC m Pc Pc Pc
    {"\x1b""n", 127},  // ESC n
    {"\x1b""o", 127},  // ESC o
    {"\x1b""q", 128},  // ESC q
    {"\x1b""r", 128},  // ESC r
    {"\x1b""v", 129},  // ESC v
    {"\x1b""wx", 130},  // ESC w Pc
    {"\x1b""wE", 131},  // ESC w E
    {"\x1b""wF", 132},  // ESC w F
    {"\x1b""wG", 133},  // ESC w {GHI}
    {"\x1b""wJ", 134},  // ESC w J
    {"\x1b""w`", 135},  // ESC w 0x60
    {"\x1b""x0", 136},  // ESC x {0@}
    {"\x1b""x1x", 137},  // ESC x {13} Pc
    {"\x1b""xAx", 138},  // ESC x {AC} Pc
    {"\x1b""xP", 139},  // ESC x P
    {"\x1b""xR", 140},  // ESC x R
    {"\x1b""z0x", 141},  // ESC z {0-9:;<=>?} Pc
    {"\x1b""zPx", 142},  // ESC z {P-Z[\]^_} Pc
    {"\x1b""z(x", 143},  // ESC z ( Pc
    {"\x1b""fx", 143},  // ESC f Pc
    {"\x1b""z)x", 144},  // ESC z ) Pc
    {"\x1b""z\x7f""", 145},  // ESC z DEL
    {"\x1b""|", 146},  // ESC 0x7C
    {"\x1b""}", 147},  // ESC 0x7D
    {"\x1b""[x", 148},  // ESC [ Pc
    {"\x1b""~2", 149},  // ESC ~ {23}
    {"\x1b""~\"", 150},  // ESC ~ {"4@}
    {"\x1b""\x7f""", 151},  // ESC DEL
    {"\x1b""X", 152},  // ESC Pc: X starts no ESC sequence
    {"\x16""", 153},  // SYN
    {"\x1b""\x02""12", 154},  // ESC STX Pn
    {"\x1b""d,", 154},  // ESC d ,
    // The catch-alls and their neighbours.
    {"\x1bzA\x7f", 63},
    {"\x1bz5x", 141},
    {"\x1bzPx", 142},
    {"\x1bz\x7f", 145},
    {"\x1bwB", 130},
    {"\x1bwG", 133},
    {"\x1b\x01", 152},
    {"\x1b~4", 150},
    {"\x1b~\"", 150},
    {"\x1b" "cBG", 87},
    {"\x1b" "cF1~23", 89},
};

TEST_F(WyseSequences, EverySequenceReachesItsEntry) {
  // The screen's own controls may move the cursor; a reset between cases
  // keeps each case alone.
  for (const SequenceCase& c : kNormalCases) {
    wyse.Session().SelectSequenceTable(kNormalSet);
    const std::vector<uint16_t> handlers = Handlers(c.bytes);
    EXPECT_EQ(handlers, std::vector<uint16_t>{c.handler}) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST_F(WyseSequences, AnEscapeNoSequenceStartsWithReachesTheCatchAllOfItsSet) {
  EXPECT_EQ(Handlers("\x1bX"), std::vector<uint16_t>{kEscapeCharacter});
  wyse.Session().SelectSequenceTable(kMonitorSet);
  // (ESC X would end monitor mode: another character keeps the set.)
  EXPECT_EQ(Handlers("\x1bq"), std::vector<uint16_t>{kMonitorEscape});
  // Control characters are text in monitor mode.
  EXPECT_EQ(Handlers("\r\n"), std::vector<uint16_t>{});
}

TEST_F(WyseSequences, TransparentPrintSet) {
  wyse.Session().SelectSequenceTable(kTransparentPrintSet);
  EXPECT_EQ(Handlers("\r\n\x14\x1bT"),
            (std::vector<uint16_t>{kPrintCarriageReturn, kPrintLineFeed, kPrintStop, kPrintStop}));
}

TEST_F(WyseSequences, DecimalAddressesWithOrWithoutBlanks) {
  for (std::string_view bytes : {"\x1b" "a10R20C", "\x1b" "a 10R 20C"}) {
    Handlers(bytes);
    ASSERT_EQ(dispatched.size(), 1u) << bytes;
    EXPECT_EQ(dispatched[0].handler, kAddressCursorDecimal);
    EXPECT_EQ(dispatched[0].numbers, (std::vector<uint16_t>{10, 20}));
  }
}

// Numbers may not be left out: the sequence is dropped at the R, which is
// not shown.
TEST_F(WyseSequences, AnOmittedNumberDropsTheSequence) {
  EXPECT_EQ(Handlers("\x1b" "aR"), std::vector<uint16_t>{});
  EXPECT_EQ(wyse.DataLine(0), "");
  EXPECT_EQ(wyse.Cursor(), std::make_pair(1, 0));
}

TEST_F(WyseSequences, TheAnswerbackTextIsOneParameterWithoutTheEm) {
  Handlers("\x1b" "c;hello, world\x19");
  ASSERT_EQ(dispatched.size(), 1u);
  EXPECT_EQ(dispatched[0].handler, kAnswerback);
  EXPECT_EQ(dispatched[0].text, u"hello, world");
  EXPECT_EQ(wyse.DataLine(0), "");
}

// A character that continues no sequence ends it: the collected characters
// and the character itself are dropped; what follows is text again.
TEST_F(WyseSequences, AnUnmatchedCharacterIsDroppedNotShown) {
  for (std::string_view bytes : {"\x1bZAb", "\x1b" "dZb", "\x1b" "x9b", "\x1b" "eVb"}) {
    WyseHarness fresh;
    fresh.Feed(bytes);
    EXPECT_EQ(fresh.DataLine(0), "b") << ::testing::PrintToString(std::string(bytes));
  }
  // Control characters without a sequence are dropped.
  wyse.Feed(std::string("\x00\x01\x06\x10\x11\x13\x15\x19\x1c\x1d\x7f\xff", 12) + "t");
  EXPECT_EQ(wyse.DataLine(0), "t");
}

}  // namespace
}  // namespace ql::wyse::test
