// The hp70092 terminfo entry as a host program uses it: what each of its
// capabilities sends reaches the dispatch entry of its function, with the
// parameters the function reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulbase/emulsession.h"
#include "termhp/hpparameters.h"
#include "termhp/hpsequences.h"
#include "testing/tput.h"
#include "termhpharness.h"

namespace ql::termhp::test {
namespace {

using ql::testing::Tput;

// One dispatch, with its sequence copied so that it can be read after the feed.
struct Reached {
  uint16_t handler;
  std::u16string sequence;
};
// Shared by the hook and the tests; HandlersOf() empties it first, so it holds the dispatches of
// the latest feed.
std::vector<Reached> reached;

void Record(EmulSession& session, uint16_t handler) {
  reached.push_back({handler, std::u16string(session.CollectedParameters().sequence)});
}

// Returns the handlers in dispatch order. The sequences remain in the record, where the tests read
// the parameters afterwards.
std::vector<uint16_t> HandlersOf(TermHpHarness& hp, const std::string& bytes) {
  reached.clear();
  hp.Feed(bytes);
  std::vector<uint16_t> handlers;
  for (const Reached& entry : reached) handlers.push_back(entry.handler);
  return handlers;
}

// The letters and values of a parameterised sequence, as "5y,10C".
std::string Parameters(const std::u16string& sequence) {
  std::string text;
  for (const HpParameter& parameter : ReadHpParameters(sequence, 3)) {
    if (!text.empty()) text += ',';
    // The value is written whether or not digits were sent, and the sign is left out. An expected
    // "0J" therefore does not tell a written 0 from a missing number.
    text += std::to_string(parameter.value) + static_cast<char>(parameter.letter);
  }
  return text;
}

struct CapabilityCase {
  const char* capability;
  // In the order they must be reached; "clear" takes two, the cursor address and then the
  // clearing.
  std::vector<uint16_t> handlers;
  // The last sequence's parameters, when it has them.
  const char* parameters = nullptr;
};

TEST(TermHpTput, EachCapabilityReachesItsEntry) {
  const CapabilityCase cases[] = {
      {"clear", {kCursorAddress, kClearDisplay}, nullptr},
      {"el", {kClearLine}},
      {"il1", {kInsertLine}},
      {"dl1", {kDeleteLine}},
      {"dch1", {kDeleteCharacter}},
      {"smir", {kInsertCharacterOn}},
      {"rmir", {kInsertCharacterOff}},
      {"smso", {kEnhancement}, "0J"},
      {"rev", {kEnhancement}, "0B"},
      {"smul", {kEnhancement}, "0D"},
      {"blink", {kEnhancement}, "0A"},
      {"dim", {kEnhancement}, "0H"},
      {"sgr0", {kEnhancement}, "0@"},
      {"smacs", {kLineDrawing}},
      {"rmacs", {kLineDrawing}},
      {"smln", {kFamily}, "0B"},
      {"rmln", {kFamily}, "0@"},
      {"smkx", {kFamily}, "1A"},
      {"rmkx", {kFamily}, "0A"},
      {"tbc", {kClearAllTabs}},
      {"hts", {kSetTab}},
      {"cbt", {kBackTab}},
      {"ri", {kRollDown}},
      {"cuf1", {kCursorRight}},
      {"cub1", {kBackspace}},
      {"cuu1", {kCursorUp}},
      {"cud1", {kCursorDown}},
      {"ht", {kTab}},
  };
  // One terminal takes all the capabilities in turn, so modes set by one case are still in force
  // for the next.
  TermHpHarness hp;
  hp.Session().SetBeforeDispatchHook(&Record);
  for (const CapabilityCase& c : cases) {
    const std::string bytes = Tput("hp70092", c.capability);
    // An empty string would dispatch nothing and look like a fault of the terminal, so a
    // capability that yields no bytes stops the test here.
    ASSERT_FALSE(bytes.empty()) << c.capability;
    EXPECT_EQ(HandlersOf(hp, bytes), c.handlers) << c.capability;
    // The handler check above lets the test go on after a mismatch, so the record may be empty and
    // back() would then be undefined.
    if (c.parameters && !reached.empty()) {
      EXPECT_EQ(Parameters(reached.back().sequence), c.parameters) << c.capability;
    }
  }
}

TEST(TermHpTput, AddressingCarriesItsRowsAndColumns) {
  TermHpHarness hp;
  hp.Session().SetBeforeDispatchHook(&Record);
  EXPECT_EQ(HandlersOf(hp, Tput("hp70092", "cup", 5, 10)), std::vector<uint16_t>{kCursorAddress});
  // cup takes the row first. The lower-case letter continues the sequence and the upper-case one
  // ends it, so 5 and 10 arrive as "5y,10C" in a single dispatch.
  EXPECT_EQ(Parameters(reached[0].sequence), "5y,10C");
  EXPECT_EQ(HandlersOf(hp, Tput("hp70092", "hpa", 30)), std::vector<uint16_t>{kCursorAddress});
  EXPECT_EQ(Parameters(reached[0].sequence), "30C");
  EXPECT_EQ(HandlersOf(hp, Tput("hp70092", "vpa", 12)), std::vector<uint16_t>{kCursorAddress});
  EXPECT_EQ(Parameters(reached[0].sequence), "12Y");
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(HandlersOf(hp, Tput("hp70092", "clear")), (std::vector<uint16_t>{kCursorAddress, kClearDisplay}));
  // The address is the first of the two dispatches; the last one carries no parameters.
  EXPECT_EQ(Parameters(reached[0].sequence), "0y,0C");
}

}  // namespace
}  // namespace ql::termhp::test
