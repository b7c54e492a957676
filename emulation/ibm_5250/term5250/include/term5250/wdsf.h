// The GUI constructs a 5250 host draws with the Write Display Structured
// Field order: selection fields with their choices (push buttons among
// them), windows with borders, titles and footers, programmable mouse
// buttons, and the orders that remove them. Each order checks and copies
// its bytes, writes its trace to the TN5250 log, puts itself into the
// presentation space and draws itself over the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ql::ibm5250 {

class Term5250Em;

class WdsfMinorStructure {
 public:
  WdsfMinorStructure() = default;
  WdsfMinorStructure(const WdsfMinorStructure&) = delete;
  WdsfMinorStructure& operator=(const WdsfMinorStructure&) = delete;
  virtual ~WdsfMinorStructure() = default;
  // `data` holds `length` bytes (the minor structure's own length byte).
  virtual bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) = 0;
  virtual void Dump(Term5250Em& em) const = 0;
};

// Type 0x10 of Define Selection Field: one choice.
class WsdfChoiceTextMinor final : public WdsfMinorStructure {
 public:
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  void Dump(Term5250Em& em) const override;

  uint8_t type = 0, flag1 = 0, flag2 = 0, flag3 = 0;
  uint8_t mnemonicOffset = 0, aid = 0, numeric1 = 0, numeric2 = 0;
  std::vector<uint8_t> text;
  // Placed by the selection field's Apply.
  int32_t index = 0;
  int32_t textRow = 0, textFirst = 0, textLast = 0;
  int32_t choiceRow = 0, choiceFirst = 0, choiceLast = 0;
  std::u16string displayText;
  bool cursor = false;
  int32_t frameId = 0;
};

// Type 0x01 of Define Selection Field: the field's colour table.
class WsdfChoicePresDispAttrsMinor final : public WdsfMinorStructure {
 public:
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  void Dump(Term5250Em& em) const override;
  std::array<uint8_t, 19> bytes{};
};

// Type 0x01 of Create Window: border characters and attributes.
class WsdfBorderPresentationMinor final : public WdsfMinorStructure {
 public:
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  void Dump(Term5250Em& em) const override;
  std::array<uint8_t, 13> bytes{};
};

// Type 0x10 of Create Window: a title or (flags 0x20) a footer.
class WsdfWindowTitleFooterMinor final : public WdsfMinorStructure {
 public:
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  void Dump(Term5250Em& em) const override;
  bool Footer() const { return (bytes[2] & 0x20) != 0; }
  std::array<uint8_t, 6> bytes{};
  std::vector<uint8_t> text;
};

// One 4-byte entry of Programmable Mouse Buttons.
class WsdfProgMouseBtn final : public WdsfMinorStructure {
 public:
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  void Dump(Term5250Em& em) const override;
  std::array<uint8_t, 4> bytes{};
};

class WdsfOrder {
 public:
  WdsfOrder() = default;
  WdsfOrder(const WdsfOrder&) = delete;
  WdsfOrder& operator=(const WdsfOrder&) = delete;
  virtual ~WdsfOrder() = default;
  // `data` holds the whole structured field of `length` bytes.
  virtual bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) = 0;
  virtual bool Apply(Term5250Em& em) = 0;
  virtual void Draw(Term5250Em&) {}
  virtual void Dump(Term5250Em& em) const = 0;
  uint8_t Type() const { return type_; }

  std::vector<std::unique_ptr<WdsfMinorStructure>> minors;
  int32_t top = 0, left = 0, bottom = 0, right = 0;
  uint16_t address = 0;
  std::array<uint8_t, 4> header{};

 protected:
  explicit WdsfOrder(uint8_t type) : type_(type) {}
  bool CheckHeader(Term5250Em& em, const uint8_t* data, int32_t length);
  // The minor structures from `start`: known types parsed and kept.
  template <typename Make>
  void ScanMinors(Term5250Em& em, const uint8_t* data, int32_t length, int32_t start, const char* unknownText,
                  Make make);

 private:
  uint8_t type_;
};

// 0x50 Define Selection Field.
class WdsfOrder50 final : public WdsfOrder {
 public:
  WdsfOrder50() : WdsfOrder(0x50) {}
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  bool Apply(Term5250Em& em) override;
  void Draw(Term5250Em& em) override;
  void Dump(Term5250Em& em) const override;

  bool PushButtons() const { return bytes[7] == 0x41; }
  bool WrapsInside() const { return (bytes[5] & 0x04) != 0; }
  WsdfChoiceTextMinor* FindChoice(int32_t row, int32_t column);
  void ClearChoiceCursor();
  void EnterChoice(int32_t row, int32_t& column);
  void RemoveChoiceGraphics(Term5250Em& em);
  // Choice-to-choice moves from the choice at (row, column): the cell they
  // end on, a choice with text or the first cell that holds none.
  void ChoiceLeft(const Term5250Em& em, int32_t& row, int32_t& column);
  void ChoiceRight(const Term5250Em& em, int32_t& row, int32_t& column);
  void ChoiceUp(const Term5250Em& em, int32_t& row, int32_t& column);
  void ChoiceDown(const Term5250Em& em, int32_t& row, int32_t& column);
  // Up past choices without text after the cursor moved up into the field.
  void SettleChoiceUp(const Term5250Em& em, int32_t& row, int32_t& column);

 private:
  struct Bounds {
    int32_t top, left, bottom, right;
  };
  Bounds MoveBounds(const Term5250Em& em) const;
  // Steps from the choice at (row, column) until a lookup finds no choice,
  // one with text or the first again; `always` false steps only from
  // choices without text.
  template <typename Step>
  void MoveBetweenChoices(int32_t& row, int32_t& column, bool always, Step step);

 public:

  // Bytes 0-27 of the order (20-27 only with Flag Byte 2 0x80).
  std::array<uint8_t, 28> bytes{};
  std::array<uint8_t, 8> colours{0x21, 0x23, 0x3B, 0x20, 0x22, 0x3A, 0x20, 0x3A};
};

// 0x51 Create Window.
class WdsfOrder51 final : public WdsfOrder {
 public:
  static constexpr int32_t kLineLength = 132;
  WdsfOrder51() : WdsfOrder(0x51) {}
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  bool Apply(Term5250Em& em) override;
  void Draw(Term5250Em& em) override;
  void Dump(Term5250Em& em) const override;

  std::array<uint8_t, 9> bytes{};
  std::array<char16_t, 8> borderChars{u'\u250C', u'\u2500', u'\u2510', u'\u2502',
                                      u'\u2502', u'\u2514', u'\u2500', u'\u2518'};
  uint8_t monochromeAttribute = 0;
  // A window without a border attribute of its own is drawn normal.
  uint8_t colourAttribute = 0x20;
  std::array<char16_t, kLineLength> topLine{};
  std::array<char16_t, kLineLength> bottomLine{};
};

// 0x55 Programmable Mouse Buttons.
class WdsfOrder55 final : public WdsfOrder {
 public:
  WdsfOrder55() : WdsfOrder(0x55) {}
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  bool Apply(Term5250Em& em) override;
  void Dump(Term5250Em& em) const override;
  std::array<uint8_t, 7> bytes{};
};

// 0x58 Remove GUI Selection Field, 0x59 Remove Window, 0x5F Remove All GUI
// Constructs.
class WdsfRemoveOrder final : public WdsfOrder {
 public:
  explicit WdsfRemoveOrder(uint8_t type) : WdsfOrder(type) {}
  bool Parse(Term5250Em& em, const uint8_t* data, int32_t length) override;
  bool Apply(Term5250Em& em) override;
  void Dump(Term5250Em& em) const override;
  std::array<uint8_t, 7> bytes{};
};
using WdsfOrder58 = WdsfRemoveOrder;
using WdsfOrder59 = WdsfRemoveOrder;
using WdsfOrder5f = WdsfRemoveOrder;

// Places a title or footer on a border line of a window W columns wide
// (its width byte + 4).
void PlaceTitleText(Term5250Em& em, std::array<char16_t, WdsfOrder51::kLineLength>& line, int32_t width,
                    const WsdfWindowTitleFooterMinor& minor);

}  // namespace ql::ibm5250
