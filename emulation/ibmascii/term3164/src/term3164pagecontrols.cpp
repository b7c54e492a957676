// The control functions of partitions, pages and viewports: the layout and
// page definitions, the host's and the operator's partition and page, and
// the viewport's origin and its scrolls with the cursor they carry along.
#include <algorithm>

#include "term3164/term3164encodings.h"
#include "term3164/term3164ex.h"

namespace ql::term3164 {
namespace {

// The long value of parameter characters i and i + 1.
int32_t LongAt(const ControlParameters& parameters, size_t i) {
  const auto& records = parameters.records;
  // An incomplete pair reads as 0, so a caller may ask for values that were not sent;
  // OnViewportOrigin without parameters goes to row 0, column 0.
  if (i + 1 >= records.size()) return 0;
  return LongValue(records[i].value, records[i + 1].value);
}

}  // namespace

// ---- layouts and pages ------------------------------------------------------------------

void Term3164::SelectPartition(int32_t index, bool view) {
  // The index wraps round: with three partitions, 3 gives 0. OnShowNextPartition relies on this to
  // step from the last partition to the first.
  const int32_t partition = partitionCount_ < 2 ? 0 : index % partitionCount_;
  if (!view) {
    hostPartition_ = partition;
    // While the operator's context is in hand the host's choice is just recorded; SelectContext
    // reads it on the way back to the host's context.
    if (!operatorContext_) SelectHostContext();
    return;
  }
  viewPartition_ = partition;
  ShowViewContext();
}

void Term3164::SelectPage(int32_t index, bool view) {
  // The page belongs to the viewed partition or to the host's, which can differ. Its index wraps
  // within that partition's own page count.
  Partition& partition = partitions_[static_cast<size_t>(view ? viewPartition_ : hostPartition_)];
  const int32_t page = partition.pageCount < 2 ? 0 : index % partition.pageCount;
  if (!view) {
    partition.activePage = page;
    if (!operatorContext_) SelectHostContext();
    return;
  }
  partition.displayedPage = page;
  ShowViewContext();
}

// Goes through the operator's context to show the viewed page and its cursor, then returns to the
// context it found.
void Term3164::ShowViewContext() {
  const bool wasOperator = operatorContext_;
  const Partition& view = partitions_[static_cast<size_t>(viewPartition_)];
  // The host's page becoming the displayed one is drawn although the
  // context stays on it.
  const bool inHand = context_.partition == viewPartition_ && context_.page == view.displayedPage;
  // The operator's page shown, with the display cursor on it.
  SelectOperatorContext();
  // SwitchContext returns early when partition and page are unchanged, so in that case the drawing
  // has to be done here.
  if (inHand) RedrawWholeWindow();
  // This must come before the context is switched back: in the host's context PlaceDisplayCursor
  // does nothing unless the host's page is the one viewed.
  PlaceDisplayCursor();
  SelectContext(wasOperator);
}

// Reads the type and then a row and a column size for each partition. DefineLayout does the check
// against the screen.
void Term3164Ex::OnDefineLayout(const ControlParameters& parameters) {
  if (parameters.sequence.size() < 4) return;
  const int32_t type = ShortValue(parameters.sequence[3]);
  std::array<int32_t, 6> sizes{};
  // Two parameter characters make one size, so twelve give six; the limit keeps surplus characters
  // out of the array.
  const size_t values = std::min<size_t>(parameters.records.size() / 2, sizes.size());
  for (size_t i = 0; i < values; ++i) sizes[i] = LongAt(parameters, 2 * i);
  // The last size carries a further bias.
  if (values > 0) sizes[values - 1] -= 32;
  // The number of sizes must match the type: type 2 has two partitions and needs four sizes, or
  // eight parameter characters.
  if (values != 2 * static_cast<size_t>(PartitionsOf(type))) return;
  DefineLayout(type, sizes);
}

// Group g sets the rows, columns and page count of partition g. A partition without a group keeps
// its sizes, but its cells still count towards the limit.
void Term3164Ex::OnDefinePages(const ControlParameters& parameters) {
  const std::u16string_view sequence = parameters.sequence;
  const size_t groups = parameters.records.size() / 4;
  struct Pages {
    int32_t rows;
    int32_t columns;
    int32_t count;
  };
  std::array<Pages, kPartitions> wanted{};
  for (size_t p = 0; p < kPartitions; ++p)
    wanted[p] = {partitions_[p].pageRows, partitions_[p].pageColumns, partitions_[p].pageCount};
  for (size_t g = 0; g < groups; ++g) {
    // Each group: its four characters, then the page count as "!" to "$"
    // before another group or as "A" to "D" at the end.
    const size_t end = 7 + 6 * g;
    // The counts stand at indexes 7, 13 and so on, since a group takes six characters. A sequence
    // that ends too early is dropped before anything is changed.
    if (end >= sequence.size()) return;
    const char16_t count = sequence[end];
    // For two pages the count is a double quote (34 - 32) before another group, or B (66 - 64) in
    // the last one.
    wanted[g] = {LongAt(parameters, 4 * g), LongAt(parameters, 4 * g + 2), g + 1 == groups ? count - 64 : count - 32};
  }
  // The pages together may fill four screens, as far as page memory allows: 24 by 80 gives 7680
  // cells. The sum is taken in 64 bits.
  const int64_t limit = std::min<int64_t>(int64_t{4} * screenRows_ * screenColumns_, kPageMemoryCells);
  int64_t cells = 0;
  for (int32_t p = 0; p < partitionCount_; ++p) {
    const Pages& pages = wanted[static_cast<size_t>(p)];
    const auto inRange = [](int32_t value) { return value >= 1 && value <= Partition::kMaxSize; };
    if (!inRange(pages.rows) || !inRange(pages.columns) || pages.count < 1 || pages.count > Partition::kMaxPages)
      return;
    cells += int64_t{pages.rows} * pages.columns * pages.count;
  }
  if (cells > limit) return;
  // The partitions are written after the checks have passed, so a refused definition leaves the
  // present pages and their contents alone.
  for (size_t p = 0; p < groups; ++p) {
    partitions_[p].pageRows = wanted[p].rows;
    partitions_[p].pageColumns = wanted[p].columns;
    partitions_[p].pageCount = wanted[p].count;
  }
  Rebuild();
}

void Term3164Ex::OnSelectPartition(const ControlParameters& parameters) {
  if (parameters.sequence.size() < 4) return;
  // The final character counts from A, so C is index 2. An exclamation mark at index 1 selects the
  // viewed partition, otherwise the host's is selected.
  SelectPartition(parameters.Final() - u'A', parameters.sequence[1] == u'!');
}

void Term3164Ex::OnSelectPage(const ControlParameters& parameters) {
  if (parameters.sequence.size() < 3) return;
  // Here it is a space at index 1, not an exclamation mark, that selects the displayed page.
  SelectPage(parameters.Final() - u'A', parameters.sequence[1] == u' ');
}

void Term3164Ex::OnShowNextPartition() { SelectPartition(viewPartition_ + 1, true); }

void Term3164Ex::OnShowNextPage() {
  SelectPage(partitions_[static_cast<size_t>(viewPartition_)].displayedPage + 1, true);
}

// ---- viewports ----------------------------------------------------------------------------

void Term3164Ex::OnViewportOrigin(const ControlParameters& parameters) {
  Sync();
  // A page of 48 rows in a window of 24 allows origins 0 to 24. The inner maximum keeps the upper
  // bound from going negative when the page is smaller than the window, as std::clamp needs
  // ordered bounds.
  const int32_t row = std::clamp(LongAt(parameters, 0), 0, std::max(PageRows() - WindowRows(), 0));
  const int32_t column = std::clamp(LongAt(parameters, 2), 0, std::max(PageColumns() - WindowColumns(), 0));
  // This is a copy taken before the scrolls, so both distances are measured from the old origin.
  const PagePosition viewport = CurrentRecord().viewport;
  if (row > viewport.row)
    ScrollViewportDown(row - viewport.row);
  else
    ScrollViewportUp(viewport.row - row);
  if (column > viewport.column)
    ScrollViewportRight(column - viewport.column);
  else
    ScrollViewportLeft(viewport.column - column);
  MoveCursor(row, column, true);
}

void Term3164Ex::OnViewportUp() {
  Sync();
  const bool moved = ScrollViewportUp(1) > 0;
  // After the scroll a cursor from the window's last row lies just below it. With 24 rows and the
  // origin going from 5 to 4, row 28 equals 4 + 24 and the cursor moves to 27. Otherwise it keeps
  // its page position, whose place on the display has changed with the viewport.
  if (moved && context_.at.row == CurrentRecord().viewport.row + WindowRows())
    MoveUp(1, kScrollStop, false);
  else
    MoveCursor(context_.at.row, context_.at.column, false);
}

void Term3164Ex::OnViewportDown() {
  Sync();
  ScrollViewportDown(1);
  // The window's top row has passed the cursor, which is carried along to the new top row: origin
  // 0 to 1 takes row 0 to 1.
  if (context_.at.row < CurrentRecord().viewport.row)
    MoveDown(1, kScrollStop, false);
  else
    MoveCursor(context_.at.row, context_.at.column, false);
}

void Term3164Ex::OnViewportRight() {
  Sync();
  ScrollViewportRight(1);
  if (context_.at.column < CurrentRecord().viewport.column)
    MoveRight(1, kWrapStop, kScrollStop, false);
  else
    MoveCursor(context_.at.row, context_.at.column, false);
}

void Term3164Ex::OnViewportLeft() {
  Sync();
  ScrollViewportLeft(1);
  // The columns work like the rows in OnViewportUp: with 80 columns and the origin going from 10
  // to 9, column 89 is just outside and the cursor moves to 88.
  if (context_.at.column == CurrentRecord().viewport.column + WindowColumns())
    MoveLeft(1, kWrapStop, kScrollStop, false);
  else
    MoveCursor(context_.at.row, context_.at.column, false);
}

}  // namespace ql::term3164
