// Numbered messages as a host sends them with CustomMessage: the routing of
// the module ranges with and without modules, and the kernel's own
// messages that modules use.
#include <cstring>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "modulekerneltest.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace kerneltest {
namespace {

using ModuleMessages = ModuleKernelTest;

enum class Receiver { Kernel, Comms, Emulation, FileTransfer };

struct Route {
  uint32_t id;
  Receiver receiver;
};

constexpr Route kRoutes[] = {
    {kFirstCommsMessage - 1, Receiver::Kernel},
    {kFirstCommsMessage, Receiver::Comms},
    {kFirstEmulationMessage - 1, Receiver::Comms},
    {kFirstEmulationMessage, Receiver::Emulation},
    {kFirstFileTransferMessage - 1, Receiver::Emulation},
    {kFirstFileTransferMessage, Receiver::FileTransfer},
    {0xFFFF, Receiver::FileTransfer},
};

TEST_F(ModuleMessages, IdsRouteToTheModuleOfTheirRange) {
  WriteConfig("modules", "fakecomms.dll", "fakeemul.dll", "fakeft.dll");
  WriteConfig("none", "", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t bound = StartWith("modules");
  const uint64_t unbound = StartWith("none");
  const FakeModule comms("fakecomms.so");
  const FakeModule emulation("fakeemul.so");
  const FakeModule fileTransfer("fakeft.so");
  ASSERT_TRUE(comms.Loaded() && emulation.Loaded() && fileTransfer.Loaded());
  // What they heard while they were bound.
  for (const FakeModule* module : {&comms, &emulation, &fileTransfer}) module->TakeMessage();

  for (const Route& route : kRoutes) {
    SCOPED_TRACE(route.id);
    // None of the modules knows these ids; the kernel knows none below
    // 0x1000 either.
    EXPECT_EQ(api.CustomMessage(bound, route.id, 1, 2), TE_UNKNOWN_MSG);
    EXPECT_EQ(comms.TakeMessage(), route.receiver == Receiver::Comms ? route.id : 0u);
    EXPECT_EQ(emulation.TakeMessage(), route.receiver == Receiver::Emulation ? route.id : 0u);
    EXPECT_EQ(fileTransfer.TakeMessage(), route.receiver == Receiver::FileTransfer ? route.id : 0u);
    // Without modules a module id finds no message export.
    EXPECT_EQ(api.CustomMessage(unbound, route.id, 1, 2),
              route.receiver == Receiver::Kernel ? TE_UNKNOWN_MSG : TE_NOMODULE);
  }
}

TEST_F(ModuleMessages, RecordsReadThroughLParamMustBeGiven) {
  WriteConfig("plain", "", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("plain");
  for (uint32_t id :
       {kKernelMsgReadProfileString, kKernelMsgReadProfileInt, kKernelMsgWriteProfileString,
        kKernelMsgWriteProfileSection, kKernelMsgReadProfileStringNarrow, kKernelMsgKeyNameTable,
        kKernelMsgSecondKeyTable, kKernelMsgColourSet, kKernelMsgConfigDirectory, kKernelMsgChangeEmulation,
        kKernelMsgTraceLog, kKernelMsgPostError, kKernelMsgQueryUser, kKernelMsgQueueAppMessage,
        kKernelMsgSetModuleText, kKernelMsgSetModuleTextNarrow, kKernelMsgTranslate, kKernelMsgCreateVar,
        kKernelMsgDestroyVar, kKernelMsgQueryVar, kKernelMsgGetIntVar, kKernelMsgGetStringVar, kKernelMsgSetIntVar,
        kKernelMsgSetStringVar, kKernelMsgHostLookup, kKernelMsgAddGraphicsItem, kKernelMsgUpdateGraphicsItem}) {
    EXPECT_EQ(api.CustomMessage(session, id, 0, 0), TE_INVALID_PARAM) << id;
  }
  // Outputs that may be left out.
  for (uint32_t id : {kKernelMsgSuspendCommsInput, kKernelMsgCommsState, kKernelMsgSshKeysDir, kKernelMsgGetModuleText,
                      kKernelMsgGetModuleTextNarrow, kKernelMsgHostNames, kKernelMsgHostNamesNarrow,
                      kKernelMsgRemoveGraphicsItem})
    EXPECT_EQ(api.CustomMessage(session, id, 0, 0), TE_OK) << id;
}

TEST_F(ModuleMessages, ModulesReadAndWriteIniFiles) {
  WriteConfig("plain", "", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("plain");
  const std::u16string file = Home().WidePath("module.ini");

  ProfileWriteStringRecord write{};
  write.section = u"Module";
  write.key = u"Colour";
  write.value = u"blue";
  write.fileName = file.c_str();
  ASSERT_EQ(api.CustomMessage(session, kKernelMsgWriteProfileString, 0, reinterpret_cast<uint64_t>(&write)), TE_OK);
  EXPECT_EQ(write.result, 1);

  char16_t buffer[20] = {};
  ProfileReadStringRecord read{};
  read.section = u"Module";
  read.key = u"Colour";
  read.defaultValue = u"none";
  read.buffer = buffer;
  read.capacity = 20;
  read.fileName = file.c_str();
  ASSERT_EQ(api.CustomMessage(session, kKernelMsgReadProfileString, 0, reinterpret_cast<uint64_t>(&read)), TE_OK);
  EXPECT_EQ(read.result, 4);
  EXPECT_EQ(std::u16string(buffer), u"blue");

  char narrow[20] = {};
  ProfileReadStringNarrowRecord readNarrow{};
  readNarrow.section = u"Module";
  readNarrow.key = u"Colour";
  readNarrow.defaultValue = "none";
  readNarrow.buffer = narrow;
  readNarrow.capacity = sizeof narrow;
  readNarrow.fileName = file.c_str();
  ASSERT_EQ(api.CustomMessage(session, kKernelMsgReadProfileStringNarrow, 0, reinterpret_cast<uint64_t>(&readNarrow)),
            TE_OK);
  EXPECT_STREQ(narrow, "blue");

  const char16_t section[] = u"Width=132\0Rows=43\0";
  ProfileWriteSectionRecord writeSection{};
  writeSection.section = u"Screen";
  writeSection.text = section;
  writeSection.fileName = file.c_str();
  ASSERT_EQ(api.CustomMessage(session, kKernelMsgWriteProfileSection, 0, reinterpret_cast<uint64_t>(&writeSection)),
            TE_OK);
  EXPECT_EQ(writeSection.result, 1);

  ProfileReadIntRecord readInt{};
  readInt.section = u"Screen";
  readInt.key = u"Rows";
  readInt.defaultValue = 25;
  readInt.fileName = file.c_str();
  ASSERT_EQ(api.CustomMessage(session, kKernelMsgReadProfileInt, 0, reinterpret_cast<uint64_t>(&readInt)), TE_OK);
  EXPECT_EQ(readInt.result, 43);

  // A record of another size is refused and left alone.
  readInt.size = 64;
  readInt.result = -7;
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgReadProfileInt, 0, reinterpret_cast<uint64_t>(&readInt)),
            TE_PARAM_SIZE_ERROR);
  EXPECT_EQ(readInt.result, -7);
}

TEST_F(ModuleMessages, TheKernelAnswersModulesAboutItself) {
  WriteConfig("modules", "", "fakeemul.dll", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");

  // Interface check (which the export answers itself).
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue), TE_OK);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgInterfaceCheck, 0, kInterfaceCheckValue - 1), TE_WRONGVER);

  // Configuration directories 0 to 3, and no fifth.
  char16_t directory[260] = {};
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgConfigDirectory, 0, reinterpret_cast<uint64_t>(directory)), TE_OK);
  EXPECT_EQ(std::u16string(directory), ql::Utf8ToUtf16(ModuleDir()) + u"/");
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgConfigDirectory, 2, reinterpret_cast<uint64_t>(directory)), TE_OK);
  EXPECT_EQ(std::u16string(directory), Home().WidePath(".config/Corvane/Quillon4"));
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgConfigDirectory, 4, reinterpret_cast<uint64_t>(directory)),
            TE_INVALID_PARAM);

  // The emulation's key-name table, and the second table it does not have.
  KeyTableRequestRecord keys{};
  ASSERT_EQ(api.CustomMessage(session, kKernelMsgKeyNameTable, 0, reinterpret_cast<uint64_t>(&keys)), TE_OK);
  ASSERT_NE(keys.table, nullptr);
  int32_t firstKey = 0;
  std::memcpy(&firstKey, keys.table, sizeof firstKey);
  EXPECT_EQ(firstKey, 1);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgSecondKeyTable, 0, reinterpret_cast<uint64_t>(&keys)), TE_OK);
  EXPECT_EQ(keys.table, nullptr);

  // The module text, wide and narrow.
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgSetModuleText, 0, reinterpret_cast<uint64_t>(u"shared")), TE_OK);
  char narrow[4] = {};
  EXPECT_EQ(
      api.CustomMessage(session, kKernelMsgGetModuleTextNarrow, sizeof narrow, reinterpret_cast<uint64_t>(narrow)),
      TE_OK);
  EXPECT_STREQ(narrow, "sha");
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgSetModuleTextNarrow, 0, reinterpret_cast<uint64_t>("caf\xe9")), TE_OK);
  char16_t wide[10] = {};
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgGetModuleText, 10, reinterpret_cast<uint64_t>(wide)), TE_OK);
  EXPECT_EQ(std::u16string(wide), u"caf\u00e9");

  // Comms input held back, and the state last reported.
  uint8_t wasSuspended = 9;
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgSuspendCommsInput, 1, reinterpret_cast<uint64_t>(&wasSuspended)),
            TE_OK);
  EXPECT_EQ(wasSuspended, 0);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgSuspendCommsInput, 0, reinterpret_cast<uint64_t>(&wasSuspended)),
            TE_OK);
  EXPECT_EQ(wasSuspended, 1);
  int32_t state = -1;
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgCommsState, 0, reinterpret_cast<uint64_t>(&state)), TE_OK);
  EXPECT_EQ(state, 0);

  // The trace log, a translation without a table, the settings marked
  // modified; font control is not supported.
  uint64_t log = 0;
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgTraceLog, 0, reinterpret_cast<uint64_t>(&log)), TE_OK);
  EXPECT_NE(log, 0u);
  TranslateRecord translate{};
  translate.key = "NoSuchKey";
  translate.text = "as it is";
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgTranslate, 0, reinterpret_cast<uint64_t>(&translate)), TE_OK);
  EXPECT_STREQ(translate.text, "as it is");
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgConfigModified, 0, 0), TE_OK);
  int32_t modified = 0;
  uint64_t size = sizeof modified;
  EXPECT_EQ(api.PropGetValueW(session, u"ConfigModified", 0, &modified, &size), TE_OK);
  EXPECT_EQ(modified, 1);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgFontControl, 0, 0), TE_FAIL);
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgDataArrived, 0, 0), TE_OK);
  EXPECT_EQ(api.CustomMessage(session, 200, 0, 0), TE_UNKNOWN_MSG);
}

TEST_F(ModuleMessages, ColourSetRequestsAreCheckedAndNotServed) {
  WriteConfig("plain", "", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("plain");
  struct Case {
    const char16_t* request;
    int64_t result;
  };
  const Case cases[] = {
      {u"<colourset op=\"set\"/>", TE_FAIL},
      {u"<colourset op=\"get\"><colour/></colourset>", TE_FAIL},
      {u"<colourset op=\"put\"/>", TE_XMLERROR},
      {u"<colours op=\"get\"/>", TE_XMLERROR},
      {u"<colourset op=", TE_XMLERROR},
      {nullptr, TE_INVALID_PARAM},
  };
  for (const Case& entry : cases) {
    ColourSetRequestRecord record{};
    record.request = entry.request;
    EXPECT_EQ(api.CustomMessage(session, kKernelMsgColourSet, 0, reinterpret_cast<uint64_t>(&record)), entry.result)
        << (entry.request ? ql::Utf16ToUtf8(entry.request) : "null");
  }
  ColourSetRequestRecord wrongSize{};
  wrongSize.size = 40;
  wrongSize.request = u"<colourset op=\"get\"/>";
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgColourSet, 0, reinterpret_cast<uint64_t>(&wrongSize)), TE_WRONGSIZE);
}

TEST_F(ModuleMessages, AnEmulationChangeAskedForByMessageHappensAtTheNextPoll) {
  WriteConfig("modules", "", "", "");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = StartWith("modules");
  EXPECT_EQ(api.CustomMessage(session, kKernelMsgChangeEmulation, 0, reinterpret_cast<uint64_t>(u"fakeemul.dll")),
            TE_OK);
  EXPECT_EQ(Text(session, u"Emulation"), u"") << "not at once";
  ASSERT_TRUE(PumpUntil([&] { return Text(session, u"Emulation") == u"fakeemul.dll"; }));
  EXPECT_TRUE(FakeModule("fakeemul.so").Loaded());
}

}  // namespace
}  // namespace kerneltest
