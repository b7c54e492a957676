// The registry's file reader on arbitrary file contents. Whatever it
// accepts, as a persistent file and as a volatile file grafted onto that
// tree, must be written back in a form that reads back to the same tree:
// written once more, the files come out byte for byte the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzzfail.h"
#include "keytree.h"
#include "textformat.h"

namespace ql::fuzz {

namespace {

using ql::registry::Document;
using ql::registry::FormatError;
using ql::registry::Key;

// Reads both files into a new tree; aborts when they are refused.
void ReadBack(const std::string& persistent, const std::string& volatileText, Key& root) {
  Document document;
  FormatError error;
  if (!ParseDocument(persistent, document, error) || !BuildPersistent(document, root, error))
    Fail("a written persistent file is refused");
  if (!ParseDocument(volatileText, document, error) || !GraftVolatile(document, root, error))
    Fail("a written volatile file is refused");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Document document;
  FormatError error;
  if (!ParseDocument(text, document, error)) {
    if (error.reason.empty()) Fail("refused without a reason");
    return 0;
  }
  auto root = std::make_unique<Key>(u"", false);
  if (!BuildPersistent(document, *root, error)) {
    if (error.reason.empty()) Fail("refused without a reason");
    // A damaged persistent file leaves nothing; the volatile keys then
    // graft onto an empty tree.
    root = std::make_unique<Key>(u"", false);
  }
  if (!GraftVolatile(document, *root, error) && error.reason.empty()) Fail("refused without a reason");

  const std::string persistent = WritePersistent(*root);
  const std::string volatileText = WriteVolatile(*root);
  Key again(u"", false);
  ReadBack(persistent, volatileText, again);
  if (WritePersistent(again) != persistent) Fail("the persistent file changes when read back");
  if (WriteVolatile(again) != volatileText) Fail("the volatile file changes when read back");
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
