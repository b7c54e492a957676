// The hosts table read from small files in a temporary home: each kind of
// source, the missing ones, the lines of a hosts file, the order of the
// names, and the kernel messages a session answers from its table.
#include "session/hoststable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "sessiontest.h"
#include "testing/temphome.h"

namespace sessiontest {
namespace {

using Entries = std::vector<HostsTable::Entry>;

class HostsTableTest : public ql::testing::TempHomeTest {
 protected:
  // The table of the section of an INI file of that content, in a file of
  // its own: the INI cache keeps what it has read.
  Entries Load(const std::string& ini, const std::u16string& section = u"telnet") {
    const std::string file = "ini" + std::to_string(++files_) + ".ini";
    Home().WriteFile(file, ini);
    HostsTable table;
    table.Load(Home().WidePath(file), section);
    return table.Entries();
  }
  // A hosts file of that content; its path.
  std::string Hosts(const std::string& relative, const std::string& content) const {
    return Home().WriteFile(relative, content);
  }

 private:
  int files_ = 0;
};

TEST_F(HostsTableTest, EachKindOfSource) {
  Hosts("lab/hosts", "10.0.0.1 labhost\n");
  Hosts("second/hosts", "10.0.0.2 second\n");
  Hosts("named.txt", "10.0.0.3 named\n");
  Home().WriteFile("emptydir/.keep", "");
  Home().SetVariable("QLHOSTDIRS",
                     Home().Path("missing") + ";;" + Home().Path("emptydir") + ":" + Home().Path("lab") + ";" +
                         Home().Path("second"));
  const std::string others = "[Hosts]\n10.9.9.9=Default\n[Lab]\n10.8.8.8=Section\n";
  struct Case {
    const char* what;
    std::string ini;
    Entries entries;
  };
  const Case cases[] = {
      {"no key: [Hosts]", "[telnet]\nOther=1\n" + others, {{u"Default", u"10.9.9.9"}}},
      {"an empty key: [Hosts]", "[telnet]\nHostsTable=\n" + others, {{u"Default", u"10.9.9.9"}}},
      {"a named section", "[telnet]\nHostsTable=[Lab]\n" + others, {{u"Section", u"10.8.8.8"}}},
      {"a section without its bracket", "[telnet]\nHostsTable=[Lab\n" + others, {{u"Section", u"10.8.8.8"}}},
      {"a variable of directories: the first that holds a hosts file",
       "[telnet]\nHostsTable=$qlhostdirs and the rest\n" + others,
       {{u"labhost", u"10.0.0.1"}}},
      {"a file, trimmed", "[telnet]\nHostsTable=  " + Home().Path("named.txt") + " \t\n" + others,
       {{u"named", u"10.0.0.3"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.ini), c.entries) << c.what;
}

TEST_F(HostsTableTest, MissingSourcesLeaveTheTableEmpty) {
  Home().SetVariable("QLNOHOSTS", Home().Path("nothing") + ";" + Home().Path("nothing2"));
  Home().SetVariable("QLUNSET", nullptr);
  struct Case {
    const char* what;
    std::string ini;
  };
  const Case cases[] = {
      {"no [Hosts]", "[telnet]\nOther=1\n"},
      {"no such section", "[telnet]\nHostsTable=[Nowhere]\n[Hosts]\n10.9.9.9=Default\n"},
      {"no such file", "[telnet]\nHostsTable=" + Home().Path("nofile") + "\n"},
      {"a directory for a file", "[telnet]\nHostsTable=" + Home().Root() + "\n"},
      {"no such variable", "[telnet]\nHostsTable=$QLUNSET\n"},
      {"no directory with a hosts file", "[telnet]\nHostsTable=$QLNOHOSTS\n"},
      {"only a $", "[telnet]\nHostsTable=$\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.ini), Entries{}) << c.what;

  HostsTable table;
  table.Load(Home().WidePath("nosuch.ini"), u"telnet");
  EXPECT_TRUE(table.Entries().empty()) << "no INI file";
}

TEST_F(HostsTableTest, HostsFileLines) {
  const std::string longLine(3000, 'x');
  struct Case {
    const char* what;
    std::string lines;
    Entries entries;
  };
  const Case cases[] = {
      {"several words and blanks", "10.1.2.3 \t alpha   beta\r\n", {{u"alpha beta", u"10.1.2.3"}}},
      {"a leading blank", "  10.1.2.3 alpha\n", {{u"alpha", u"10.1.2.3"}}},
      {"comments", "# 10.1.2.3 alpha\n#\n", {}},
      {"a later # is text", "10.1.2.4 beta # gamma\n", {{u"beta # gamma", u"10.1.2.4"}}},
      {"an address alone", "10.1.2.5\n10.1.2.6   \n", {}},
      {"blank lines", "\n \t \n\r\n", {}},
      {"the last line without a line end", "10.1.2.7 last", {{u"last", u"10.1.2.7"}}},
      {"a long line counts by its start", "10.1.2.8 " + longLine + " tail\n10.1.2.9 next\n",
       {{u"next", u"10.1.2.9"}, {u"" + std::u16string(2047 - 9, u'x'), u"10.1.2.8"}}},
      {"the /etc/hosts form", "127.0.0.1\tlocalhost\n::1     localhost ip6-localhost ip6-loopback\n",
       {{u"localhost", u"127.0.0.1"}, {u"localhost ip6-localhost ip6-loopback", u"::1"}}},
  };
  for (const Case& c : cases) {
    const std::string path = Hosts("hosts" + std::to_string(&c - cases), c.lines);
    EXPECT_EQ(Load("[telnet]\nHostsTable=" + path + "\n"), c.entries) << c.what;
  }
}

TEST_F(HostsTableTest, SectionEntriesNeedAValue) {
  const std::string nul(1, '\0');
  EXPECT_EQ(Load("[Hosts]\n10.1.2.6=Payroll\n10.1.2.7=\nhost.example=Mail relay\n10.1.2.8=" + nul + "hidden\n"),
            (Entries{{u"Mail relay", u"host.example"}, {u"Payroll", u"10.1.2.6"}}));
}

TEST_F(HostsTableTest, NamesAreSortedByTheirUnits) {
  const std::string path = Hosts("hosts", "1.0.0.1 beta\n1.0.0.2 \xC4rger\n1.0.0.3 alpha\n1.0.0.4 Zulu\n1.0.0.5 B\n");
  HostsTable table;
  Home().WriteFile("sorted.ini", "[telnet]\nHostsTable=" + path + "\n");
  table.Load(Home().WidePath("sorted.ini"), u"telnet");
  EXPECT_EQ(table.NameList(u','), u"B,Zulu,alpha,beta,\u00C4rger");
  EXPECT_EQ(table.Lookup(u"alpha"), std::optional<std::u16string>(u"1.0.0.3"));
  EXPECT_EQ(table.Lookup(u"Alpha"), std::nullopt) << "names are found by their exact spelling";
  EXPECT_EQ(table.Lookup(u"alph"), std::nullopt);
}

// The kernel messages of a session whose comms module changed.
class SessionHostsTable : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Home().WriteFile("quillon.ini", "[Hosts]\n10.0.0.5=Zeta\n10.0.0.6=alpha host\n");
    // The session read the file, missing, when it was made.
    IniCacheReload(dirs.IniPath().c_str());
    session->ChangeCommsModule(u"", true);
  }
  int64_t Message(uint32_t id, WPARAM wParam, const void* lParam) {
    return session->ProcessMessage(id, wParam, reinterpret_cast<LPARAM>(lParam));
  }
};

TEST_F(SessionHostsTable, LookUpAName) {
  HostLookupRecord record;
  record.host = u"alpha host";
  EXPECT_EQ(Message(kKernelMsgHostLookup, 0, &record), TE_OK);
  EXPECT_EQ(record.found, 1);
  EXPECT_EQ(std::u16string(record.answer), u"10.0.0.6");

  HostLookupRecord missing;
  missing.host = u"beta";
  missing.found = 7;
  EXPECT_EQ(Message(kKernelMsgHostLookup, 0, &missing), TE_OK);
  EXPECT_EQ(missing.found, 0);
  EXPECT_EQ(std::u16string(missing.answer), u"");

  HostLookupRecord wrong;
  wrong.size = 223;
  wrong.host = u"Zeta";
  EXPECT_EQ(Message(kKernelMsgHostLookup, 0, &wrong), TE_PARAM_SIZE_ERROR);
  EXPECT_EQ(wrong.found, 0) << "nothing changed";
  EXPECT_EQ(Message(kKernelMsgHostLookup, 0, nullptr), TE_INVALID_PARAM);
  HostLookupRecord unnamed;
  EXPECT_EQ(Message(kKernelMsgHostLookup, 0, &unnamed), TE_INVALID_PARAM);
}

TEST_F(SessionHostsTable, TheNameListFitsTheBuffer) {
  char16_t wide[40];
  std::fill(std::begin(wide), std::end(wide), u'#');
  EXPECT_EQ(Message(kKernelMsgHostNames, 40, wide), TE_OK);
  EXPECT_EQ(std::u16string(wide), u"Zeta,alpha host");
  EXPECT_EQ(Message(kKernelMsgHostNames, 5, wide), TE_OK);
  EXPECT_EQ(std::u16string(wide), u"Zeta");
  EXPECT_EQ(Message(kKernelMsgHostNames, 5, nullptr), TE_OK);

  char narrow[8];
  EXPECT_EQ(Message(kKernelMsgHostNamesNarrow, sizeof narrow, narrow), TE_OK);
  EXPECT_EQ(std::string(narrow), "Zeta,al");
  EXPECT_EQ(Message(kKernelMsgHostNamesNarrow, 8, nullptr), TE_OK);
}

}  // namespace
}  // namespace sessiontest
