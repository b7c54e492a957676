// NEW-ENVIRON through the module's exports, with the fake kernel answering
// as a 5250 emulation or a 3270 display would: the replies to the host's
// SEND, byte for byte, the express-logon message, and the password
// substitution failing closed when its module is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/commsmessages.h"
#include "commsbase/cmexports.h"
#include "framework/kernelerrors.h"
#include "telnetoptions.h"
#include "telnettesting.h"

namespace ql::telnet::test {
namespace {

std::string Sub(const std::string& data) { return Bytes({IAC, SB, kOptNewEnviron}) + data + Bytes({IAC, SE}); }
std::string Send(const std::string& list) { return Sub(Bytes({kEnvironSend}) + list); }
std::string Is(const std::string& items) { return Sub(Bytes({kEnvironIs}) + items); }
// A requested item: its kind and name.
std::string Asked(int kind, const std::string& name) { return Bytes({kind}) + name; }
// An item of a reply: kind, name, VALUE, value.
std::string Item(int kind, const std::string& name, const std::string& value = "") {
  return Bytes({kind}) + name + Bytes({kEnvironValue}) + value;
}

class NewEnvironTest : public TelnetTest {
 protected:
  // A session of the emulation kind (2 a 3270 display, with TN3270E; 3 a
  // 5250 display) whose NEW-ENVIRON the host has turned on.
  void Start(int32_t kind) {
    kernel_.terminalTypes[0] = kind == 3 ? u"IBM-3179-2" : u"IBM-3278-2-E";
    kernel_.emulationKind = kind;
    Connect();
    ReadAll();
    EXPECT_EQ(Answer(Bytes({IAC, DO, kOptNewEnviron})), Bytes({IAC, WILL, kOptNewEnviron}));
  }
  std::string Answer(const std::string& received) {
    Receive({received});
    return TakeSent();
  }
};

TEST_F(NewEnvironTest, AnEmptySendIn5250ModeAnswersWithTheDeviceAndKeyboard) {
  Properties().LUname = u"QPAD01";
  kernel_.info5250[0] = "USB";
  Start(3);
  EXPECT_EQ(Answer(Send("")), Is(Item(kEnvironUserVar, "DEVNAME", "QPAD01") + Item(kEnvironUserVar, "DEVNAME", "QPAD01") +
                                 Item(kEnvironUserVar, "KBDTYPE", "USB")));
}

TEST_F(NewEnvironTest, In5250ModeTheSettingsFollowEveryReply) {
  kernel_.info5250[0] = "USB";
  kernel_.info5250[1] = "37";
  kernel_.info5250[2] = "697";
  kernel_.info5250[3] = "Y";
  Start(3);
  EXPECT_EQ(Answer(Send(Asked(kEnvironUserVar, "IBMIMENU"))),
            Is(Item(kEnvironUserVar, "IBMIMENU") + Item(kEnvironUserVar, "DEVNAME") +
               Item(kEnvironUserVar, "KBDTYPE", "USB") + Item(kEnvironUserVar, "CODEPAGE", "37") +
               Item(kEnvironUserVar, "CHARSET", "697") + Item(kEnvironUserVar, "IBMSENDCONFREC", "Y")));
}

struct SendCase {
  const char* name;
  void (*settings)(TTelnetPropertiesEx&);
  std::string list;
  std::string items;
};

void NoSettings(TTelnetPropertiesEx&) {}

// Replies of a 3270 display, which adds nothing after the items asked for.
TEST_F(NewEnvironTest, SendTable) {
  const SendCase cases[] = {
      {"a VAR DEVNAME is answered as the USERVAR it is", [](TTelnetPropertiesEx& p) { p.LUname = u"LU01"; },
       Asked(kEnvironVar, "DEVNAME"), Item(kEnvironUserVar, "DEVNAME", "LU01")},
      {"an empty setting is sent without value bytes", &NoSettings, Asked(kEnvironUserVar, "IBMIMENU"),
       Item(kEnvironUserVar, "IBMIMENU")},
      {"a setting is sent with its value", [](TTelnetPropertiesEx& p) { p.IBMPROGRAM = u"STRPGM"; },
       Asked(kEnvironUserVar, "IBMPROGRAM"), Item(kEnvironUserVar, "IBMPROGRAM", "STRPGM")},
      {"IBM names the first variable that begins with it", &NoSettings, Asked(kEnvironUserVar, "IBM"),
       Item(kEnvironUserVar, "IBMRSEED")},
      {"a 17-byte seed name makes no substitution", [](TTelnetPropertiesEx& p) { p.EncryptionReqd = true; },
       Asked(kEnvironUserVar, "IBMRSEED123456789"), Item(kEnvironUserVar, "IBMRSEED")},
      {"express logon on", [](TTelnetPropertiesEx& p) {
         p.ELFEnabled = true;
         p.ELFApplId = u"APP1";
       },
       Asked(kEnvironUserVar, "IBMELF") + Asked(kEnvironUserVar, "IBMAPPLID"),
       Item(kEnvironUserVar, "IBMELF", "YES") + Item(kEnvironUserVar, "IBMAPPLID", "APP1")},
      {"express logon off", [](TTelnetPropertiesEx& p) { p.ELFApplId = u"APP1"; },
       Asked(kEnvironUserVar, "IBMELF") + Asked(kEnvironUserVar, "IBMAPPLID"),
       Item(kEnvironUserVar, "IBMELF", "NO") + Item(kEnvironUserVar, "IBMAPPLID")},
      {"a 3270 host gets no password, over TLS neither",
       [](TTelnetPropertiesEx& p) {
         p.Password = u"pw";
         p.SSLEnabled = TTelnetProperties::kSecuritySsl;
         p.PasswordInClear = true;
       },
       Asked(kEnvironUserVar, "IBMSUBSPW"), Item(kEnvironUserVar, "IBMSUBSPW")},
      {"unknown names are skipped", &NoSettings, Asked(kEnvironUserVar, "NOSUCH") + Asked(kEnvironVar, "USER"),
       Item(kEnvironVar, "USER")},
      {"a list that begins with a name asks for a VAR", &NoSettings, "JOB", Item(kEnvironVar, "JOB")},
      {"a kind without names sends the variables with values", [](TTelnetPropertiesEx& p) { p.LUname = u"LU01"; },
       Bytes({kEnvironVar, kEnvironUserVar}), Item(kEnvironUserVar, "DEVNAME", "LU01")},
      {"ESC makes the next byte part of the name; values are escaped",
       [](TTelnetPropertiesEx& p) { p.IBMCURLIB = std::u16string(u"L\x01\x02") + char16_t(0xFF) + u"\x03"; },
       Bytes({kEnvironUserVar}) + "IBMCUR" + Bytes({kEnvironEsc}) + "LIB",
       Bytes({kEnvironUserVar}) + "IBMCURLIB" + Bytes({kEnvironValue, 'L', kEnvironEsc, 1, kEnvironEsc, 2, IAC, IAC,
                                                      kEnvironEsc, 3})},
  };
  for (const SendCase& test : cases) {
    SCOPED_TRACE(test.name);
    test.settings(Properties());
    Start(2);
    EXPECT_EQ(Answer(Send(test.list)), Is(test.items));
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
    Properties().SetDefaults(-1);
    for (std::u16string& value : Properties().environValues) value.clear();
  }
}

// Values once assigned stay: a later request for all user variables
// returns them, but never the password, which goes only by name.
TEST_F(NewEnvironTest, AssignedValuesStayForLaterRequests) {
  Properties().IBMCURLIB = u"QGPL";
  Properties().Password = u"secret";
  Start(2);
  Answer(Send(Asked(kEnvironUserVar, "IBMCURLIB") + Asked(kEnvironUserVar, "IBMSUBSPW")));
  EXPECT_EQ(Answer(Send(Bytes({kEnvironUserVar}))), Is(Item(kEnvironUserVar, "IBMCURLIB", "QGPL")));
}

// Without the substitution module beside the telnet module the reply
// fails closed: the seed and the password go out empty, never in clear.
TEST_F(NewEnvironTest, AMissingSubstitutionModuleFailsClosed) {
  Properties().EncryptionReqd = true;
  Properties().User = u"QUSER";
  Properties().Password = u"secret";
  Start(3);
  kernel_.shownMessages.clear();
  EXPECT_EQ(Answer(Send(Asked(kEnvironUserVar, "IBMRSEEDABCDEFGH") +
                        Asked(kEnvironUserVar, "IBMSUBSPW"))),
            Is(Item(kEnvironUserVar, "IBMRSEED") + Item(kEnvironUserVar, "IBMSUBSPW") +
               Item(kEnvironUserVar, "DEVNAME")));
  ASSERT_EQ(kernel_.shownMessages.size(), 1u);
  EXPECT_EQ(kernel_.shownMessages[0].text, u"Password substitution module pwsub.dll not found");
}

struct PasswordCase {
  const char* name;
  int32_t security;
  bool inClear;
  std::string asked;
  std::string items;
};

// The password in clear is for the 5250 sign-on over TLS, or in clear where
// the session allows it; only its whole name asks for it.
TEST_F(NewEnvironTest, The5250PasswordGoesOnlyOverTlsOrWhereAllowed) {
  const std::string password = Asked(kEnvironUserVar, "IBMSUBSPW");
  const PasswordCase cases[] = {
      {"plain TCP", TTelnetProperties::kSecurityNone, false, password, Item(kEnvironUserVar, "IBMSUBSPW")},
      {"plain TCP, allowed in clear", TTelnetProperties::kSecurityNone, true, password,
       Item(kEnvironUserVar, "IBMSUBSPW", "secret")},
      {"TLS", TTelnetProperties::kSecuritySsl, false, password, Item(kEnvironUserVar, "IBMSUBSPW", "secret")},
      {"a name that only begins like it, over TLS", TTelnetProperties::kSecuritySsl, true,
       Asked(kEnvironUserVar, "IBMS") + Asked(kEnvironUserVar, "IBMSUBSP"), ""},
  };
  for (const PasswordCase& test : cases) {
    SCOPED_TRACE(test.name);
    Properties().Password = u"secret";
    Properties().SSLEnabled = test.security;
    Properties().PasswordInClear = test.inClear;
    Start(3);
    EXPECT_EQ(Answer(Send(test.asked)), Is(test.items + Item(kEnvironUserVar, "DEVNAME")));
    ASSERT_EQ(CmDisconnect(handle_), TE_OK);
    Properties().SetDefaults(-1);
    for (std::u16string& value : Properties().environValues) value.clear();
  }
}

TEST_F(NewEnvironTest, ExpressLogonMessage) {
  Properties().ELFApplId = u"APP2";
  Start(3);
  const std::string head = Bytes({IAC, SB, kOptNewEnviron, kEnvironInfo, kEnvironUserVar}) + "IBMAPPLID" +
                           Bytes({kEnvironValue});
  EXPECT_EQ(CmMessage(handle_, kCmMsgExpressLogon, 0, reinterpret_cast<LPARAM>("APP1")), TE_OK);
  EXPECT_EQ(TakeSent(), head + "APP1" + Bytes({IAC, SE}));
  // No text: the setting's id.
  EXPECT_EQ(CmMessage(handle_, kCmMsgExpressLogon, 0, reinterpret_cast<LPARAM>("")), TE_OK);
  EXPECT_EQ(TakeSent(), head + "APP2" + Bytes({IAC, SE}));
  EXPECT_EQ(CmMessage(handle_, kCmMsgExpressLogon, 0, 0), TE_OK);
  EXPECT_EQ(TakeSent(), head + "APP2" + Bytes({IAC, SE}));
}

TEST_F(NewEnvironTest, Negotiation) {
  Start(3);
  EXPECT_EQ(Answer(Bytes({IAC, DO, kOptNewEnviron})), "");
  EXPECT_EQ(Answer(Bytes({IAC, WILL, kOptNewEnviron})), "");
  EXPECT_EQ(Answer(Bytes({IAC, WONT, kOptNewEnviron})), "");
  // IS and INFO from the host are not answered.
  EXPECT_EQ(Answer(Sub(Bytes({kEnvironIs}))), "");
  EXPECT_EQ(Answer(Sub(Bytes({kEnvironInfo}))), "");
  EXPECT_EQ(Answer(Bytes({IAC, DONT, kOptNewEnviron})), Bytes({IAC, WONT, kOptNewEnviron}));
  EXPECT_EQ(Answer(Send("")), "");
}

}  // namespace
}  // namespace ql::telnet::test
