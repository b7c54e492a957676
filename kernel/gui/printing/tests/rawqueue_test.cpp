// A raw print job of the print manager on a private CUPS scheduler: the
// queue receives the job's bytes as the line-end settings made them.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "framework/textreader.h"
#include "printing/printmngr.h"
#include "printmngrtesting.h"
#include "testing/privatecupsd.h"

namespace ql::printing::test {

namespace {

using RawQueueTest = ql::testing::TempHomeTest;

TEST_F(RawQueueTest, TheQueueReceivesTheJobByteForByteWithLfsAsCrLfs) {
  ql::testing::PrivateCupsd cupsd(Home());
  ASSERT_TRUE(cupsd.Running());
  ASSERT_TRUE(cupsd.AddHeldQueue("labels", true));
  RecordingOwner owner;
  struct Case {
    const char* what;
    std::u16string printer;
  };
  // The default printer, and the queue chosen by name.
  const Case cases[] = {{"default printer", u""}, {"named queue", u"labels|ipp|raw|0||||"}};
  int job = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPrintMngr manager(owner);
    if (!c.printer.empty()) {
      ql::TextReader reader(c.printer);
      manager.Printer.ReadText(reader);
    }
    manager.HPrintRawData = true;
    manager.ProcessLF = TPrinterProperties::kLineEndCrLf;
    ASSERT_EQ(manager.Open(false), TE_OK);
    const std::u16string text = u"label one\nlabel two\n\x0c";
    ASSERT_EQ(manager.QueueData(text.data(), text.size()), TE_OK);
    for (int poll = 0; poll < 1000 && !manager.QueueEmpty(); ++poll) manager.Poll();
    ASSERT_EQ(manager.Close(TPrintMngr::kCloseNow), TE_OK);
    const std::optional<std::string> document = cupsd.WaitForDocument(++job);
    ASSERT_TRUE(document);
    EXPECT_EQ(*document, "label one\r\nlabel two\r\n\x0c");
  }
  EXPECT_TRUE(owner.errors.empty());
}

}  // namespace

}  // namespace ql::printing::test
