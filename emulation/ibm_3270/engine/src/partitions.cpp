/*
 * Creates, sizes, selects and paints partitions, and rebuilds them when the screen size changes.
 * ResizeScreen sets the size and calls CreateImplicitPartition, which frees the old partitions,
 * makes one through NewPartition and selects it. The members current_, count_, address_ and
 * binary_ describe the current partition together and are set together by SelectGeometry or reset
 * by FreePartitions. Sizes are multiplied in 64 bits and limited before memory is taken, and
 * running out of memory becomes a status code or a null result.
 */
#include <algorithm>
#include <new>

#include "emulbase/emulsession.h"
#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// Binary buffer addresses are 16 bits wide.
constexpr int64_t kMaxPositions = 0x10000;

}  // namespace

// Each position takes two words in cells, the first word and the character, and one marker, so 24
// by 80 needs 3840 words and 1920 markers.
Partition::Partition(uint8_t id, int32_t rows, int32_t columns, int32_t capacity)
    : id(id),
      rows(rows),
      columns(columns),
      cells(2 * static_cast<size_t>(capacity)),
      markers(static_cast<size_t>(capacity)) {}

// Capacity is a minimum: the larger of it and rows times columns is allocated. The new partition
// goes behind the current one, or to the front when there is none.
Partition* Engine::AllocatePartition(uint8_t id, int32_t rows, int32_t columns, int32_t capacity) {
  if (rows < 0 || columns < 0 || capacity < 0) return nullptr;
  const int64_t positions = std::max<int64_t>(static_cast<int64_t>(rows) * columns, capacity);
  if (positions > kMaxPositions) return nullptr;
  std::unique_ptr<Partition> partition;
  try {
    partition = std::make_unique<Partition>(id, rows, columns, static_cast<int32_t>(positions));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return partitions_.Insert(std::move(partition), current_);
}

void Engine::FreePartitions() {
  partitions_.Clear();
  current_ = nullptr;
  address_ = 0;
  count_ = 0;
  binary_ = false;
}

void Engine::SelectGeometry(Partition& partition, int32_t rows, int32_t columns) {
  current_ = &partition;
  const int64_t positions = static_cast<int64_t>(std::max(rows, 0)) * std::max(columns, 0);
  // Positions beyond the allocated cells are never counted, even if rows times columns is larger.
  count_ = static_cast<int32_t>(std::min<int64_t>(positions, partition.Capacity()));
  // This only grows here, so that ClearPresentationSpace also reaches cells left from a larger
  // size: after 27 by 132 and then 24 by 80 it stays at 3564.
  partition.usedPositions = std::max(partition.usedPositions, count_);
  binary_ = (partition.addressingMode & 0x0F) == 1;
  address_ = count_ > 0 ? Wrapped(partition.cursor) : 0;
}

// The unit is cut to its low byte. The implicit id matches whichever partition is current, and
// nothing matches while there is none.
bool Engine::IsCurrentPartition(uint16_t id) {
  const auto partition = static_cast<uint8_t>(id);
  return SelectPartition(partition, false) == partition && current_;
}

// Gives the id back only if that partition was already current, otherwise kPartitionImplicit. A
// current partition is never replaced; the caller has to clear current_ first.
uint8_t Engine::SelectPartition(uint8_t id, bool paint) {
  if (id == kPartitionImplicit) return kPartitionImplicit;
  if (current_) return current_->id == id ? id : kPartitionImplicit;
  Partition* partition = FindPartition(id);
  if (!partition) return kPartitionImplicit;
  // A partition without cells cannot be written to, so it is reported and not selected.
  if (partition->Capacity() == 0) {
    SetStatusCode(kStatusNoMemory);
    return kPartitionImplicit;
  }
  SelectGeometry(*partition, partition->rows, partition->columns);
  PlaceCursor(partition->cursor);
  if (paint) PaintPartition(*partition);
  if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
  return kPartitionImplicit;
}

// Makes a partition or reuses the one stored under the same id. Reuse keeps the object and its
// place in the list, so pointers to it stay valid, but zeroes its cells and markers.
Partition* Engine::NewPartition(uint8_t id, uint8_t addressingMode, uint8_t flags, const PartitionGeometry& geometry) {
  const bool implicit = id == kPartitionImplicit;
  // The implicit partition is stored under id 0 and found by it.
  const uint8_t storedId = implicit ? 0 : id;
  const int32_t capacity = implicit ? kImplicitRows * kImplicitColumns : 0;
  const int64_t positions = std::max<int64_t>(static_cast<int64_t>(geometry.rows) * geometry.columns, capacity);
  Partition* partition = FindPartition(storedId);
  if (partition) {
    try {
      // Joins the oversize case with a real allocation failure, so both end in the same status.
      if (positions > kMaxPositions) throw std::bad_alloc();
      partition->cells.assign(2 * static_cast<size_t>(positions), 0);
      partition->markers.assign(static_cast<size_t>(positions), 0);
    } catch (const std::bad_alloc&) {
      SetStatusCode(kStatusNoMemory);
      return nullptr;
    }
  } else {
    partition = AllocatePartition(storedId, geometry.rows, geometry.columns, capacity);
    if (!partition) {
      SetStatusCode(kStatusNoMemory);
      return nullptr;
    }
  }
  // Mode and size go in before the geometry is applied, which limits viewport and cursor by rows
  // and columns and, for the current partition, derives binary_ from the mode.
  partition->addressingMode = addressingMode;
  partition->flags = flags;
  partition->rows = geometry.rows;
  partition->columns = geometry.columns;
  ApplyPartitionGeometry(*partition, geometry, true);
  if (partition == current_) SelectGeometry(*partition, partition->rows, partition->columns);
  return partition;
}

Engine::PartitionGeometry Engine::GeometryOf(const Partition& partition) const {
  PartitionGeometry geometry;
  geometry.replyMode = partition.replyMode;
  geometry.rows = partition.rows;
  geometry.columns = partition.columns;
  geometry.originRow = partition.originRow;
  geometry.originColumn = partition.originColumn;
  geometry.viewportRows = partition.viewportRows;
  geometry.viewportColumns = partition.viewportColumns;
  geometry.windowRow = partition.viewportTop;
  geometry.windowColumn = partition.viewportLeft;
  // This is the stored cursor; a caller that wants the current partition's live position has to
  // put address_ in its place.
  geometry.cursor = partition.cursor;
  return geometry;
}

// Forces every value into range instead of refusing it. The order matters: the origin limits the
// viewport, and the viewport limits the window. On a 24-row screen, origin row 20 cuts a viewport
// of 10 rows to 4, and a 24-row partition then allows window rows 0 to 20.
void Engine::ApplyPartitionGeometry(Partition& partition, const PartitionGeometry& geometry, bool paint) {
  partition.replyMode = std::min<uint8_t>(geometry.replyMode, kReplyModeCharacter);
  partition.originRow = std::clamp(geometry.originRow, 0, std::max(screenRows_ - 1, 0));
  partition.originColumn = std::clamp(geometry.originColumn, 0, std::max(screenColumns_ - 1, 0));
  partition.viewportRows = std::min(std::clamp(geometry.viewportRows, 1, std::max(partition.rows, 1)),
                                    screenRows_ - partition.originRow);
  partition.viewportColumns = std::min(std::clamp(geometry.viewportColumns, 1, std::max(partition.columns, 1)),
                                       screenColumns_ - partition.originColumn);
  const int64_t positions = std::min<int64_t>(static_cast<int64_t>(partition.rows) * partition.columns,
                                              partition.Capacity());
  partition.cursor = std::clamp<int32_t>(geometry.cursor, 0, static_cast<int32_t>(std::max<int64_t>(positions - 1, 0)));
  partition.viewportTop = std::clamp(geometry.windowRow, 0, std::max(partition.rows - partition.viewportRows, 0));
  partition.viewportLeft =
      std::clamp(geometry.windowColumn, 0, std::max(partition.columns - partition.viewportColumns, 0));
  // Without painting, field records and character attributes are kept, as ModifyPartition needs.
  if (!paint) return;
  // The current partition's positions follow its size before it is
  // painted, so that the paint places the cursor among them.
  if (&partition == current_) SelectGeometry(partition, partition.rows, partition.columns);
  partition.fields.clear();
  partition.charAttrs.clear();
  PaintPartition(partition);
}

// Fills the viewport's area with the default attribute. A profile hook replaces all of this, the
// cursor placement included.
void Engine::PaintPartition(Partition& partition) {
  if (profile_.hooks.clearPartitionArea) {
    profile_.hooks.clearPartitionArea(*this, partition);
    return;
  }
  // The rectangle's corners are inclusive, hence the 1 taken off: origin 0 with 24 rows ends at
  // row 23. An area left empty by the limits is not filled.
  const int32_t lastRow = std::min(partition.originRow + partition.viewportRows, screenRows_) - 1;
  const int32_t lastColumn = std::min(partition.originColumn + partition.viewportColumns, screenColumns_) - 1;
  if (lastRow >= partition.originRow && lastColumn >= partition.originColumn) {
    screen_.FillRect({partition.originRow, partition.originColumn}, {lastRow, lastColumn}, colours_.defaultAttribute);
  }
  if (&partition == current_) PlaceCursor(partition.cursor);
}

void Engine::CreateImplicitPartition() {
  // Has to come first: SelectPartition below takes the new partition only because none is current.
  FreePartitions();
  PartitionGeometry geometry;
  geometry.rows = geometry.viewportRows = screenRows_;
  geometry.columns = geometry.viewportColumns = screenColumns_;
  // The display's implicit partition has room for every screen size.
  const uint8_t id = profile_.deviceClass == DeviceClass::kDisplay ? kPartitionImplicit : 0;
  // NewPartition stores the implicit id as 0, so selecting 0 is right for either device class.
  if (NewPartition(id, 0, 0, geometry)) SelectPartition(0, true);
}

void Engine::ResizeScreen(int32_t rows, int32_t columns) {
  ResetReceiveState();
  SetScreenSize(rows, columns);
  if (profile_.deviceClass == DeviceClass::kDisplay) {
    // One more row for the operator information line.
    screen_.SetTextMode(screenRows_ + 1, screenColumns_);
    Session().SendScreenSize(screenRows_, screenColumns_);
    Session().SendScreenSize(1, screenColumns_, 2);
    // History is off while the rows are cleared and then gets back the value returned here.
    const int32_t history = screen_.EnableHistory(0);
    screen_.ClearRows(0, screenRows_ - 1, colours_.defaultAttribute);
    screen_.EnableHistory(history);
  }
  // Takes its rows and columns from the screen size, so that must be set by now.
  CreateImplicitPartition();
  if (profile_.hooks.resetOperatorLine) profile_.hooks.resetOperatorLine(*this);
}

void Engine::SelectScreenSize(bool alternate) {
  const int32_t model = settings_.modelNumber;
  // Models without an alternate size.
  if (model == 0 || model == 4 || model == 9) return;
  if (alternate) {
    // Nothing is resized, and so no partition is lost, when the alternate size is already in use
    // or the model has none.
    if (alternateSize_ || ModelRows() <= 0 || ModelColumns() <= 0) return;
    alternateSize_ = true;
    ResizeScreen(ModelRows(), ModelColumns());
  } else if (alternateSize_) {
    alternateSize_ = false;
    ResizeScreen(24, 80);
  }
}

void Engine::ApplyModelSize(int32_t rows, int32_t columns, bool alternate) {
  alternateSize_ = alternate;
  ResizeScreen(rows, columns);
}

// A model number outside the profile's table gives 0, which SelectScreenSize takes as having no
// alternate size.
int32_t Engine::ModelRows() const {
  const int32_t model = settings_.modelNumber;
  return model >= 0 && static_cast<size_t>(model) < profile_.models.size() ? profile_.models[model].rows : 0;
}

int32_t Engine::ModelColumns() const {
  const int32_t model = settings_.modelNumber;
  return model >= 0 && static_cast<size_t>(model) < profile_.models.size() ? profile_.models[model].columns : 0;
}

}  // namespace ql::ibm3270
