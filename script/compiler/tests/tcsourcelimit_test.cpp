// The bound on what one compilation reads: the main text and its include
// files together, so that a source whose code could never fit an image is
// refused before it keeps the caller waiting.
#include <gtest/gtest.h>

#include <string>

#include "scannerharness.h"
#include "scriptcompiler/tccompile.h"
#include "scriptcompiler/tcinput.h"
#include "scriptcompiler/tcnode.h"

namespace ql::script::compiler::test {
namespace {

// Lines of comment up to the size.
std::string Comments(size_t size) {
  std::string text;
  while (text.size() < size) text += "' a line of comment that is read and thrown away\n";
  return text;
}

TEST(SourceLimit, AMainTextAboveTheLimitIsRefusedUnread) {
  MemoryIncludeFiles files;
  CompileResult result;
  CompileScript("x% = 1\n" + Comments(kSourceLimit), result, "", "/s/big.cvl", files);
  EXPECT_TRUE(result.image.empty());
  EXPECT_EQ(result.errorCount, 1);
  EXPECT_NE(result.errorText.find("is larger than " + std::to_string(kSourceLimit) + " bytes"), std::string::npos)
      << result.errorText;

  CompileScript("x% = 1\n" + Comments(kSourceLimit - 100), result, "", "/s/big.cvl", files);
  EXPECT_EQ(result.errorCount, 0) << result.errorText;
  EXPECT_FALSE(result.image.empty());
}

// A file that includes itself is read again at every depth: the
// include that would take the source past the limit is refused.
TEST(SourceLimit, IncludeFilesCountTowardsTheLimit) {
  MemoryIncludeFiles files;
  files.files["/inc/self.inc"] = "'$Include: \"self.inc\"\n" + Comments(kSourceLimit / 8);
  CompileResult result;
  CompileScript("'$Include: \"self.inc\"\nx% = 1\n", result, "/inc", "/s/main.cvl", files);
  EXPECT_TRUE(result.image.empty());
  EXPECT_NE(result.errorText.find("include file self.inc takes the script's source past"), std::string::npos)
      << result.errorText;

  files.files["/inc/small.inc"] = "'$Include: \"small.inc\"\ny% = 2\n";
  CompileScript("'$Include: \"small.inc\"\nx% = 1\n", result, "/inc", "/s/main.cvl", files);
  EXPECT_EQ(result.errorText.find("takes the script's source past"), std::string::npos) << result.errorText;
  EXPECT_NE(result.errorText.find("Too many nested include files"), std::string::npos) << result.errorText;
}

// The tail an append keeps is only a hint: a node inserted behind it is
// still passed over, so the order stays that of the source.
TEST(SourceLimit, ChainsAppendBehindTheirLastNode) {
  struct Item final : ParseNode {
    explicit Item(int n) : n(n) {}
    NodeKind Kind() const override { return NodeKind::BlockNode; }
    int n;
  };
  ParseNode* chain = new Item(1);
  for (int n = 2; n <= 4; ++n) chain = AppendChain(chain, new Item(n));
  ParseNode* last = chain;
  while (last->Next() != nullptr) last = last->Next();
  InsertAfter(last, new Item(5));
  ParseNode* two = new Item(6);
  two = AppendChain(two, new Item(7));
  chain = JoinChains(chain, two);
  chain = AppendChain(chain, new Item(8));
  std::string order;
  for (const ParseNode* node = chain; node != nullptr; node = node->Next()) order += std::to_string(static_cast<const Item*>(node)->n);
  EXPECT_EQ(order, "12345678");
  std::string backwards;
  for (const ParseNode* node = chain->ChainTail(); node != nullptr; node = node->Previous())
    backwards += std::to_string(static_cast<const Item*>(node)->n);
  EXPECT_EQ(backwards, "87654321");
  DeleteChain(chain);
}

}  // namespace
}  // namespace ql::script::compiler::test
