// The ibm3164 terminfo entry as a host uses it: each capability reaches the
// control functions the command table gives it, the bytes after ESC 4 taken
// as its parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "term3164/term3164sequences.h"
#include "term3164harness.h"
#include "testing/tput.h"

namespace ql::term3164::test {
namespace {

using ql::testing::Tput;

// Global because the dispatch hook is a plain function that carries no state of its own. Handlers
// are appended in the order they run.
std::vector<uint16_t> dispatched;

void RecordDispatch(EmulSession&, uint16_t handler) { dispatched.push_back(handler); }

struct CapabilityCase {
  std::string name;
  std::string bytes;
  // The command table the terminal is put in before the bytes are fed, since the same bytes can
  // mean different things in different tables.
  int32_t table;
  std::vector<uint16_t> handlers;
  // The parameter bytes of the last ESC 4, ESC 3 or ESC x 9.
  std::vector<uint8_t> parameterBytes;
};

// Lets failure messages, and googletest's own printing of the parameter, show the capability's
// name instead of its raw escape bytes.
std::ostream& operator<<(std::ostream& out, const CapabilityCase& c) { return out << c.name; }

std::string Entry(std::string_view capability) { return Tput("ibm3164", capability); }

std::vector<CapabilityCase> Cases() {
  // The handlers are listed in the order they must run: ich1 inserts, then steps back. An empty
  // last member means that the parameter bytes are not checked. mc4 starts in the pass-through
  // table because it ends the state that mc5 begins.
  std::vector<CapabilityCase> cases = {
      {"cup", Tput("ibm3164", "cup", 5, 10), kMainTable, {kCursorAddress}, {}},
      {"clear", Entry("clear"), kMainTable, {kHome, kEraseToPageEnd}, {}},
      {"el", Entry("el"), kMainTable, {kEraseLineOrField}, {}},
      {"ed", Entry("ed"), kMainTable, {kEraseToPageEnd}, {}},
      {"il1", Entry("il1"), kMainTable, {kInsertLine}, {}},
      {"dl1", Entry("dl1"), kMainTable, {kDeleteLine}, {}},
      {"dch1", Entry("dch1"), kMainTable, {kDeleteCharacter}, {}},
      {"ich1", Entry("ich1"), kMainTable, {kInsertCharacter, kBackspace}, {}},
      {"cuf1", Entry("cuf1"), kMainTable, {kCursorRight}, {}},
      {"cub1", Entry("cub1"), kMainTable, {kCursorLeft}, {}},
      {"cuu1", Entry("cuu1"), kMainTable, {kCursorUp}, {}},
      {"cud1", Entry("cud1"), kMainTable, {kCursorDown}, {}},
      {"home", Entry("home"), kMainTable, {kHome}, {}},
      {"rev", Entry("rev"), kMainTable, {kCharacterAttribute}, {'A'}},
      {"smul", Entry("smul"), kMainTable, {kCharacterAttribute}, {'B'}},
      {"blink", Entry("blink"), kMainTable, {kCharacterAttribute}, {'D'}},
      {"bold", Entry("bold"), kMainTable, {kCharacterAttribute}, {'H'}},
      {"invis", Entry("invis"), kMainTable, {kCharacterAttribute}, {'P'}},
      {"op", Entry("op"), kMainTable, {kCharacterAttribute}, {0x20, 0x22, 0x40}},
      {"sgr0", Entry("sgr0"), kMainTable, {kCharacterAttribute, kSelectCharSet}, {0x40}},
      {"smcup", Entry("smcup"), kMainTable, {kChangeSetup, kSelectCharSet}, {'/', 'N'}},
      {"rmcup", Entry("rmcup"), kMainTable, {kChangeSetup, kSelectCharSet}, {'(', 'N'}},
      {"mc5", Entry("mc5"), kMainTable, {kBeginPassThrough}, {}},
      {"mc4", Entry("mc4"), kPrintPassThroughTable, {kEndPassThroughLevel}, {}},
  };
  // A colour command carries three bytes: 0x20, then 0x20 plus the foreground, then 0x40 plus the
  // background. So setaf 3 expects 20 23 40 and setab 3 expects 20 20 43, in hex.
  for (int32_t colour = 1; colour <= 7; ++colour) {
    cases.push_back({"setaf " + std::to_string(colour), Tput("ibm3164", "setaf", colour), kMainTable,
                     {kCharacterAttribute}, {0x20, static_cast<uint8_t>(0x20 + colour), 0x40}});
    cases.push_back({"setab " + std::to_string(colour), Tput("ibm3164", "setab", colour), kMainTable,
                     {kCharacterAttribute}, {0x20, 0x20, static_cast<uint8_t>(0x40 + colour)}});
  }
  return cases;
}

class Term3164TputCapabilities : public ::testing::TestWithParam<CapabilityCase> {};

TEST_P(Term3164TputCapabilities, ReachTheirControlFunctions) {
  const CapabilityCase& c = GetParam();
  // Stops at once if the entry yields nothing for the capability, before an empty feed produces a
  // less telling mismatch.
  ASSERT_FALSE(c.bytes.empty());
  Term3164Harness t;
  t.Terminal().SetRequestedTable(c.table);
  t.Session().SetBeforeDispatchHook(&RecordDispatch);
  // Cleared after the harness is built and the hook set, so neither an earlier case nor the setup
  // adds to the list.
  dispatched.clear();
  t.Feed(c.bytes);
  EXPECT_EQ(dispatched, c.handlers) << c;
  if (!c.parameterBytes.empty()) {
    // For smcup and rmcup this still finds the bytes of kChangeSetup, although kSelectCharSet ran
    // after it.
    const auto bytes = t.Terminal().ParameterBytes();
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), c.parameterBytes) << c;
  }
  // Writing starts on row 0, so a byte of the sequence taken as text there would show up in this
  // row.
  EXPECT_EQ(t.PageRow(0), "") << c << ": nothing written as text";
}

// No name generator is given, so googletest numbers the cases by their position in Cases().
// Inserting one in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Ibm3164Entry, Term3164TputCapabilities, ::testing::ValuesIn(Cases()));

}  // namespace
}  // namespace ql::term3164::test
