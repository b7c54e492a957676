// The graphics items of a session: their numbering, the copies the session
// keeps of text rectangles, and an item that a module library built and
// sent.
#include "session/graphicsitems.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "runtime/kernelmodule.h"
#include "session/modulelinks.h"
#include "sessiontest.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

// The ids of the kept items, in order.
std::vector<int32_t> KeptIds(const GraphicsItems& items) {
  std::vector<int32_t> ids;
  for (const TGraphicsItem& item : items.Items()) ids.push_back(item.id);
  return ids;
}

class SessionGraphics : public SessionTest {
 protected:
  int64_t Add(TGraphicsItem* item) {
    return session->ProcessMessage(kKernelMsgAddGraphicsItem, 0, reinterpret_cast<LPARAM>(item));
  }
  int64_t Remove(int32_t id) { return session->ProcessMessage(kKernelMsgRemoveGraphicsItem, id, 0); }
  std::vector<int32_t> Kept() const { return KeptIds(session->Graphics()); }
};

TEST_F(SessionGraphics, ItemsAreNumberedAndRectanglesKept) {
  TGrTextRectangle first(0, 1, 2, 3, 4, 1);
  TGrTextRectangle second(0, 5, 6, 7, 8, 2);
  TGraphicsItem plain;
  EXPECT_EQ(Add(&first), TE_OK);
  EXPECT_EQ(Add(&second), TE_OK);
  EXPECT_EQ(first.id, 1);
  EXPECT_EQ(second.id, 2);
  EXPECT_EQ(Add(&plain), TE_OK);
  EXPECT_EQ(plain.id, 3) << "numbered";
  EXPECT_EQ(Kept(), (std::vector<int32_t>{1, 2})) << "but not kept";

  // The session's copy is its own.
  first.top = 99;
  const auto* kept = dynamic_cast<const TGrTextRectangle*>(session->Graphics().Find(1));
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, &first);
  EXPECT_EQ(kept->top, 1);
  // An update finds the copy and changes nothing in it.
  EXPECT_EQ(session->ProcessMessage(kKernelMsgUpdateGraphicsItem, 0, reinterpret_cast<LPARAM>(&first)), TE_OK);
  EXPECT_EQ(kept->top, 1);

  EXPECT_EQ(Add(nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(session->ProcessMessage(kKernelMsgUpdateGraphicsItem, 0, 0), TE_INVALID_PARAM);
}

TEST_F(SessionGraphics, RemovingByIdAndAll) {
  TGrTextRectangle items[3];
  for (TGrTextRectangle& item : items) Add(&item);
  EXPECT_EQ(Remove(7), TE_OK) << "no such id";
  EXPECT_EQ(Kept(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Remove(2), TE_OK);
  EXPECT_EQ(Kept(), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(Remove(0), TE_OK);
  EXPECT_EQ(Kept(), std::vector<int32_t>{});
  TGrTextRectangle later;
  Add(&later);
  EXPECT_EQ(later.id, 4) << "the numbering goes on";
  EXPECT_EQ(Kept(), std::vector<int32_t>{4});
}

TEST(GraphicsItemNumbers, ZeroIsNeverGiven) {
  struct Case {
    int32_t last;
    std::vector<int32_t> next;
  };
  const Case cases[] = {
      {-3, {-2, -1, 1, 2}},
      {INT32_MAX - 1, {INT32_MAX, INT32_MIN, INT32_MIN + 1}},
  };
  for (const Case& c : cases) {
    GraphicsItems items(c.last);
    std::vector<int32_t> given;
    for (size_t i = 0; i < c.next.size(); ++i) {
      TGraphicsItem item;
      items.Add(item);
      given.push_back(item.id);
    }
    EXPECT_EQ(given, c.next) << c.last;
  }
}

// The module builds its items in its own library, with its own copy of the
// classes; it frees them once the message has returned.
TEST_F(SessionGraphics, AnItemAModuleBuiltIsRecognisedAndCopied) {
  EmulLink link(session.get(), ql::Utf8ToUtf16(QL_MODULE_KERNEL_DIR "/fakeemul.dll"));
  link.Load();
  ASSERT_EQ(link.Open(ql::KernelLibrary()), TE_OK);
  testing::FakeGraphicsRequest request{3, 4, 5, 60, 1, -1, 0, -1, 0};
  ASSERT_EQ(link.EmMessage(link.Handle, testing::kFakeEmulAddGraphicsItems, 0, reinterpret_cast<LPARAM>(&request)), TE_OK);
  EXPECT_EQ(link.Close(), TE_OK);

  EXPECT_EQ(request.rectangleResult, TE_OK);
  EXPECT_EQ(request.itemResult, TE_OK);
  EXPECT_EQ(request.rectangleId, 1);
  EXPECT_EQ(request.itemId, 2);
  ASSERT_EQ(Kept(), std::vector<int32_t>{1}) << "the rectangle only";
  const auto* kept = dynamic_cast<const TGrTextRectangle*>(&session->Graphics().Items().front());
  ASSERT_NE(kept, nullptr) << "a rectangle of the kernel's own";
  EXPECT_EQ(kept->top, 3);
  EXPECT_EQ(kept->left, 4);
  EXPECT_EQ(kept->bottom, 5);
  EXPECT_EQ(kept->right, 60);
  EXPECT_EQ(kept->penWidth, 1);
  EXPECT_EQ(Remove(1), TE_OK);
  EXPECT_EQ(Kept(), std::vector<int32_t>{});
}

// The lines of the session's copy, in order.
std::vector<std::vector<int32_t>> KeptLines(const TGraphicsItem* item) {
  std::vector<std::vector<int32_t>> lines;
  const auto* kept = dynamic_cast<const TGrVectorLines*>(item);
  if (!kept) return lines;
  for (int32_t i = 0; i < kept->count; ++i)
    lines.push_back({kept->lines[i].y1, kept->lines[i].x1, kept->lines[i].y2, kept->lines[i].x2});
  return lines;
}

TEST_F(SessionGraphics, VectorLinesAreCopiedAddedUpdatedAndRemoved) {
  std::vector<TGrVectorLine> lines{{0, 32, 0, 320}};
  TGrVectorLines item(0, 1, lines.data());
  EXPECT_EQ(Add(&item), TE_OK);
  EXPECT_EQ(item.id, 1);
  const TGraphicsItem* kept = session->Graphics().Find(1);
  ASSERT_NE(kept, nullptr);
  EXPECT_NE(kept, &item);
  EXPECT_EQ(KeptLines(kept), (std::vector<std::vector<int32_t>>{{0, 32, 0, 320}}));

  // The sender's lines grow (and move): the copy follows on the update.
  lines.push_back({100, 10, 767, 1023});
  lines[0].x2 = 321;
  item.count = 2;
  item.lines = lines.data();
  EXPECT_EQ(KeptLines(kept), (std::vector<std::vector<int32_t>>{{0, 32, 0, 320}})) << "before the update";
  EXPECT_EQ(session->ProcessMessage(kKernelMsgUpdateGraphicsItem, 0, reinterpret_cast<LPARAM>(&item)), TE_OK);
  EXPECT_EQ(KeptLines(kept), (std::vector<std::vector<int32_t>>{{0, 32, 0, 321}, {100, 10, 767, 1023}}));
  lines.clear();
  lines.shrink_to_fit();
  EXPECT_EQ(KeptLines(kept).size(), 2u) << "the copy is the session's own";

  // A count the sender got wrong gives an empty set, never a read.
  TGrVectorLines broken(1, -5, nullptr);
  EXPECT_EQ(session->ProcessMessage(kKernelMsgUpdateGraphicsItem, 0, reinterpret_cast<LPARAM>(&broken)), TE_OK);
  EXPECT_EQ(KeptLines(kept).size(), 0u);

  EXPECT_TRUE(session->Graphics().HoldsKind(1, TGraphicsItem::kKindVectorLines));
  EXPECT_EQ(Remove(1), TE_OK);
  EXPECT_EQ(Kept(), std::vector<int32_t>{});
  EXPECT_FALSE(session->Graphics().HoldsKind(0, TGraphicsItem::kKindVectorLines));
}

// A kind the session does not know: numbered, never kept.
class FutureItem : public TGraphicsItem {
 public:
  int32_t Kind() const override { return 77; }
};

TEST_F(SessionGraphics, AnItemOfAnUnknownKindIsNumberedNotKept) {
  FutureItem item;
  EXPECT_EQ(Add(&item), TE_OK);
  EXPECT_EQ(item.id, 1);
  EXPECT_EQ(Kept(), std::vector<int32_t>{});
  EXPECT_EQ(session->ProcessMessage(kKernelMsgUpdateGraphicsItem, 0, reinterpret_cast<LPARAM>(&item)), TE_OK);
}

}  // namespace
}  // namespace ql::session::test
