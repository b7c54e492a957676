/*
 * Carries out structured fields that query, create, change, select or destroy partitions, or bring
 * data for one. Each handler that takes information gets it from the partition id on, reads it
 * front to back, and returns false to refuse the field. Most work goes to the current partition,
 * whose live buffer address is address_ while its own cursor member is only a stored copy.
 * SelectPartition takes a partition only while none is current, so a handler that switches saves
 * the address, clears current_ and then selects. The alarm and keyboard restore asked for by a
 * header or a write control character are only noted and are run later.
 */
#include <algorithm>

#include "ibm3270/engine.h"

namespace ql::ibm3270 {

namespace {

// Reads a structured field's information from the front: bytes and
// two-byte values (high byte first); what is missing reads as 0.
class InfoReader {
 public:
  explicit InfoReader(std::span<const uint16_t> info) : info_(info) {}
  bool Empty() const { return info_.empty(); }
  size_t Left() const { return info_.size(); }
  uint8_t Byte() {
    if (info_.empty()) return 0;
    const auto value = static_cast<uint8_t>(info_.front());
    info_ = info_.subspan(1);
    return value;
  }
  // The high byte is read in a statement of its own because the order of two Byte calls within one
  // expression is not fixed. The bytes 01 90 give 400.
  int32_t Word() {
    const int32_t high = Byte();
    return high << 8 | Byte();
  }
  // Whether any of the next count bytes is there (and skips them).
  bool Skip(size_t count) {
    const bool present = !info_.empty();
    info_ = info_.subspan(std::min(count, info_.size()));
    return present;
  }
  std::span<const uint16_t> Rest() const { return info_; }

 private:
  // The part still unread. It is a view, so the units must outlive the reader.
  std::span<const uint16_t> info_;
};

constexpr uint8_t kOutboundTextErase = 0xF5;
constexpr uint8_t kOutboundTextWrite = 0xF1;
constexpr uint8_t kTextFlagResetMdt = 0x01;
constexpr uint8_t kTextFlagRestore = 0x02;
constexpr uint8_t kTextFlagAlarm = 0x04;
// The one flag bit that ModifyPartition may change.
constexpr uint8_t kModifyFlagMask = 0x40;

}  // namespace

// The implicit id brings a query, any other id a read command for the current partition. A query
// list with no byte after its type is refused.
bool Engine::ReadPartition(std::span<const uint16_t> info) {
  InfoReader reader(info);
  if (reader.Empty()) return false;
  const uint8_t id = reader.Byte();
  if (id == kPartitionImplicit) {
    const uint8_t type = reader.Byte();
    if (type == kReadPartitionQuery) {
      Trace("\n\n< RP_QUERY >\n");
      QueryAll();
      return true;
    }
    if (type != kReadPartitionQueryList) return false;
    Trace("\n\n< RP_QUERY_LIST >\n");
    ClearRepliesSent();
    if (reader.Empty()) return false;
    // Only the top two bits choose the kind of list; the low six are ignored.
    switch (reader.Byte() & 0xC0) {
      case kQueryListCodes: return QueryList(reader.Rest());
      case kQueryListEquivalent: return QueryEquivalent(reader.Rest());
      case kQueryListAll: QueryFixedSet(); return true;
      default: return false;
    }
  }
  if (!IsCurrentPartition(id) || reader.Empty()) return false;
  Trace("\n\n< SFReadPartition >\n");
  const uint8_t type = reader.Byte();
  const bool textPartition = (current_->addressingMode & 0x0F) == kAddressingText;
  switch (type) {
    case kCmdReadBuffer:
    case kCmdReadModifiedAll:
      // A text partition answers read modified only.
      if (textPartition) return false;
      ReadCommand(type);
      return true;
    case kCmdReadModified: ReadCommand(type); return true;
    default: return false;
  }
}

bool Engine::ResetPartition(std::span<const uint16_t> info) {
  if (info.empty() || !IsCurrentPartition(info.front())) return false;
  if ((current_->addressingMode & 0x0F) == kAddressingText) return false;
  ClearPresentationSpace();
  // ClearPresentationSpace empties cells, markers and field records but leaves the character
  // attributes, so they are dropped here.
  current_->charAttrs.clear();
  PaintPartition(*current_);
  current_->replyMode = kReplyModeField;
  return true;
}

// Resizing to the size already in use discards every partition and builds the implicit one anew.
bool Engine::EraseReset() {
  ResizeScreen(screenRows_, screenColumns_);
  return true;
}

bool Engine::SetWindowOrigin(std::span<const uint16_t> info) {
  InfoReader reader(info);
  if (reader.Left() < 5) return false;
  const uint8_t id = reader.Byte();
  const int32_t row = reader.Word();
  const int32_t column = reader.Word();
  if (!IsCurrentPartition(id)) return false;
  Partition& partition = *current_;
  if (row == partition.viewportTop || column == partition.viewportLeft) return false;
  // The window must stay inside the partition: with 43 rows and a viewport of 24, row 19 is
  // accepted (19 + 24 = 43) and row 20 is refused.
  if (partition.rows < row + partition.viewportRows || partition.columns < column + partition.viewportColumns) {
    return false;
  }
  partition.viewportTop = row;
  partition.viewportLeft = column;
  screenChanged_ = true;
  PlaceCursor(address_);
  return true;
}

// Missing values read as 0. For the implicit partition a missing size becomes the screen size,
// while a missing viewport size is raised to 1 by ApplyPartitionGeometry. An explicit partition
// has to give both rows and columns.
bool Engine::CreatePartition(std::span<const uint16_t> info) {
  InfoReader reader(info);
  if (reader.Empty()) return false;
  const uint8_t id = reader.Byte();
  const uint8_t addressingMode = reader.Byte();
  const uint8_t flags = reader.Byte();
  PartitionGeometry geometry;
  geometry.rows = reader.Word();
  geometry.columns = reader.Word();
  geometry.originRow = reader.Word();
  geometry.originColumn = reader.Word();
  geometry.viewportRows = reader.Word();
  geometry.viewportColumns = reader.Word();
  geometry.windowRow = reader.Word();
  geometry.windowColumn = reader.Word();
  bool unsupported = reader.Skip(2);
  reader.Skip(2);
  unsupported = reader.Skip(4) || unsupported;
  if (id == kPartitionImplicit) {
    if (geometry.rows <= 0) geometry.rows = screenRows_;
    if (geometry.columns <= 0) geometry.columns = screenColumns_;
  } else if (geometry.rows <= 0 || geometry.columns <= 0) {
    return false;
  }
  // Information that ends before the skipped bytes asks for nothing unsupported. When it does, the
  // status is shown but the partition is still created.
  if (unsupported) ShowUnsupportedStatus();
  return NewPartition(id, addressingMode, flags, geometry) != nullptr;
}

bool Engine::DestroyPartition(std::span<const uint16_t> info) {
  if (info.empty()) return false;
  Partition* partition = FindPartition(info.front());
  if (!partition) return false;
  if (partition == current_) {
    current_->cursor = address_;
    // Cleared before the erase so that no pointer to the destroyed partition remains, and so that
    // SelectPartition below will accept another one.
    current_ = nullptr;
    count_ = 0;
    address_ = 0;
  }
  // The successor in the list takes over; after the last partition it is the first one, and with
  // an empty list a new implicit partition. Destroying a partition that is not current changes no
  // selection.
  Partition* following = partitions_.Erase(partition);
  if (current_) return true;
  if (following) {
    SelectPartition(following->id, true);
  } else if (Partition* first = partitions_.First()) {
    SelectPartition(first->id, true);
  } else {
    CreateImplicitPartition();
    ClearActivePartition();
  }
  return true;
}

bool Engine::ActivatePartition(std::span<const uint16_t> info) {
  if (info.empty()) return true;
  const auto id = static_cast<uint8_t>(info.front());
  Partition* partition = FindPartition(id);
  // Another partition becomes the current one.
  if (partition && partition != current_ && partition->Capacity() > 0 && current_) {
    current_->cursor = address_;
    current_ = nullptr;
  }
  SelectPartition(id, false);
  return true;
}

bool Engine::ModifyPartition(std::span<const uint16_t> info) {
  // The offsets count from the field's start; the information begins
  // after the length and the two-byte identifier.
  InfoReader reader(info);
  const uint8_t id = reader.Byte();
  Partition* partition = FindPartition(id);
  // Besides the id at least one more byte must be there, the one skipped next.
  if (!partition || reader.Left() < 1) return false;
  reader.Skip(1);
  const uint8_t flags = reader.Byte();
  if ((flags & ~kModifyFlagMask) != 0) return false;
  // The two size values must be 0 or missing, as a partition's rows and columns cannot be changed
  // here.
  if (reader.Word() != 0 || reader.Word() != 0) return false;
  PartitionGeometry geometry = GeometryOf(*partition);
  // The stored cursor may be behind the live address, and the geometry is about to be written
  // back.
  if (partition == current_) geometry.cursor = address_;
  // Values that the information does not reach keep their present setting: if it ends after the
  // origin, the viewport and window stay as they were.
  const auto read = [&](int32_t& value) {
    if (!reader.Empty()) value = reader.Word();
  };
  read(geometry.originRow);
  read(geometry.originColumn);
  read(geometry.viewportRows);
  read(geometry.viewportColumns);
  read(geometry.windowRow);
  read(geometry.windowColumn);
  bool unsupported = reader.Skip(2);
  reader.Skip(2);
  unsupported = reader.Skip(4) || unsupported;
  if (unsupported) ShowUnsupportedStatus();
  // Only the one bit is replaced: stored flags 0xC0 and a new value of 0x00 give 0x80.
  partition->flags = static_cast<uint8_t>((partition->flags & ~kModifyFlagMask) | (flags & kModifyFlagMask));
  // The old viewport is cleared, the new one drawn.
  PaintPartition(*partition);
  // Passing false keeps field records and character attributes, since the contents survive a
  // change of geometry. The paint above has to come first because it works from the old origin and
  // viewport.
  ApplyPartitionGeometry(*partition, geometry, false);
  if (partition == current_) {
    if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
    PlaceCursor(partition->cursor);
  } else if (profile_.hooks.showPartition) {
    profile_.hooks.showPartition(*this, *partition);
  }
  return true;
}

// Runs one 3270 command with its data against the current partition. A refused unit ends the field
// at once; what was written before it stays, and the pending actions are not applied here.
bool Engine::Outbound3270Ds(std::span<const uint16_t> info) {
  InfoReader reader(info);
  if (reader.Left() < 2) return false;
  const uint8_t id = reader.Byte();
  if (!IsCurrentPartition(id)) return false;
  const uint8_t command = reader.Byte();
  state_ = kStateCommand;
  // Attributes set by an earlier field must not colour the characters of this one.
  currentCharAttr_ = {};
  switch (command) {
    case kCmdEraseAllUnprotected: EraseUnprotectedAll(); break;
    case kCmdEraseWriteAlternate:
    case kCmdWrite:
    case kCmdEraseWrite:
    case kCmdEraseWriteAlternateOutbound: {
      erasePending_ = command != kCmdWrite;
      state_ = kStateWcc;
      // Without a control character the erase stays pending and the state stays at kStateWcc.
      if (reader.Empty()) break;
      const uint8_t wcc = reader.Byte();
      // The erase comes before the data is received, and the exchange clears the flag so that it
      // is not done twice.
      if (std::exchange(erasePending_, false)) ClearActivePartition();
      if (wcc & kWccResetMdt) {
        ResetAllMdt();
        screenChanged_ = true;
      }
      // Alarm and keyboard restore wait for the profile's moment.
      if (wcc & kWccSoundAlarm) pendingAlarm_ = true;
      if (wcc & kWccKeyboardRestore) pendingRestore_ = true;
      currentCharAttr_ = {};
      break;
    }
    default:
      Trace("\n< Unknown command %d in Outb3270DS >\n", command);
      return false;
  }
  const auto data = reader.Rest();
  if (!data.empty()) state_ = kStateOrderData;
  // Units go one at a time through the receive state machine, which keeps its place between calls
  // in state_.
  for (size_t i = 0; i < data.size(); ++i) {
    if (!Receive3270(&data[i], 1)) return false;
  }
  SelectPartition(id, false);
  if (profile_.pendingActions == PendingActions::kAfterField) ApplyPendingWccActions();
  return true;
}

bool Engine::ScsDataField(std::span<const uint16_t> info) {
  // A field without information runs nothing.
  if (info.empty()) return true;
  if (!IsCurrentPartition(info.front())) return false;
  Trace("\n\n[ SCS Data Received: Length = %d ]\n", static_cast<int>(info.size()) - 1);
  const auto scs = info.subspan(1);
  if (profile_.hooks.scsReceive) {
    // The hook gets each unit's address and the number of units left from there: for three units
    // 3, 2 and 1.
    for (size_t i = 0; i < scs.size(); ++i) {
      if (!profile_.hooks.scsReceive(*this, &scs[i], static_cast<int32_t>(scs.size() - i))) {
        Trace("\n\n[ SCS Data Ignored ]\n");
        return false;
      }
    }
  }
  if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
  PlaceCursor(current_->cursor);
  return true;
}

bool Engine::OutboundTextHeader(std::span<const uint16_t> info) {
  InfoReader reader(info);
  if (reader.Left() < 11) return false;
  const uint8_t id = reader.Byte();
  const uint8_t operation = reader.Byte();
  const uint8_t flags = reader.Byte();
  reader.Skip(3);
  const int32_t row = reader.Word();
  const int32_t column = reader.Word();
  const int32_t headerLength = reader.Word();
  if (!IsCurrentPartition(id) || (current_->addressingMode & 0x0F) != kAddressingText) return false;
  // Just the three low flag bits have a meaning here, so 7 is the highest value accepted.
  if ((operation != kOutboundTextWrite && operation != kOutboundTextErase) || flags > 7 || headerLength < 2) {
    return false;
  }
  Partition& partition = *current_;
  // Also keeps the division by columns below from dividing by 0. A column past the edge is
  // refused, whereas a row past the end is pulled back to the last one.
  if (partition.columns <= 0 || column >= partition.columns) return false;
  // The header has passed its checks by now, so a refused one erases nothing.
  if (operation == kOutboundTextErase) {
    ClearActivePartition();
    ResetAllMdt();
    partition.viewportTop = partition.viewportLeft = 0;
  }
  if (flags & kTextFlagResetMdt) {
    ResetAllMdt();
    screenChanged_ = true;
  }
  if (flags & kTextFlagRestore) pendingRestore_ = true;
  if (flags & kTextFlagAlarm) pendingAlarm_ = true;
  // Row and column count from 0; 0xFFFF keeps the cursor's row.
  const int32_t cursorRow = row == 0xFFFF ? partition.cursor / partition.columns : std::min(row, partition.rows - 1);
  // With 80 columns, row 2 and column 5 give 165. If the cursor is at 165 and the row is 0xFFFF,
  // column 10 gives row 2 again and position 170.
  const int32_t cursor = cursorRow * partition.columns + column;
  // Only the stored cursor is set; the upper bound is held at 0 or more because clamp needs
  // ordered limits.
  partition.cursor = std::clamp(cursor, 0, std::max(PositionCount() - 1, 0));
  return true;
}

bool Engine::OutboundText(std::span<const uint16_t> info) {
  if (info.empty() || !IsCurrentPartition(info.front()) ||
      (current_->addressingMode & 0x0F) != kAddressingText) {
    return false;
  }
  for (const uint16_t unit : info.subspan(1)) {
    const auto byte = static_cast<uint8_t>(unit);
    if (byte == kOrderInsertCursor) {
      // Remembers where the cursor is to stand once the text is written; the text itself goes on
      // at address_.
      current_->cursor = address_;
    } else if (byte == kOrderTextCursor) {
      // Refuses the rest of the field, but characters already written remain. Other bytes below
      // kSpace are passed over.
      return false;
    } else if (byte >= kSpace) {
      WriteCharacter(byte, false);
    }
  }
  screenChanged_ = true;
  if (profile_.hooks.printIfRequested) profile_.hooks.printIfRequested(*this);
  PlaceCursor(current_->cursor);
  // Runs the alarm and restore noted by OutboundTextHeader, whatever moment the profile names for
  // 3270 data.
  ApplyPendingWccActions();
  return true;
}

}  // namespace ql::ibm3270
