// The 3270 data-stream engine: the presentation space (partitions, cells,
// buffer addresses and the cursor), the field model (field lists,
// attribute pairs, character attributes, modified data tags, tabbing,
// erases and the display attributes composed for the kernel) and the code
// pages with the double-byte characters. The 3270 display and the 3287
// printer carry it; each module's emulation class derives from it and
// describes itself with an EngineProfile.
//
// Every operation works on the current partition and does nothing without
// one. Positions are never taken outside the partition: addresses are
// reduced modulo the number of positions or refused as stated per
// operation.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/screenoperations.h"
#include "ibm3270/attributepairs.h"
#include "ibm3270/codepagestate.h"
#include "ibm3270/datachainbuffer.h"
#include "ibm3270/engineprofile.h"
#include "ibm3270/outlinecarry.h"
#include "ibm3270/outboundbuffer.h"
#include "ibm3270/partition.h"
#include "ibm3270/partitionlist.h"
#include "ibm3270/responsetimer.h"
#include "ibm3270/structuredfieldreader.h"

namespace ql::ibm3270 {

class Engine : public EmulWrapperBase {
 public:
  // The capacity the display's implicit partition is allocated with.
  static constexpr int32_t kImplicitRows = 62;
  static constexpr int32_t kImplicitColumns = 160;
  // Pairs the accumulator holds: the range of a count byte.
  static constexpr size_t kMaxAttributePairs = AttributePairList::kCapacity;
  // Answer of DecodeBufferAddress for bytes that are no address.
  static constexpr uint16_t kInvalidAddress = 0xFFFF;

  Engine(EmulSession& session, const EngineProfile& profile);
  ~Engine() override;

  const EngineProfile& Profile() const { return profile_; }
  EngineSettings& Settings() { return settings_; }
  const EngineSettings& Settings() const { return settings_; }
  ColourSettings& Colours() { return colours_; }
  // The session screen: decoding addresses and placing kernel fields use it.
  void SetScreenSize(int32_t rows, int32_t columns);
  int32_t ScreenRows() const { return screenRows_; }
  int32_t ScreenColumns() const { return screenColumns_; }
  bool FujitsuMode() const { return profile_.fujitsuModels && settings_.modelNumber >= 9; }
  bool DoubleByteActive() const { return profile_.doubleByte && settings_.doubleByteEnabled; }
  // The operations every change of the kernel's screen goes through.
  const ScreenOperations& Screen() const { return screen_; }

  // ---- partitions (partitions.cpp) ---------------------------------------------
  // A new zeroed partition of rows × columns positions (at least), linked
  // right after the current one (first when there is none). Null when the
  // size cannot be had.
  Partition* AllocatePartition(uint8_t id, int32_t rows, int32_t columns, int32_t capacity);
  // Frees every partition; none is current afterwards.
  void FreePartitions();
  // The first partition whose id equals the low 8 bits of id; null for none.
  Partition* FindPartition(int32_t id) const { return partitions_.Find(id); }
  Partition* CurrentPartition() const { return current_; }
  // In list order.
  std::vector<Partition*> Partitions() const { return partitions_.All(); }
  // Makes the partition current with rows × columns positions (never more
  // than its capacity); the buffer address becomes its cursor.
  void SelectGeometry(Partition& partition, int32_t rows, int32_t columns);

  // ---- buffer addresses (addresses.cpp) ----------------------------------------------
  int32_t BufferAddress() const { return address_; }
  // N, the positions of the current geometry, and N - 1.
  int32_t PositionCount() const { return count_; }
  int32_t LastAddress() const { return count_ - 1; }
  bool BinaryAddressing() const { return binary_; }
  // Address modulo N becomes current; landing on 0 sets the wrap flag unless
  // an erase/write or a reply wait holds it back.
  void SetBufferAddress(int32_t address);
  void AdvanceBufferAddress() { SetBufferAddress(address_ + 1); }
  // The wrap flag: read and cleared by the display to copy the old screen
  // to the history.
  bool TakeWrap() { return std::exchange(wrap_, false); }
  // An attention key was sent: the host's next write copies the old screen
  // to the history first.
  void RequestHistoryCopy() { wrap_ = true; }
  void SetSuppressWrap(bool on) { suppressWrap_ = on; }
  void SetAwaitingReply(bool on) { awaitingReply_ = on; }
  // Two received address bytes: 12-, 14- or 16-bit; kInvalidAddress when
  // invalid or beyond the session screen (its size itself is valid).
  uint16_t DecodeBufferAddress(uint8_t first, uint8_t second) const;
  // The two bytes of an address in an outbound reply.
  std::array<uint8_t, 2> EncodeBufferAddress(int32_t address) const;

  // ---- positions (positions.cpp) -------------------------------------------------------
  // Zeroes every cell and marker and clears the kernel's display fields of
  // the screen.
  void ClearPresentationSpace();
  // Stores a character at the buffer address (removing a field whose
  // attribute was there) and advances.
  void WriteCharacter(uint16_t character, bool graphicEscape);
  // The current character attribute goes to the buffer address's record
  // (when the store exists).
  void StoreCurrentCharAttr();
  // Repeat to Address: nothing when stop is beyond the last address; else
  // every position from the buffer address up to stop (all of them when
  // stop is the buffer address) takes the character, and the buffer address
  // becomes stop. The pair form alternates two bytes of a double-byte
  // character.
  void RepeatToAddress(int32_t stop, uint16_t character);
  void RepeatPairToAddress(int32_t stop, uint16_t first, uint16_t second);
  // Positions first .. first + count - 1 (within the buffer): fields whose
  // attribute lies there are removed, the cells zeroed.
  void ClearPositions(int32_t first, int32_t count);
  // Moves count cells from one position to another (overlap allowed).
  void CopyPositions(int32_t from, int32_t to, int32_t count);
  // The row of the buffer address moves down (Insert) or goes (Delete);
  // fields, character attributes and markers move with their cells.
  void InsertLine();
  void DeleteLine();
  // Shows the cursor at a position, re-centring the viewport when the
  // position is outside it.
  void PlaceCursor(int32_t position);
  // The cells of the buffer address: word 0 (set after zeroing the cell),
  // and the character.
  void PutWord0(uint16_t word);
  uint16_t Word0() const;
  uint16_t Character() const;
  void SetCharacter(uint16_t character);

  // ---- field list (fieldlist.cpp) ----------------------------------------------------------
  const FieldRecord* FindField(int32_t address) const;
  int32_t FieldIndex(int32_t address) const;
  // The address of the first field at or after address; N without one.
  int32_t NextFieldAddress(int32_t address) const;
  // The index of the last field whose attribute is not after position (the
  // last field for a position before the first); -1 without fields.
  int32_t FieldContaining(int32_t position) const;
  std::optional<FieldSpan> FieldAt(int32_t position) const;
  std::optional<FieldSpan> FieldSpanOf(int32_t index) const;
  // Field iteration: index -1 gives the first; false after the last.
  bool NextField(int32_t& index, FieldSpan& span) const;
  // A new record of the field at address: made, or the one there reset.
  FieldRecord& NewFieldRecord(int32_t address);
  // Removes a field; its character-attribute mark passes to the previous
  // one. Out of range: nothing.
  void RemoveField(int32_t index);

  // ---- attributes (attributes.cpp) -------------------------------------------------------
  // The pair accumulator the parser fills for SFE and MF.
  void ClearAttributePairs() { pairs_.Clear(); }
  // False when the accumulator is full.
  bool AddAttributePair(uint8_t type, uint8_t value) { return pairs_.Add(type, value); }
  std::span<const AttributePair> AttributePairs() const { return pairs_.Pairs(); }
  // Applies one pair to a field; true for a field attribute pair (0xC0 or
  // 0xFF), whose value is then the field's attribute byte.
  bool ApplyAttributePair(FieldRecord& field, uint8_t type, uint8_t value);
  // A field attribute byte's protection, display and tag in the record
  // (the attribute cell's tag is left to the caller).
  void ApplyFieldAttribute(FieldRecord& field, uint8_t value);
  // Applies the first count accumulated pairs; the value of the last field
  // attribute pair, none without one.
  std::optional<uint8_t> ApplyAttributePairs(FieldRecord& field, size_t count);
  // Start Field (mark kCellFieldAttribute, one pair {0xC0, attribute}) and
  // Start Field Extended (mark kCellFieldAttribute | kCellExtendedField) at
  // the buffer address from the accumulated pairs; advances.
  void StartField(uint16_t mark);
  // Modify Field with the first count accumulated pairs: only at a field
  // attribute position; advances.
  void ModifyField(size_t count);
  // Set Attribute: the current character attribute.
  void SetAttribute(uint8_t type, uint8_t value);
  const CharAttr& CurrentCharAttr() const { return currentCharAttr_; }
  // Set Reply Mode: the partition id, the mode and, for character mode,
  // attribute types. False when refused.
  bool SetReplyMode(std::span<const uint16_t> data);

  // ---- modified data tags and tabbing (tabbing.cpp) ----------------------------------------
  // The field attribute governing the buffer address.
  void SetFieldMdt(bool on);
  // The field attribute governing a position: the first one found backward
  // from the position before it, wrapping once.
  void SetFieldMdtBefore(int32_t position, bool on);
  // The attribute at position, if there is one.
  void SetMdtAt(int32_t position, bool on);
  void ResetAllMdt();
  // The first data position of the next unprotected field from the buffer
  // address, 0 when there is none; with move it becomes the buffer address.
  int32_t NextUnprotectedField(bool move);
  // Back tab: the buffer address goes to the previous unprotected field's
  // first data position; answers the buffer address.
  int32_t PreviousUnprotectedField();

  // ---- erase (erase.cpp) ----------------------------------------------------------------------
  void EraseUnprotectedToAddress(int32_t stop);
  void EraseUnprotectedFields();
  // From the buffer address to the end of its field; answers the positions
  // erased.
  int32_t EraseToEndOfField(bool setMdt, const FieldRecord* field);
  // Set by erases; the module clears it after repainting.
  bool ScreenChanged() const { return screenChanged_; }
  void ClearScreenChanged() { screenChanged_ = false; }

  // ---- display attributes (displayattributes.cpp) -----------------------------------------------
  static uint8_t ColourIndex(uint8_t colour);
  // Null: the default attribute. May set the right-line carry.
  [[gnu::always_inline]] CellAttr FieldDisplayAttribute(const FieldRecord* field) {
    return field && ShownByAttributeByte(field->flags) ? AttributeByteDisplay(field->flags)
                                                       : ComposedDisplayAttribute(field);
  }
  // Whether a field shows the same attribute wherever a display pass
  // composes it (no field, or one shown by its attribute byte): a field
  // composed by its pairs takes its left line again at the start of a row.
  bool DisplayAttributeIsFixed(const FieldRecord* field) const {
    return !field || ShownByAttributeByte(field->flags);
  }
  // The display attribute, and whether it is fixed, from one test.
  [[gnu::always_inline]] CellAttr FieldDisplayAttribute(const FieldRecord* field, bool& fixed) {
    fixed = DisplayAttributeIsFixed(field);
    return field && fixed ? AttributeByteDisplay(field->flags) : ComposedDisplayAttribute(field);
  }
  CellAttr PositionDisplayAttribute(int32_t position);
  CellAttr ApplyCharAttr(int32_t position, CellAttr attribute) const;
  // The attribute of a field-attribute position in a display pass; carried
  // holds the flags the field brings and loses the ones taken here.
  [[gnu::always_inline]] CellAttr AttributeCellDisplay(uint32_t& carried) {
    if (outlineCarry_.Idle() && !(carried & OutlineCarry::kCarriedFlags)) return colours_.fieldAttributeCell;
    CellAttr attribute = colours_.defaultAttribute;
    attribute.flags |= outlineCarry_.AttributeCellFlags(carried);
    return attribute == colours_.defaultAttribute ? colours_.fieldAttributeCell : attribute;
  }
  // A new display pass starts without carried lines.
  void ResetLineCarry() { outlineCarry_.Reset(); }
  // The kernel field attribute of a 3270 field attribute byte.
  static uint32_t KernelFieldAttribute(uint8_t fieldAttribute);

  // ---- code pages (codepagestate.h) -----------------------------------------------------------------
  // The alternate code page, the double-byte lookup arrays (for a Japanese
  // code page with double-byte characters active) and the current code
  // page's maps.
  void BuildCodePageTables() { codePages_.Build(settings_.primaryCodePage, DoubleByteActive()); }
  void LoadCodePage(int32_t codePage) { codePages_.Load(codePage, settings_.primaryCodePage); }
  int32_t CurrentCodePage() const { return codePages_.Current(); }
  void SetCurrentCodePage(int32_t codePage) { codePages_.SetCurrent(codePage); }
  int32_t AlternateCodePage() const { return codePages_.Alternate(); }
  // The graphic character set id of the primary code page; 0 until one is
  // loaded.
  int32_t Gcsgid() const { return codePages_.Gcsgid(); }
  // Null until the tables are first built or loaded.
  const CodeTables* Tables() const { return codePages_.Tables(); }
  uint32_t TablesGeneration() const { return codePages_.Generation(); }
  const std::array<uint8_t, 256>& HostToPc() const { return codePages_.HostToPc(); }
  const std::array<uint8_t, 256>& PcToHost() const { return codePages_.PcToHost(); }

  // ---- double-byte characters (doublebyte.cpp) -------------------------------------------------------
  // Recomputes the markers of the field containing position, or of the
  // whole partition for a negative position (double-byte active only).
  void MarkDoubleByte(int32_t position);
  // Whether the position before the buffer address is in a double-byte
  // region.
  bool InDoubleByteRegion() const;
  // The cursor moved to position: its partition cursor, and the DBCS input
  // mode when it follows the screen.
  void UpdateInputMode(int32_t position);
  int32_t InputMode() const { return inputMode_; }
  // The input method's state (2 double-byte); the line shows it.
  void SetInputMode(int32_t mode) {
    inputMode_ = mode;
    MarkOperatorLineChanged();
  }

  // ---- the host record path (receiver.cpp) -------------------------------------------------
  // The states of the per-element receiver.
  enum State : int32_t {
    kStateCommand = 1,
    kStateWcc = 2,
    kStateOrderData = 3,
    kStateSfeCount = 4,
    kStateSfeType = 5,
    kStateSfeValue = 6,
    kStateMfCount = 7,
    kStateMfType = 8,
    kStateMfValue = 9,
    kStateSaType = 10,
    kStateSaValue = 11,
    kStateFieldAttribute = 12,
    kStateSbaFirst = 13,
    kStateSbaSecond = 14,
    kStateRaFirst = 15,
    kStateRaSecond = 16,
    kStateRaCharacter = 17,
    kStateEuaFirst = 19,
    kStateEuaSecond = 20,
    kStateGraphicCharacter = 21,
    kStateRaSecondByte = 22,
    kStateSfLengthHigh = 27,
    kStateSfLengthLow = 28,
    kStateSfId = 29,
    kStateSfInfo = 30,
    kStateFujitsuAttribute = 33,
    kStateFujitsuOutlining = 34,
  };
  // One record of host data (without its indicator header, which the
  // module has acted on): into an open data chain, or element by element
  // through the receiver of the current data mode; then the end-of-record
  // steps.
  void ProcessRecord(std::span<const uint16_t> record, bool hadHeader = false);
  // One element of 3270 data and the number that remain (this one
  // included); false drops the rest of the record.
  bool Receive3270(const uint16_t* element, int32_t remaining);
  // After every record: the parser back to the command state, the status
  // from the reply wait, AID 0x60.
  void EndOfRecord();
  // The receive state's reset (Reset, and a change of screen size):
  // discards an open chain and a half-read structured field as well.
  void ResetReceiveState();
  int32_t ParserState() const { return state_; }
  void SetParserState(int32_t state) { state_ = state; }
  // SCS data (the printer's other data stream) or 3270 data.
  bool ScsMode() const { return scs_; }
  void SetDataMode(bool scs);
  int32_t StatusCode() const { return statusCode_; }
  void SetStatusCode(int32_t code);
  // "01" or "70" after a program check.
  const std::string& ProgramCheck() const { return programCheck_; }
  uint8_t Aid() const { return aid_; }
  void SetAid(uint8_t aid) { aid_ = aid; }
  bool InsertMode() const { return insertMode_; }
  void SetInsertMode(bool on);
  // The print line length the last WCC gave (132 for none).
  int32_t PrintLineLength() const { return printLineLength_; }
  // Start-print marks written since the partition was last cleared.
  int32_t StartPrintMarks() const { return startPrintMarks_; }

  // ---- commands and the WCC (commands.cpp) ----------------------------------------------------
  // False when the command is not taken.
  bool ProcessCommand(uint8_t command, bool firstOfRecord);
  // False refuses the WCC.
  bool ProcessWcc(uint8_t wcc);
  // The alarm, keyboard restore and cursor a write in a structured field
  // left.
  void ApplyPendingWccActions();
  // Empties the current partition and its fields; address 0.
  void ClearActivePartition();
  void EraseUnprotectedAll();

  // ---- orders (orders.cpp) ---------------------------------------------------------------------
  bool ProcessOrder(const uint16_t* element);
  void ProgramTab();
  void GraphicEscape(uint8_t byte);

  // ---- structured fields (structuredfields.cpp) --------------------------------------------
  // The field just read; its result (false refuses it).
  bool ExecuteStructuredField();
  bool EndStructuredField();
  // Known fields this engine does not carry out: status 66 for a moment.
  bool ShowUnsupportedStatus();

  // ---- partition structured fields (partitionfields.cpp) ----------------------------------------
  bool ReadPartition(std::span<const uint16_t> info);
  bool ResetPartition(std::span<const uint16_t> info);
  bool EraseReset();
  bool SetWindowOrigin(std::span<const uint16_t> info);
  bool CreatePartition(std::span<const uint16_t> info);
  bool DestroyPartition(std::span<const uint16_t> info);
  bool ActivatePartition(std::span<const uint16_t> info);
  bool ModifyPartition(std::span<const uint16_t> info);
  bool Outbound3270Ds(std::span<const uint16_t> info);
  bool ScsDataField(std::span<const uint16_t> info);
  bool OutboundTextHeader(std::span<const uint16_t> info);
  bool OutboundText(std::span<const uint16_t> info);

  // ---- partition management (partitions.cpp) -------------------------------------------------
  // The geometry of a partition as a structured field describes it.
  struct PartitionGeometry {
    uint8_t replyMode = kReplyModeField;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t originRow = 0;
    int32_t originColumn = 0;
    int32_t viewportRows = 0;
    int32_t viewportColumns = 0;
    int32_t windowRow = 0;
    int32_t windowColumn = 0;
    int32_t cursor = 0;
  };
  // The identifier when the partition is the current one, else 0xFF; with
  // none current, selects it (0xFF answered).
  uint8_t SelectPartition(uint8_t id, bool paint);
  // Creates (or re-creates) a partition; 0xFF makes the implicit one.
  Partition* NewPartition(uint8_t id, uint8_t addressingMode, uint8_t flags, const PartitionGeometry& geometry);
  // The clamped geometry applied to a partition; with paint its fields go
  // and its viewport is blanked.
  void ApplyPartitionGeometry(Partition& partition, const PartitionGeometry& geometry, bool paint);
  PartitionGeometry GeometryOf(const Partition& partition) const;
  void PaintPartition(Partition& partition);
  void CreateImplicitPartition();
  // A new screen size: reset, the display resized, the implicit partition.
  void ResizeScreen(int32_t rows, int32_t columns);
  // Erase/Write (default) and Erase/Write Alternate (alternate).
  void SelectScreenSize(bool alternate);
  bool AlternateSizeActive() const { return alternateSize_; }
  // A model's own size takes effect; alternate marks it as the model's
  // alternate size (which Erase/Write leaves for 24 × 80).
  void ApplyModelSize(int32_t rows, int32_t columns, bool alternate);

  // ---- data chains (datachain.cpp) ----------------------------------------------------------------
  bool ChainActive() const { return dataChain_.Active(); }
  // The Data Chain structured field with its flag byte; false refuses it.
  bool DataChain(uint8_t flags);
  // Replays the gathered records and closes the chain.
  void FlushDataChain();
  void AbandonDataChain();

  // ---- outbound data (outbound.cpp) ---------------------------------------------------------------
  OutboundBuffer& Outbound() { return outbound_; }
  // Sends the outbound buffer and empties it; traced, the trace shows the
  // block unit by unit (callers with a line of their own pass false).
  void SendBlock(bool traced = true);
  // The host's next write arrived: the response time is measured.
  void ReplyReceived();
  bool AwaitingReply() const { return awaitingReply_; }
  bool OutputQueued() const { return outputQueued_; }
  // The comms module has sent what it held.
  void ClearOutputQueued() { outputQueued_ = false; }
  using ResponseTimes = ibm3270::ResponseTimes;
  const ResponseTimes& ResponseTime() const { return responseTimer_.Times(); }

  // ---- read replies (readreplies.cpp) -----------------------------------------------------------
  // Builds and sends the reply to a read command.
  void ReadCommand(uint8_t command);
  void SendExtendedFunctionReply();
  // Appends the read-modified data of the current partition to the
  // outbound buffer: the modified fields, or every non-null character of
  // an unformatted screen.
  void AppendReadModifiedData();

  // ---- query replies (queryreplies.cpp) -------------------------------------------------------------
  void QueryAll();
  // The query codes of a Query List; false when it stopped at an unknown
  // code.
  bool QueryList(std::span<const uint16_t> codes);
  void QueryFixedSet();
  // Query List of the equivalent type: every reply, then the listed ones
  // not among them, in one block.
  bool QueryEquivalent(std::span<const uint16_t> codes);
  // A bit for each reply an assembler built.
  uint32_t RepliesSent() const { return repliesSent_; }
  void ClearRepliesSent() { repliesSent_ = 0; }

 protected:
  // Makes the character-attribute store of the partition; false when the
  // memory cannot be had.
  virtual bool MakeCharAttrStore(Partition& partition);
  // A data-stream trace line, formatted as printf does, while the trace is on.
  void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // A note set apart by blank lines ("\n\n%s\n\n").
  void TraceText(const char* text);

 public:
  // A host unit as the trace shows it: its ASCII translation and a picture
  // of two characters, a blank and the character or, for a control
  // character, '^' and the character + 64.
  struct TracedUnit {
    uint8_t ascii;
    char form[3];
  };
  TracedUnit PrintableForm(uint16_t unit) const;

 protected:

 private:
  bool HasSpace() const { return current_ && count_ > 0; }
  int32_t Wrapped(int32_t position) const { return ((position % count_) + count_) % count_; }
  void MarkOperatorLineChanged();
  void ClearCell(int32_t position);
  void RemoveFieldAt(int32_t position);
  void EraseData(int32_t first, int32_t end);
  void SetMdtBit(int32_t position, bool on);
  void UpdateCharAttrMark(FieldRecord& field);
  void RecentreViewport(Partition& partition, int32_t row, int32_t column);
  void MoveRows(int32_t from, int32_t to, int32_t rows);
  void ClearRow(int32_t row);
  uint32_t OutlineFlags(const FieldRecord& field);
  uint32_t HighlightFlags(const FieldRecord& field) const;
  // Most fields show what their attribute byte says and nothing more: no
  // pair but the field attribute decides their look, outside the Fujitsu
  // order set. They take their base colour, and no lines but the dots of
  // an input field.
  bool ShownByAttributeByte(uint32_t flags) const {
    constexpr uint32_t kShownByPairs = kFieldClasses | kFieldHighlighting | kFieldOutliningOrInputControl |
                                       kFieldOutliningFujitsu | kFieldForeground | kFieldBackground;
    return (flags & (kFieldAttributeApplied | kShownByPairs)) == kFieldAttributeApplied &&
           !(FujitsuMode() && settings_.fujitsuOrderSet == 2);
  }
  [[gnu::always_inline]] CellAttr AttributeByteDisplay(uint32_t flags) const {
    const bool isProtected = flags & kFieldProtected;
    const bool intensified = flags & kFieldIntensified;
    const bool numeric = flags & kFieldNumeric;
    CellAttr attribute = colours_.defaultAttribute;
    attribute.colour1 = 0;
    attribute.colour2 = colours_.baseColours[(intensified ? 4 : 0) + (numeric ? 2 : 0) + (isProtected ? 1 : 0)];
    const uint32_t dotted = !isProtected && settings_.dottedInputFields ? kShowDottedField : 0;
    if (flags & kFieldNondisplay) {
      attribute.flags = dotted | kShowNondisplay;
    } else {
      attribute.flags = dotted | (intensified ? kShowIntensified : 0) | (isProtected ? kShowProtected : 0) |
                        (numeric ? kShowNumeric : 0);
    }
    return attribute;
  }
  // The display attribute by all the rules of the field's pairs.
  [[gnu::noinline]] CellAttr ComposedDisplayAttribute(const FieldRecord* field);

  const EngineProfile& profile_;
  ScreenOperations screen_;
  EngineSettings settings_;
  ColourSettings colours_;
  int32_t screenRows_ = 24;
  int32_t screenColumns_ = 80;

  // Partitions in list order and the current one.
  PartitionList partitions_;
  Partition* current_ = nullptr;

  // Geometry of the current partition.
  int32_t address_ = 0;
  int32_t count_ = 0;
  bool binary_ = false;
  bool wrap_ = false;
  bool suppressWrap_ = false;
  bool awaitingReply_ = false;

  // Field model.
  AttributePairList pairs_;
  CharAttr currentCharAttr_;
  bool screenChanged_ = false;
  OutlineCarry outlineCarry_;

  CodePageState codePages_;
  // The double-byte input mode.
  int32_t inputMode_ = kInputModeSingleByte;

  // Record path.
  // Writes the leading run of data characters (no order among them) as the
  // order and data state would, element by element; the number written (at
  // least one).
  size_t WriteDataRun(std::span<const uint16_t> units);
  // The order the units start with, when its parameters all lie in them,
  // applied as the states would take it unit by unit; the units taken, 0
  // for an order left to the states.
  size_t TakeWholeOrder(std::span<const uint16_t> units);
  // Stores the leading plain data characters of the units from the buffer
  // address on, each with the current character attribute when the store
  // exists, as WriteCharacter would one by one; the number stored.
  size_t WritePlainData(std::span<const uint16_t> units);
  void ProgramCheckAt(int32_t state);
  bool DecodeOrCheck(uint16_t& address);
  void TraceElement(uint16_t element);
  bool WriteDataOrUnknown(uint16_t element);
  void WriteFormatControl(uint16_t character);
  bool ProcessChainedRecord(std::span<const uint16_t> record);
  void GatherChained(int32_t startState, std::span<const uint16_t> units);
  // Outbound.
  void TraceBlock();
  void AppendStartFieldExtended(const FieldRecord* field);
  // The character at the position belongs to a non-display field.
  bool Concealed(int32_t position) const;
  void AppendAddress(int32_t address);
  void ReadBufferFieldMode(bool extended);
  void ReadBufferCharacterMode();
  void ReadModifiedFields();
  void ReadAllText();
  // Query replies.
  void AppendQueryReply(uint8_t code);
  void AppendAllReplies();
  // False when the list stopped at a code that is not a query code.
  bool AppendListedReplies(std::span<const uint16_t> codes);
  int32_t ModelRows() const;
  int32_t ModelColumns() const;
  // Partitions.
  int32_t DisplayRows() const { return screenRows_; }
  int32_t DisplayColumns() const { return screenColumns_; }
  // Whether a structured field for the partition may act: it is the
  // current one, or the implicit identifier.
  bool IsCurrentPartition(uint16_t id);
  bool HasExplicitPartitions() const { return partitions_.HasExplicit(); }

  // Receiver state.
  int32_t state_ = kStateCommand;
  // The element was data (Program Tab reads the element before).
  bool elementWasData_ = false;
  bool previousWasData_ = false;
  int32_t lastTracedState_ = -1;
  size_t pairTarget_ = 0;
  uint8_t saType_ = 0;
  uint8_t addressFirst_ = 0;
  uint8_t addressSecond_ = 0;
  uint16_t repeatStop_ = 0;
  uint16_t repeatCharacter_ = 0;
  StructuredFieldReader structuredField_;
  bool firstElement_ = false;
  bool hadHeader_ = false;
  bool scs_ = false;
  bool erasePending_ = false;
  bool clearBeforeCommand_ = false;
  int32_t statusCode_ = kStatusReady;
  std::string programCheck_;
  uint8_t aid_ = kAidNone;
  bool insertMode_ = false;
  int32_t printLineLength_ = kNoLineLength;
  int32_t startPrintMarks_ = 0;
  // Actions a write in a structured field left.
  bool pendingAlarm_ = false;
  bool pendingRestore_ = false;
  std::optional<int32_t> pendingCursor_;

  // Screen size.
  bool alternateSize_ = false;

  DataChainBuffer dataChain_;

  // Outbound.
  OutboundBuffer outbound_;
  ResponseTimer responseTimer_;
  bool outputQueued_ = false;
  uint32_t repliesSent_ = 0;
};

// The display's mirror: kernel messages 47, 48 and 49 with the field's row
// and column on the session screen.
extern const DisplayFieldMirror kKernelFieldMirror;

}  // namespace ql::ibm3270
