// Configuration as a host program sees it through qln4core.so: the default
// configuration of a new user, configuration files, the global settings and
// properties by name.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "api/events.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "barekerneltest.h"
#include "testing/textforms.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

using ql::testing::TempHome;

// The full text expected in a new user's default.qlc, compared byte for byte. Key order, key
// spelling and the bare LF line ends are all part of the expectation, so a change to the built-in
// default has to be repeated here exactly.
constexpr char kDefaultSessionConfig[] =
    "[Version]\nMajor=2\n\n[Session]\nDescription=%T - %S\nStatusBarText=%H%,%P%,%M%,%B%,%U%,%A%,%L\n"
    "IconCaption=\nEmulation=ansi.dll\nCommunications=telnet.dll\nFileTransfer=\n\n[Display]\nBaseFontFile=\n"
    "AutoScale=1\nSmoothScaling=1\nBaseFont=45 20 0 0 400 0 0 0 0 32 45 239 1 \"Courier New\"\nDisconScreenMode=1\n"
    "DisconScreeenBgColour=300000\nDisconScreeenFgColour=808080\n\n[Colours]\nScheme=Terminal\n";

// A handle no session has.
constexpr uint64_t kNoSession = 0xBAD0BAD0;

// Works in a temporary home that holds both an installation tree (GlobalDir) and a user tree
// (UserDir). Tests place files in either one before the call that reads them, then check the
// answers of the exports and the bytes left on disk.
class KernelHostConfig : public BareKernelTest {
 protected:
  // The variable points into the temporary home, so the base set-up has to come first. It is in
  // place before a test initialises the kernel, which then takes its installation files from
  // GlobalDir.
  void SetUp() override {
    KernelHostTest::SetUp();
    Home().SetVariable("QUILLON_COMMON_DIR", Home().Path("install"));
  }
  void TearDown() override {
    // TearDown also runs after a fatal failure in SetUp, when this entry may still be null. The
    // record with 0 undoes the 1 that HostedModeCreatesNothing passes, so that hosted mode is not
    // left on.
    if (api.QuillonPreInitialise) {
      const PreInitialiseRecord plain{8, 0};
      api.QuillonPreInitialise(&plain);
    }
    KernelHostTest::TearDown();
  }

  // The installation's global configuration directory and the user's.
  std::string GlobalDir() const { return Home().Path("install/Corvane/Quillon4"); }
  std::string UserDir() const { return Home().Path(".config/Corvane/Quillon4"); }
  std::string UserFile(const std::string& name) const { return UserDir() + "/" + name; }
  // Creates the parent directories first, because an output stream does not. Binary mode keeps
  // CRLF and byte-order marks as given, an existing file is replaced, and the temporary stream
  // closes the file before the kernel can look at it.
  static void Write(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // Gives bare names in sorted order, since directory iteration has no fixed order and the tests
  // compare whole lists. A directory that does not exist counts as empty; iterating over it would
  // throw.
  std::vector<std::string> UserFiles() const {
    std::vector<std::string> names;
    if (!std::filesystem::exists(UserDir())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(UserDir()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The null name makes the session start on the user's default.qlc. A failed start is recorded
  // with EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
  uint64_t StartedSession() {
    const uint64_t session = CreateSession();
    EXPECT_EQ(api.SessionStartW(session, nullptr), TE_OK);
    return session;
  }
  // Reads a property as UTF-16 text, which is type 2; the tests use 1 for narrow text and 0 for an
  // integer. The size goes in as bytes, here 800, or 399 characters and the terminator. The zeroed
  // buffer makes a failed read come back as empty text.
  std::u16string Text(uint64_t session, const char16_t* name) {
    char16_t buffer[400] = {};
    uint64_t size = sizeof buffer;
    EXPECT_EQ(api.PropGetValueW(session, name, 2, buffer, &size), TE_OK) << ql::Utf16ToUtf8(ql::View(name));
    return buffer;
  }
  // Hands the result code back unchecked, so that each caller decides whether a failure ends the
  // test.
  int64_t SetText(uint64_t session, const char16_t* name, const std::u16string& value) {
    return api.PropSetValueW(session, name, 2, value.c_str());
  }
  // The configuration XML of an element of the session (1 its comms, 2 its
  // emulation, with the catalogue of the modules that could replace it).
  std::u16string ConfigXml(uint64_t session, int32_t id) {
    // The first call has no buffer and only learns the length, which counts UTF-16 units with the
    // terminator: 500 characters of XML give 501. The second call fills the string, and the
    // terminator is then cut off. The empty check keeps a length of 0 from wrapping around in the
    // subtraction.
    uint64_t required = 0;
    EXPECT_EQ(api.ConfigGetXMLW(session, id, nullptr, 0, &required), TE_BUFFTOOSMALL);
    std::u16string text(required, u'\0');
    EXPECT_EQ(api.ConfigGetXMLW(session, id, text.data(), required, nullptr), TE_OK);
    text.resize(text.empty() ? 0 : required - 1);
    return text;
  }
};

// Creating a session is enough to write these files; it need not be started. The list of names is
// exact, so a new default file has to be added here in its sorted place.
TEST_F(KernelHostConfig, FirstSessionWritesTheDefaultFiles) {
  ASSERT_EQ(Initialise(), TE_OK);
  CreateSession();
  EXPECT_EQ(UserFiles(), (std::vector<std::string>{"default.cmp", "default.hsp", "default.key", "default.qlc",
                                                   "menus.mnu", "quillon.clr"}));
  EXPECT_EQ(TempHome::ReadFile(UserFile("default.qlc")), kDefaultSessionConfig);
  EXPECT_EQ(TempHome::ReadFile(UserFile("default.cmp")), "[Version]\nMajor=2\n");
  EXPECT_EQ(TempHome::ReadFile(UserFile("menus.mnu")), "[Version]\nMajor=1\n");
  // Only the two ends of the colour file are pinned: the scheme list with the first palette entry,
  // and the closing sections. The colours between them can change without failing this test.
  const std::string colours = TempHome::ReadFile(UserFile("quillon.clr"));
  EXPECT_TRUE(colours.starts_with("[ColourSchemes]\nTerminal=1\n\n[Colours_Terminal]\nPalette0=0 7f0000 "));
  EXPECT_TRUE(colours.ends_with("ColoursUsed=16\n\n[Version]\nMajor=1\n"));
  EXPECT_TRUE(std::filesystem::is_directory(Home().Path(".local/state/Corvane/Quillon4")));

  // Made once: a second session finds default.qlc and adds nothing.
  std::filesystem::remove(UserFile("default.cmp"));
  CreateSession();
  EXPECT_FALSE(std::filesystem::exists(UserFile("default.cmp")));
}

// Both .qlc files are copied, not just the default one, and with their CRLF line ends untouched.
// The installation's default.qlc takes the place of the built-in text.
TEST_F(KernelHostConfig, TheInstallationsDefaultsAreCopied) {
  Write(GlobalDir() + "/default.qlc", "[Session]\r\nDescription=Site default\r\n");
  Write(GlobalDir() + "/branch.qlc", "[Session]\r\nDescription=Branch\r\n");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartedSession();
  EXPECT_EQ(TempHome::ReadFile(UserFile("default.qlc")), "[Session]\r\nDescription=Site default\r\n");
  EXPECT_EQ(TempHome::ReadFile(UserFile("branch.qlc")), "[Session]\r\nDescription=Branch\r\n");
  EXPECT_EQ(Text(session, u"Description"), u"Site default") << "the start loads it";
}

TEST_F(KernelHostConfig, AUserWithADefaultConfigurationGetsNothingMore) {
  // The content is no settings text at all: the mere presence of default.qlc decides that nothing
  // is created. The session is not started, so the file is not needed as a configuration here.
  Write(UserFile("default.qlc"), "mine");
  ASSERT_EQ(Initialise(), TE_OK);
  CreateSession();
  EXPECT_EQ(UserFiles(), (std::vector<std::string>{"default.qlc"}));
  EXPECT_EQ(TempHome::ReadFile(UserFile("default.qlc")), "mine");
}

TEST_F(KernelHostConfig, HostedModeCreatesNothing) {
  // The second member turns hosted mode on, and the record is passed before the kernel is
  // initialised. TearDown sets it back.
  const PreInitialiseRecord hosted{8, 1};
  ASSERT_EQ(api.QuillonPreInitialise(&hosted), TE_OK);
  ASSERT_EQ(Initialise(), TE_OK);
  CreateSession();
  EXPECT_TRUE(UserFiles().empty());
}

TEST_F(KernelHostConfig, AFailedDefaultConfigurationFailsTheSession) {
  // A plain file where the directory belongs makes its creation fail whatever rights the test runs
  // with; permission bits alone would not stop root. Initialising still succeeds, and the failure
  // first shows when a session is created.
  Write(Home().Path(".config/Corvane/Quillon4"), "a file in the way");
  ASSERT_EQ(Initialise(), TE_OK);
  uint64_t session = 0;
  EXPECT_EQ(api.SessionCreate(&session), TE_NO_PERMISSION);
  // No handle is given out on failure, so the details are fetched with session 0 below. That call
  // takes its buffer length in characters, 300, and not in bytes as the property calls do.
  EXPECT_EQ(session, 0u);
  int32_t code = 0;
  char16_t text[300] = {};
  ASSERT_EQ(api.GetLastErrorInfoW(0, &code, text, 300), TE_OK);
  EXPECT_EQ(code, TE_NO_PERMISSION);
  EXPECT_EQ(std::u16string(text), u"Could not create directory \"" + ql::Utf8ToUtf16(UserDir()) + u"\"");
}

TEST_F(KernelHostConfig, ConfigurationFileRoundTrip) {
  ASSERT_EQ(Initialise(), TE_OK);
  Write(UserFile("site.qlc"), "[Session]\r\nDescription=Site\r\nHLLAPILongName=Long\r\n");
  const uint64_t session = StartedSession();
  ASSERT_EQ(api.ConfigLoadW(session, u"site.qlc"), TE_OK);
  EXPECT_EQ(Text(session, u"Description"), u"Site");
  // The bare name given to the load was looked up in the user's directory, and the session
  // remembers the full path. ConfigSave below writes to that path without being given a name.
  EXPECT_EQ(Text(session, u"SessionFile"), ql::Utf8ToUtf16(UserFile("site.qlc")));

  ASSERT_EQ(SetText(session, u"Description", u"Changed"), TE_OK);
  // Set through the narrow call with a prefix and read back below through the wide call without
  // one; both reach the same property.
  ASSERT_EQ(api.PropSetValueM(session, "kernel.LoginName", 1, "operator"), TE_OK);
  ASSERT_EQ(api.ConfigSave(session), TE_OK);
  // Kept for two later checks: the plain login name must not occur in it, and saving under another
  // name must leave this file identical.
  const std::string saved = TempHome::ReadFile(UserFile("site.qlc"));
  EXPECT_NE(saved.find("Description=Changed\r\n"), std::string::npos);
  EXPECT_NE(saved.find("HLLAPILongName=Long\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[UserDetails]"), std::string::npos);
  EXPECT_EQ(saved.find("operator"), std::string::npos) << "kept scrambled";

  ASSERT_EQ(SetText(session, u"Description", u"Copied"), TE_OK);
  ASSERT_EQ(api.ConfigSaveAsM(session, "copy.qlc"), TE_OK);
  EXPECT_EQ(TempHome::ReadFile(UserFile("site.qlc")), saved) << "the old file stays as it was";
  EXPECT_NE(TempHome::ReadFile(UserFile("copy.qlc")).find("Description=Copied\r\n"), std::string::npos);
  // Saving under a new name moves the session over to that file, so a later ConfigSave would go to
  // copy.qlc.
  EXPECT_EQ(Text(session, u"SessionFile"), ql::Utf8ToUtf16(UserFile("copy.qlc")));

  // A second session reads what the first one saved. It gets \"Changed\" and not \"Copied\", which
  // went to the other file only, and it turns the scrambled login name back into \"operator\".
  const uint64_t other = StartedSession();
  ASSERT_EQ(api.ConfigLoadM(other, "site.qlc"), TE_OK);
  EXPECT_EQ(Text(other, u"Description"), u"Changed");
  EXPECT_EQ(Text(other, u"LoginName"), u"operator");

  // A new configuration has no file name, so a plain save has nowhere to write. Saving under a
  // path whose directories do not exist is refused as well.
  ASSERT_EQ(api.ConfigNew(session), TE_OK);
  EXPECT_EQ(api.ConfigSave(session), TE_NOFILENAME);
  EXPECT_EQ(api.ConfigSaveAsW(session, Home().WidePath("no/such/dir/x.qlc").c_str()), TE_INVALID_PATH);

  uint64_t required = 0;
  EXPECT_EQ(api.ConfigGetXMLW(session, 0, nullptr, 0, &required), TE_BUFFTOOSMALL);
  // The length includes the terminator, so 1 would mean an empty document.
  EXPECT_GT(required, 1u);
  EXPECT_EQ(api.ConfigSetXMLW(session, 0, u"<Config/>"), TE_OK);
  EXPECT_EQ(api.ConfigSetXMLW(session, 0, nullptr), TE_INVALID_PARAM);
  // The same null arguments give two different codes: the handle is judged before the rest of the
  // call.
  EXPECT_EQ(api.PropXMLGetInfoW(session, nullptr, nullptr, 0), TE_FAIL);
  EXPECT_EQ(api.PropXMLGetInfoW(kNoSession, nullptr, nullptr, 0), TE_INVALID_HANDLE);
}

// Configuration files written by editors that mark their text form: UTF-8
// and UTF-16 (both byte orders) after their byte-order mark are read as
// such and written back in the form they came in.
TEST_F(KernelHostConfig, FilesInUnicodeFormsAreReadAndKeptInTheirForm) {
  ASSERT_EQ(Initialise(), TE_OK);
  for (const ql::testing::TextForm& form : ql::testing::kTextForms) {
    SCOPED_TRACE(form.name);
    const std::string name = std::string(form.name) + ".qlc";
    const std::u16string content = u"[Session]\r\nDescription=\u00dcbersicht\r\nHLLAPILongName=Long\r\n";
    // The mark goes in front unencoded, as bytes, and only the text is passed through the form's
    // encoding. The umlaut is outside ASCII, so a file read in the wrong form would show up in the
    // description.
    Write(UserFile(name), form.mark + form.encode(content));
    const uint64_t session = StartedSession();
    ASSERT_EQ(api.ConfigLoadW(session, ql::Utf8ToUtf16(name).c_str()), TE_OK);
    EXPECT_EQ(Text(session, u"Description"), u"\u00dcbersicht");
    EXPECT_EQ(Text(session, u"HLLAPILongName"), u"Long");

    ASSERT_EQ(SetText(session, u"Description", u"Ge\u00e4ndert"), TE_OK);
    ASSERT_EQ(api.ConfigSave(session), TE_OK);
    const std::string saved = TempHome::ReadFile(UserFile(name));
    // Fatal on failure, because the next line cuts off as many bytes as the mark has and would
    // otherwise search a shifted text.
    ASSERT_TRUE(saved.starts_with(form.mark)) << "the form is kept";
    const std::string text = saved.substr(std::string_view(form.mark).size());
    // The three lines are looked for as one run: the changed value has to stay in its old place,
    // directly between the section header and the untouched key.
    EXPECT_NE(text.find(form.encode(u"[Session]\r\nDescription=Ge\u00e4ndert\r\nHLLAPILongName=Long\r\n")),
              std::string::npos);
    // The first and the last match are at the same position only if the header occurs once. A
    // saver that did not recognise the encoded header would add a second section.
    EXPECT_EQ(text.find(form.encode(u"[Session]")), text.rfind(form.encode(u"[Session]"))) << "one section";
    // Catches a line end that was kept with its carriage return and then given another one, which
    // would read CR CR LF.
    EXPECT_EQ(text.find(form.encode(u"\r\r")), std::string::npos) << "line ends written whole";

    const uint64_t other = StartedSession();
    ASSERT_EQ(api.ConfigLoadW(other, ql::Utf8ToUtf16(name).c_str()), TE_OK);
    EXPECT_EQ(Text(other, u"Description"), u"Ge\u00e4ndert");
  }
}

// A file that cannot be read as settings is refused with a clear error: a
// session is not started on it, a running session keeps its settings, and
// the file is never written over.
TEST_F(KernelHostConfig, AFileThatCannotBeReadAsSettingsIsRefused) {
  ASSERT_EQ(Initialise(), TE_OK);
  // Three kinds of damage: marked UTF-16 with one odd byte at the end, marked UTF-8 in which the
  // lead byte C3 is followed by \"(\" instead of a continuation byte, and UTF-16 without a mark,
  // whose ASCII letters each bring a zero byte.
  const std::string damaged[] = {
      ql::testing::kUtf16LittleEndianMark + ql::testing::Utf16Bytes(u"[Session]\r\nDescription=Cut\r\n", false) + "x",
      "\xEF\xBB\xBF[Session]\r\nDescription=\xC3(\r\n",
      ql::testing::Utf16Bytes(u"[Session]\r\nDescription=Unmarked\r\n", false),
  };
  for (const std::string& content : damaged) {
    // The first eight bytes are enough to tell the cases apart, and printing them escaped keeps
    // marks and zero bytes readable in the failure output.
    SCOPED_TRACE(::testing::PrintToString(content.substr(0, 8)));
    Write(UserFile("damaged.qlc"), content);
    const uint64_t session = CreateSession();
    std::vector<std::pair<int32_t, std::u16string>> messages;
    uint32_t registration = 0;
    // The lambda captures nothing, so that it converts to the plain function pointer the call
    // expects. The list travels as the user data number, and the text is copied into a string of
    // its own during the callback.
    ASSERT_EQ(api.RegisterEvent(
                  session, NEV_MESSAGE, reinterpret_cast<uint64_t>(&messages),
                  [](uint64_t, uint32_t, uint64_t list, uint64_t, uint64_t lParam) {
                    const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
                    const int32_t code = info->errorId;
                    const char16_t* text = info->stringParam;
                    reinterpret_cast<decltype(messages)*>(list)->emplace_back(code, text);
                    return 0;
                  },
                  &registration),
              TE_OK);
    EXPECT_EQ(api.SessionStartW(session, u"damaged.qlc"), TE_CONFIG_FILE_ERROR);
    EXPECT_EQ(StateOf(session), 0) << "not started";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, TE_CONFIG_FILE_ERROR);
    // The message starts with the full path and a colon. What follows differs with the kind of
    // damage and is not pinned.
    EXPECT_TRUE(messages[0].second.starts_with(ql::Utf8ToUtf16(UserFile("damaged.qlc")) + u": "))
        << ql::Utf16ToUtf8(messages[0].second);

    // The refused start has not used the session up: it can still start on the default
    // configuration. A refused load then has to leave the value set here alone.
    ASSERT_EQ(api.SessionStartW(session, nullptr), TE_OK);
    ASSERT_EQ(SetText(session, u"Description", u"Kept"), TE_OK);
    EXPECT_EQ(api.ConfigLoadW(session, u"damaged.qlc"), TE_CONFIG_FILE_ERROR);
    EXPECT_EQ(Text(session, u"Description"), u"Kept");
    EXPECT_EQ(TempHome::ReadFile(UserFile("damaged.qlc")), content);
  }
}

TEST_F(KernelHostConfig, NotRunningSessionsLoadAndSaveNothing) {
  ASSERT_EQ(Initialise(), TE_OK);
  // Created but not started. Creation has already written default.qlc, so the load below is
  // refused because of the session's state and not for want of a file.
  const uint64_t session = CreateSession();
  EXPECT_EQ(api.ConfigLoadW(session, u"default.qlc"), TE_SESSION_NOT_RUNNING);
  // Removed so that its presence after the refused save proves that this very call wrote it.
  std::filesystem::remove(Home().Path("quillon.ini"));
  EXPECT_EQ(api.ConfigSave(session), TE_SESSION_NOT_RUNNING);
  EXPECT_TRUE(std::filesystem::exists(Home().Path("quillon.ini"))) << "the global settings are saved first";
  EXPECT_EQ(api.ConfigSaveAsW(session, u"x.qlc"), TE_SESSION_NOT_RUNNING);
  EXPECT_EQ(api.ConfigNew(kNoSession), TE_INVALID_HANDLE);
}

// Every name asked through the exports, with what get, set and the
// information answer. No module is bound to the session.
TEST_F(KernelHostConfig, PropertyRouting) {
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartedSession();
  // The result codes expected from reading, writing and asking for the information of one name.
  struct Case {
    const char16_t* name;
    int64_t get;
    int64_t set;
    int64_t info;
  };
  // Prefixes and names ignore case. The \"kernel.\" prefix confines the search to the kernel, so
  // Autowrap is unknown there, while the bare name is passed on and ends at the absent module. A
  // module prefix wins even over a name the kernel has, as \"comms.HLLAPILongName\" shows. The
  // information call answers unknown wherever get and set answer no module.
  const Case cases[] = {
      {u"HLLAPILongName", TE_OK, TE_OK, TE_OK},
      {u"kernel.HLLAPILongName", TE_OK, TE_OK, TE_OK},
      {u"Kernel.hllapilongname", TE_OK, TE_OK, TE_OK},
      {u"KERNEL.LanguageFilesDir", TE_OK, TE_OK, TE_OK},
      {u"kernel.Autowrap", TE_UNKNOWN_PROPERTY, TE_UNKNOWN_PROPERTY, TE_UNKNOWN_PROPERTY},
      {u"Autowrap", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"EMULATION.Autowrap", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"comms.HLLAPILongName", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"filetransfer.Mode", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"Some.Thing", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"ProgramDir", TE_OK, TE_READ_ONLY, TE_OK},
  };
  for (const Case& c : cases) {
    const std::string name = ql::Utf16ToUtf8(c.name);
    char16_t buffer[300];
    uint64_t size = sizeof buffer;
    EXPECT_EQ(api.PropGetValueW(session, c.name, 2, buffer, &size), c.get) << name;
    EXPECT_EQ(api.PropSetValueW(session, c.name, 2, u"set"), c.set) << name;
    // The type starts as -1, so the 2 expected below can only come from the call.
    PropertyInfoRecord info{8, -1};
    EXPECT_EQ(api.PropGetInfoW(session, c.name, &info), c.info) << name;
    if (c.info == TE_OK) {
      EXPECT_EQ(info.type, 2) << name;
    }
  }
  EXPECT_EQ(Text(session, u"HLLAPILongName"), u"set");

  uint64_t size = 0;
  // \"%S (%N)\" has 7 characters, which with the terminator makes 8 units of two bytes: the size
  // comes back as 16. Unlike the XML and list calls, asking for the size here succeeds instead of
  // reporting a short buffer.
  EXPECT_EQ(api.PropGetValueW(session, u"ShortDescription", 2, nullptr, &size), TE_OK);
  EXPECT_EQ(size, 2 * (std::u16string(u"%S (%N)").size() + 1)) << "a null buffer asks for the size";
  // Four bytes hold one character and the terminator, too few for the description.
  char16_t small[2];
  size = sizeof small;
  EXPECT_EQ(api.PropGetValueW(session, u"Description", 2, small, &size), TE_BUFFTOOSMALL);
  EXPECT_EQ(api.PropGetValueW(session, u"Description", 2, small, nullptr), TE_INVALID_PARAM);
  char narrow[32] = {};
  size = sizeof narrow;
  EXPECT_EQ(api.PropGetValueM(session, "shortdescription", 1, narrow, &size), TE_OK);
  EXPECT_STREQ(narrow, "%S (%N)");
  // The first member is the record's size. The calls above pass 8, and any caller stating 16 is
  // turned away.
  PropertyInfoRecord info{16, 0};
  EXPECT_EQ(api.PropGetInfoW(session, u"Description", &info), TE_WRONGSIZE);
  EXPECT_EQ(api.PropGetInfoW(session, u"Description", nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(api.PropGetValueW(session, nullptr, 2, small, &size), TE_INVALID_PARAM);
}

TEST_F(KernelHostConfig, StringListsAndTheirSizes) {
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartedSession();
  uint64_t needed = 0;
  EXPECT_EQ(api.PropGetStringsW(session, 0, nullptr, 0, &needed), TE_BUFFTOOSMALL);
  // Filled with x, so that the zeros checked at the end must have been written by the call. One
  // unit less than needed is refused and reports the same length again.
  std::u16string list(needed, u'x');
  uint64_t again = 0;
  EXPECT_EQ(api.PropGetStringsW(session, 0, list.data(), needed - 1, &again), TE_BUFFTOOSMALL);
  EXPECT_EQ(again, needed);
  ASSERT_EQ(api.PropGetStringsW(session, 0, list.data(), needed, &again), TE_OK);
  EXPECT_EQ(list.back(), u'\0');
  EXPECT_EQ(list[needed - 2], u'\0') << "closed by an empty entry";
  // The search text includes the zeros on both sides, so a whole entry has to match. The count is
  // 1 + 16 + 1 + 7 + 1 = 26; without it the string would end at its leading zero.
  EXPECT_NE(list.find(std::u16string(u"\0ShortDescription=%S (%N)\0", 26)), std::u16string::npos);

  std::string narrow(needed, 'x');
  uint64_t narrowNeeded = 0;
  EXPECT_EQ(api.PropGetStringsM(session, 0, narrow.data(), 10, &narrowNeeded), TE_BUFFTOOSMALL);
  // The narrow list needs as many bytes as the wide one needs units, so the length learned above
  // serves for both.
  EXPECT_EQ(narrowNeeded, needed);
  ASSERT_EQ(api.PropGetStringsM(session, 0, narrow.data(), needed, &narrowNeeded), TE_OK);
  EXPECT_NE(narrow.find(std::string("\0ShortDescription=%S (%N)\0", 26)), std::string::npos);

  // Given a value first, so that the clearing by the list below can be seen.
  ASSERT_EQ(SetText(session, u"HLLAPILongName", u"long"), TE_OK);
  // The length covers both closing zeros: 21 characters and a zero, 14 characters and a zero, then
  // the final zero, 38 in all.
  const std::u16string entries(u"Description=From list\0HLLAPILongName\0\0", 38);
  EXPECT_EQ(api.PropSetStringsW(session, 0, entries.data(), entries.size()), TE_OK);
  EXPECT_EQ(Text(session, u"Description"), u"From list");
  EXPECT_EQ(Text(session, u"HLLAPILongName"), u"") << "an entry without \"=\" sets the empty value";

  const std::string narrowEntries("Description=Narrow\0\0", 20);
  EXPECT_EQ(api.PropSetStringsM(session, 0, narrowEntries.data(), narrowEntries.size()), TE_OK);
  EXPECT_EQ(Text(session, u"Description"), u"Narrow");
  EXPECT_EQ(api.PropSetStringsW(session, 103, entries.data(), entries.size()), TE_OK);
  EXPECT_EQ(Text(session, u"Description"), u"Narrow") << "hotspots: nothing set";
  // Two refusals are kept apart: 5 and 7 name no element at all, while 1 and 2 are valid but have
  // no module bound in this session.
  EXPECT_EQ(api.PropSetStringsW(session, 5, entries.data(), entries.size()), TE_MODULE_INVALID);
  EXPECT_EQ(api.PropSetStringsW(session, 2, entries.data(), entries.size()), TE_NOMODULE);
  EXPECT_EQ(api.PropSetStringsW(session, 0, nullptr, 4), TE_INVALID_PARAM);
  EXPECT_EQ(api.PropGetNamesW(session, 1, nullptr, 0, &needed), TE_NOMODULE);
  EXPECT_EQ(api.PropGetNamesW(session, 7, nullptr, 0, &needed), TE_MODULE_INVALID);
}

TEST_F(KernelHostConfig, GlobalSettings) {
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartedSession();
  EXPECT_EQ(Text(session, u"InterfaceLanguage"), u"enu");
  EXPECT_EQ(Text(session, u"ScriptEditor"), u"notepad");
  // Integers are asked for as type 0, with the size of the variable in bytes.
  int32_t saveOnRun = 0;
  uint64_t size = sizeof saveOnRun;
  EXPECT_EQ(api.PropGetValueW(session, u"SaveOnRun", 0, &saveOnRun, &size), TE_OK);
  EXPECT_EQ(saveOnRun, 1);
  EXPECT_EQ(Text(session, u"UserConfigDir"), ql::Utf8ToUtf16(UserDir()));
  EXPECT_EQ(Text(session, u"IniFile"), Home().WidePath("quillon.ini"));

  // Lies below the installation's configuration directory, so the saved file holds it with a
  // placeholder in front. The other directory, /keys, lies outside and is written as it is.
  const std::u16string scripts = ql::Utf8ToUtf16(GlobalDir()) + u"/team/scripts";
  ASSERT_EQ(SetText(session, u"ScriptsPublicDir", scripts), TE_OK);
  ASSERT_EQ(SetText(session, u"SshKeysDir", u"/keys"), TE_OK);
  ASSERT_EQ(api.ConfigSave(session), TE_OK);
  const std::string ini = TempHome::ReadFile(Home().Path("quillon.ini"));
  EXPECT_NE(ini.find("ScriptsPublicDir=%GlobalConfigDir%/team/scripts\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("SshKeysDir=/keys\r\n"), std::string::npos);
  // These are worked out at run time and must not be saved. The equals sign after GlobalConfigDir
  // matters: without it the search would hit the placeholder in the scripts path saved above.
  for (const char* runTime : {"ProgramDir", "GlobalConfigDir=", "UserConfigDir=", "UserLocalConfigDir", "IniFile"})
    EXPECT_EQ(ini.find(runTime), std::string::npos) << runTime;
  EXPECT_EQ(Text(session, u"ScriptsPublicDir"), scripts) << "the session keeps the full path";

  const uint64_t next = StartedSession();
  EXPECT_EQ(Text(next, u"ScriptsPublicDir"), scripts) << "expanded on load";
}

// Without a main INI file of the host's, the installation's is read and the
// user's written.
TEST_F(KernelHostConfig, TheInstallationIsNeverWritten) {
  Write(GlobalDir() + "/quillon.ini", "[Preferences]\r\nInterfaceLanguage=fra\r\n");
  // Called directly with null names, unlike the fixture's Initialise, under which the settings
  // file is quillon.ini in the home directory.
  ASSERT_EQ(api.QuillonInitialiseW(nullptr, nullptr), TE_OK);
  const uint64_t session = StartedSession();
  EXPECT_EQ(Text(session, u"InterfaceLanguage"), u"fra");
  ASSERT_EQ(SetText(session, u"InterfaceLanguage", u"jpn"), TE_OK);
  ASSERT_EQ(api.ConfigSave(session), TE_OK);
  EXPECT_EQ(ShutDown(session), TE_OK);
  EXPECT_EQ(TempHome::ReadFile(GlobalDir() + "/quillon.ini"), "[Preferences]\r\nInterfaceLanguage=fra\r\n");
  EXPECT_NE(TempHome::ReadFile(UserFile("quillon.ini")).find("InterfaceLanguage=jpn\r\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat(UserFile("quillon.ini").c_str(), &st), 0);
  // The mask drops the file type bits. What remains must be read and write for the owner and
  // nothing for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const uint64_t next = StartedSession();
  EXPECT_EQ(Text(next, u"InterfaceLanguage"), u"jpn") << "the user's settings once there are any";
}

// The kernel beside the fake modules, which its catalogues can list, and
// an installation whose default session binds them.
class CatalogueHostConfig : public KernelHostConfig {
 protected:
  // Picks the directory in which the kernel lies next to the fake modules; the path comes from the
  // build.
  std::string KernelDir() const override { return QL_MODULE_KERNEL_DIR; }
  // To be called before the first session is created, since default.qlc is copied to the user only
  // then, and only if he has none.
  void Install(const std::string& globalIni) const {
    Write(GlobalDir() + "/quillon.ini", globalIni);
    Write(GlobalDir() + "/default.qlc",
          "[Session]\r\nCommunications=fakecomms\r\nEmulation=fakeemul\r\nAutoConnect=0\r\n");
  }
};

// The installation's global INI file lists the modules, the screen fonts
// and whatever else it names; the user's own file, which the kernel reads
// from the second start on, lists all of it too, so that the second start
// offers what the first did.
TEST_F(CatalogueHostConfig, ASecondStartOffersWhatTheFirstDid) {
  const std::string installed =
      "[Fonts]\r\nquillons=12 7 0 0 400 0 0 0 0 7 0 0 0 \"QuillonSE\" \"Quilsrg_.ttf\"\r\n"
      "[FontSelect]\r\nload_order=Base_chars\r\n[Base_chars]\r\nchars01=range 0020 04FF\r\n"
      "[BaseMap]\r\nwindows=qls1\r\n[CommsList]\r\nfakecomms=Loopback test transport\r\n"
      "[EmulList]\r\nfakeemul=Plain text\r\n[FileXferList]\r\nfakeft=Recording transfer\r\n"
      "[AnyOtherList]\r\nentry=kept as it stands\r\n";
  Install(installed);
  ASSERT_EQ(api.QuillonInitialiseW(nullptr, nullptr), TE_OK);
  // One call is one complete start: a new session, its two catalogues, and the shut-down. Nothing
  // is saved explicitly, so the user's file has to come about through these steps alone.
  const auto offered = [&] {
    const uint64_t session = StartedSession();
    const std::vector<std::u16string> lists = {ConfigXml(session, 1), ConfigXml(session, 2)};
    EXPECT_EQ(ShutDown(session), TE_OK);
    return lists;
  };
  const std::vector<std::u16string> first = offered();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_NE(first[0].find(u"Loopback test transport"), std::u16string::npos) << ql::Utf16ToUtf8(first[0]);
  EXPECT_NE(first[1].find(u"Plain text"), std::u16string::npos) << ql::Utf16ToUtf8(first[1]);
  ASSERT_TRUE(std::filesystem::exists(UserFile("quillon.ini"))) << "the first start wrote the user's settings";
  // The complete XML is compared, so a lost, added or reordered module would fail here.
  EXPECT_EQ(offered(), first) << "the second start, from the user's file";
  EXPECT_EQ(offered(), first) << "and every later one";

  const std::string own = TempHome::ReadFile(UserFile("quillon.ini"));
  // Each part joins a header to the entry right after it, so an entry that ended up under another
  // section is noticed. The order of the sections among themselves is left open.
  for (const char* part : {"[Fonts]\r\nquillons=12 7 0 0 400 0 0 0 0 7 0 0 0 \"QuillonSE\" \"Quilsrg_.ttf\"\r\n",
                           "[FontSelect]\r\nload_order=Base_chars\r\n", "[Base_chars]\r\nchars01=range 0020 04FF\r\n",
                           "[CommsList]\r\nfakecomms=Loopback test transport\r\n",
                           "[EmulList]\r\nfakeemul=Plain text\r\n", "[FileXferList]\r\nfakeft=Recording transfer\r\n",
                           "[AnyOtherList]\r\nentry=kept as it stands\r\n", "[Preferences]\r\n"})
    EXPECT_NE(own.find(part), std::string::npos) << part << " in\n" << own;
  EXPECT_EQ(TempHome::ReadFile(GlobalDir() + "/quillon.ini"), installed) << "the installation is never written";
}

// A user's file that an earlier start wrote with its settings alone gets
// the lists it lacks when it is read, and keeps its own settings.
TEST_F(CatalogueHostConfig, AUsersFileWithoutTheListsIsCompletedWhenRead) {
  Install("[CommsList]\r\nfakecomms=Loopback test transport\r\n[EmulList]\r\nfakeemul=Plain text\r\n");
  // The key fakeemul stands in both files with different texts, which shows whose entry wins,
  // while [CommsList] exists only in the installation's file and has to be filled in from there.
  Write(UserFile("quillon.ini"), "[Preferences]\r\nInterfaceLanguage=jpn\r\n[EmulList]\r\nfakeemul=My plain\r\n");
  ASSERT_EQ(api.QuillonInitialiseW(nullptr, nullptr), TE_OK);
  const uint64_t session = StartedSession();
  EXPECT_NE(ConfigXml(session, 1).find(u"Loopback test transport"), std::u16string::npos) << "the installation's list";
  const std::u16string emulations = ConfigXml(session, 2);
  EXPECT_NE(emulations.find(u"My plain"), std::u16string::npos) << "the user's own list stays his";
  EXPECT_EQ(emulations.find(u"Plain text"), std::u16string::npos) << ql::Utf16ToUtf8(emulations);
  EXPECT_EQ(Text(session, u"InterfaceLanguage"), u"jpn");
}

}  // namespace
}  // namespace ql::kernel::test
