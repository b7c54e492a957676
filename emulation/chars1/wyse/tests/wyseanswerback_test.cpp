// The host's enquiries: ACK for ENQ by personality and option, and the
// answerback message loaded, switched and asked for by the host.
#include <gtest/gtest.h>

#include <string>

#include "wyseharness.h"

namespace ql::wyse::test {
namespace {

// Each test feeds host bytes to a fresh harness and compares the replies gathered by Sent(). That
// string accumulates across reads, so an unchanged value after another request proves silence. The
// escape stands apart because a hex escape inside a literal would take a following c or e as
// another digit.
const std::string kEsc = "\x1b";

TEST(WyseEnquiry, AckByPersonalityAndOption) {
  WyseHarness wyse;
  wyse.Feed("\x05");
  EXPECT_EQ(wyse.Sent(), "") << "Wyse 60 with Ack off";
  wyse.Feed(kEsc + "e7" + "\x05");
  EXPECT_EQ(wyse.Sent(), "\x06") << "Ack on";
  wyse.Feed(kEsc + "e6" + "\x05");
  EXPECT_EQ(wyse.Sent(), "\x06") << "Ack off again";

  WyseHarness wyse50;
  wyse50.Terminal().personality = TWyseProperties::kWyse50;
  wyse50.Feed("\x05");
  EXPECT_EQ(wyse50.Sent(), "\x06") << "the Wyse 50+ always answers";
  EXPECT_EQ(wyse50.DataLine(0), "");
}

TEST(WyseAnswerback, SentOnlyAfterTheHostSwitchesItOn) {
  WyseHarness wyse;
  // ESC c ; loads text up to 0x19 and ESC c < asks for it; loading works while sending is off.
  wyse.Feed(kEsc + "c;ID-7\x19" + kEsc + "c<");
  EXPECT_EQ(wyse.Terminal().Answerback, u"ID-7");
  EXPECT_EQ(wyse.Sent(), "") << "answerback off";
  wyse.Feed(kEsc + "e!" + kEsc + "c<");
  EXPECT_TRUE(wyse.Terminal().AnswerbackOn);
  EXPECT_EQ(wyse.Sent(), "ID-7");
  wyse.Feed("\x05");
  EXPECT_EQ(wyse.Sent(), "ID-7") << "ENQ never sends the answerback";
  wyse.Feed(kEsc + "e " + kEsc + "c<");
  EXPECT_EQ(wyse.Sent(), "ID-7") << "switched off";
  EXPECT_EQ(wyse.DataLine(0), "") << "nothing of the controls shown";
}

TEST(WyseAnswerback, TheWyse50IgnoresTheControls) {
  WyseHarness wyse;
  wyse.Terminal().personality = TWyseProperties::kWyse50;
  // Presetting the state lets each ignored control leave a trace: new text, a reply or a cleared
  // flag.
  wyse.Terminal().AnswerbackOn = true;
  wyse.Terminal().Answerback = u"OLD";
  wyse.Feed(kEsc + "c;ID-7\x19" + kEsc + "c<" + kEsc + "e ");
  EXPECT_EQ(wyse.Terminal().Answerback, u"OLD");
  EXPECT_TRUE(wyse.Terminal().AnswerbackOn);
  EXPECT_EQ(wyse.Sent(), "");
}

TEST(WyseAnswerback, AResetSwitchesAnswerbackAndAckOff) {
  WyseHarness wyse;
  wyse.Feed(kEsc + "c;ID-7\x19" + kEsc + "e!" + kEsc + "e7");
  wyse.Terminal().Reset(0, 0, 0);
  // With both enquiries made after the reset, either surviving switch would produce a reply.
  wyse.Feed(kEsc + "c<" + "\x05");
  EXPECT_EQ(wyse.Sent(), "");
}

}  // namespace
}  // namespace ql::wyse::test
