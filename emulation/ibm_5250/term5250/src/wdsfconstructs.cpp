// The WDSF constructs of the session: the hand-off of a structured field,
// what each order does to the presentation space and how it is drawn, and
// their removal.
#include <algorithm>
#include <cstdio>

#include "api/kernelmessages.h"
#include "emulbase/emulsession.h"
#include "term5250/term5250em.h"
#include "term5250/wdsf.h"

namespace ql::ibm5250 {

namespace {

// Replace the attributes of the cells, keep their flags.
constexpr CellAttr kColourMask{0, 0, 0x0F};

}  // namespace

// Takes one whole order, builds the matching object, lets it parse and trace itself, and then
// applies it at the current table address. The type is byte 3, so at least four bytes are needed
// before anything else is looked at.
void Term5250Em::ProcessWdsf(const uint8_t* data, int32_t length) {
  if (length <= 3) {
    LogAppend(" < error: WDSF order size too small >\n");
    return;
  }
  const uint8_t type = data[3];
  const uint16_t at = static_cast<uint16_t>(table_.GetAddress());
  std::unique_ptr<WdsfOrder> order;
  switch (type) {
    case 0x50:
      // A new selection field replaces the one defined earlier at the same address. Removing the
      // old one first keeps the new object, not yet in the list, out of reach of the removal.
      RemoveSelectionFieldsAt(at);
      order = std::make_unique<WdsfOrder50>();
      break;
    case 0x51:
      RemoveWindowsAt(at);
      order = std::make_unique<WdsfOrder51>();
      break;
    // Mouse button definitions are kept as well, but unlike fields and windows they do not
    // displace an earlier one.
    case 0x55: order = std::make_unique<WdsfOrder55>(); break;
    case 0x58:
    case 0x59:
    case 0x5F: order = std::make_unique<WdsfRemoveOrder>(type); break;
    default: {
      char line[64];
      std::snprintf(line, sizeof line, " < error: unimplemented WDSF type 0x%02x >\n", type);
      LogAppend(line);
      return;
    }
  }
  order->Parse(*this, data, length);
  if (LogOn()) order->Dump(*this);
  // The reference is taken before the pointer is moved into the list. It stays valid because the
  // object itself does not move, whereas order is null after the push.
  WdsfOrder& applied = *order;
  // Remove orders are not kept. Their Apply erases from constructs_, and since they are not in
  // that list they cannot destroy themselves while running.
  if (type == 0x50 || type == 0x51 || type == 0x55) constructs_.push_back(std::move(order));
  applied.Apply(*this);
}

char16_t Term5250Em::HostByteToDisplay(uint8_t byte) const { return TranslateHostChar(byte); }

void Term5250Em::DrawAllConstructs() {
  // Draws in order of arrival, so where constructs overlap the later one ends up on top.
  for (const auto& construct : constructs_) construct->Draw(*this);
}

// The address compared is the one each construct stored in its own Apply, so a field is found by
// the position where it was defined and not by the area it covers.
void Term5250Em::RemoveSelectionFieldsAt(uint16_t at) {
  std::erase_if(constructs_, [&](std::unique_ptr<WdsfOrder>& c) {
    if (c->Type() != 0x50 || c->address != at) return false;
    // The frames must go before the object does: their ids are kept nowhere but in the choices,
    // and once those are freed the frames could no longer be named. The cast is sound because the
    // type was tested just above.
    static_cast<WdsfOrder50&>(*c).RemoveChoiceGraphics(*this);
    return true;
  });
}

// Windows add no graphics items of their own, so erasing the object is enough here.
void Term5250Em::RemoveWindowsAt(uint16_t at) {
  std::erase_if(constructs_, [&](const std::unique_ptr<WdsfOrder>& c) { return c->Type() == 0x51 && c->address == at; });
}

void Term5250Em::RemoveAllConstructs() {
  // A single message with 0 in place of an id is sent, instead of one per choice as in
  // RemoveChoiceGraphics.
  Session().KernelMessage(kKernelMsgRemoveGraphicsItem, 0, 0);
  constructs_.clear();
  SetCursorHidden(false);
}

// Both ends of the rectangle belong to the field. If fields overlap, the one defined first is
// returned. The pointer is owned by constructs_ and must not be held across a removal.
WdsfOrder50* Term5250Em::FindSelectionField(int32_t row, int32_t column) {
  for (const auto& c : constructs_) {
    if (c->Type() == 0x50 && row >= c->top && row <= c->bottom && column >= c->left && column <= c->right) {
      return static_cast<WdsfOrder50*>(c.get());
    }
  }
  return nullptr;
}

// Moves the cursor and keeps the highlight of choices in step with it. Both fields are looked up
// before the cursor members change, since the one being left is found by the old position.
int32_t Term5250Em::MoveCursorTo(int32_t row, int32_t column) {
  table_.ClearRightAdjusted();
  WdsfOrder50* leaving = FindSelectionField(cursorRow_, cursorColumn_);
  WdsfOrder50* entering = FindSelectionField(row, column);
  if (leaving) {
    // Clearing comes before entering because both pointers may be the same field. A move between
    // two of its choices then turns the old highlight off and the new one on.
    leaving->ClearChoiceCursor();
    leaving->Draw(*this);
  }
  if (entering) {
    // EnterChoice may change column to the first text cell of the choice. The screen cursor, the
    // saved column and the table address below all use the adjusted value.
    entering->EnterChoice(row, column);
    entering->Draw(*this);
  }
  SetCursorHidden(entering != nullptr);
  screen_.MoveCursor(row, column);
  cursorRow_ = row;
  cursorColumn_ = column;
  table_.SetAddress(row * columns_ + column);
  return table_.GetAddress();
}

// Writes five bytes, so out must have room for them. The position is sent counting from 1 and
// names the first text cell of the field: top 4 and left 9 give 5 and 11. A choice with index 2
// gives 0x22. Off a field, the position is 0, 0 and the last byte 0x20.
int32_t Term5250Em::AppendSelectionReply(int32_t at, uint8_t* out) {
  const int32_t row = at / columns_, column = at % columns_;
  WdsfOrder50* field = FindSelectionField(row, column);
  const WsdfChoiceTextMinor* choice = field ? field->FindChoice(row, column) : nullptr;
  out[0] = 0x11;
  out[1] = static_cast<uint8_t>(field ? field->top + 1 : 0);
  out[2] = static_cast<uint8_t>(field ? field->left + 2 : 0);
  out[3] = 0x00;
  out[4] = static_cast<uint8_t>(0x20 + (choice ? choice->index : 0));
  return 5;
}

void Term5250Em::PushButtonKey(WdsfOrder50& field) {
  if (field.PushButtons()) EnterKey(false);
}

void Term5250Em::ClickPushButton(int32_t row, int32_t column) {
  WdsfOrder50* field = FindSelectionField(row, column);
  // A click counts just when it hits a choice of a push-button field; elsewhere nothing moves and
  // no key is sent.
  if (!field || !field->PushButtons()) return;
  const WsdfChoiceTextMinor* choice = field->FindChoice(row, column);
  if (!choice) return;
  // The cursor goes to the choice before the key, so that Enter acts on the clicked button and not
  // on the former cursor position.
  MoveCursorTo(choice->choiceRow, choice->choiceFirst);
  EnterKey(false);
}

// ---- selection fields ---------------------------------------------------------------------

WsdfChoiceTextMinor* WdsfOrder50::FindChoice(int32_t row, int32_t column) {
  // The range covers the gap cells around the text as well, so neighbouring choices touch without
  // a hole. Choices that did not fit on the screen have row -1 and are not matched by a real row.
  for (const auto& m : minors) {
    auto* choice = dynamic_cast<WsdfChoiceTextMinor*>(m.get());
    if (choice && choice->choiceRow == row && column >= choice->choiceFirst && column <= choice->choiceLast) {
      return choice;
    }
  }
  return nullptr;
}

void WdsfOrder50::ClearChoiceCursor() {
  for (const auto& m : minors) {
    if (auto* choice = dynamic_cast<WsdfChoiceTextMinor*>(m.get())) choice->cursor = false;
  }
}

// Column is changed only if the position is on a choice; the caller's value then moves from any
// cell of the choice to the start of its text.
void WdsfOrder50::EnterChoice(int32_t row, int32_t& column) {
  if (WsdfChoiceTextMinor* choice = FindChoice(row, column)) {
    choice->cursor = true;
    column = choice->textFirst;
  }
}

void WdsfOrder50::RemoveChoiceGraphics(Term5250Em& em) {
  for (const auto& m : minors) {
    auto* choice = dynamic_cast<WsdfChoiceTextMinor*>(m.get());
    // An id of 0 means that no frame exists. Setting it back to 0 after the removal lets Draw add
    // a new frame and keeps a second call from removing it twice.
    if (!choice || choice->frameId == 0) continue;
    em.Session().KernelMessage(kKernelMsgRemoveGraphicsItem, static_cast<WPARAM>(choice->frameId), 0);
    choice->frameId = 0;
  }
}

// A field that wraps inside keeps the cursor within its own rectangle. Otherwise the whole screen
// is the limit, and a step may leave the field.
WdsfOrder50::Bounds WdsfOrder50::MoveBounds(const Term5250Em& em) const {
  if (WrapsInside()) return {top, left, bottom, right};
  return {0, 0, em.Rows() - 1, em.Columns() - 1};
}

// Shared loop of the cursor keys: step moves the position by one choice, and choices without text
// are passed over. From a choice A, a Down over an empty one lands on the next choice with text.
// It ends when the position is off the choices, on one with text, or back where it started; a
// start outside a choice changes nothing.
template <typename Step>
void WdsfOrder50::MoveBetweenChoices(int32_t& row, int32_t& column, bool always, Step step) {
  const WsdfChoiceTextMinor* first = FindChoice(row, column);
  const WsdfChoiceTextMinor* current = first;
  if (!current) return;
  // Each step lands on another cell; the field has finitely many choices.
  for (size_t steps = 0; steps <= minors.size() + 1; ++steps) {
    // With always false, a position already on a choice with text stays put; this is the
    // difference between settling and moving.
    if (!always && !current->text.empty()) return;
    step(*current, row, column);
    current = FindChoice(row, column);
    if (!current || !current->text.empty() || current == first) return;
  }
}

void WdsfOrder50::ChoiceLeft(const Term5250Em& em, int32_t& row, int32_t& column) {
  const Bounds b = MoveBounds(em);
  MoveBetweenChoices(row, column, true, [&](const WsdfChoiceTextMinor& c, int32_t& r, int32_t& col) {
    // One cell left of the choice is the last cell of its neighbour, since Apply lays the ranges
    // edge to edge. Past the left bound it continues at the right end of the row above, and from
    // the top row at the bottom.
    col = c.choiceFirst - 1;
    if (col < b.left) {
      col = b.right;
      if (--r < b.top) r = b.bottom;
    }
  });
}

void WdsfOrder50::ChoiceRight(const Term5250Em& em, int32_t& row, int32_t& column) {
  const Bounds b = MoveBounds(em);
  MoveBetweenChoices(row, column, true, [&](const WsdfChoiceTextMinor& c, int32_t& r, int32_t& col) {
    // Mirror of ChoiceLeft: it leaves over the last cell and wraps to the start of the next row,
    // or to the top after the last one.
    col = c.choiceLast + 1;
    if (col > b.right) {
      col = b.left;
      if (++r > b.bottom) r = b.top;
    }
  });
}

void WdsfOrder50::ChoiceUp(const Term5250Em& em, int32_t& row, int32_t& column) {
  const Bounds b = MoveBounds(em);
  MoveBetweenChoices(row, column, true, [&](const WsdfChoiceTextMinor& c, int32_t& r, int32_t& col) {
    // Within the bounds the column stays as it is. Wrapping from the top to the bottom row also
    // goes one choice to the left, so repeated steps visit the other columns instead of circling
    // in one.
    if (--r < b.top) {
      r = b.bottom;
      col = c.choiceFirst - 1;
      if (col < b.left) col = b.right;
    }
  });
}

void WdsfOrder50::ChoiceDown(const Term5250Em& em, int32_t& row, int32_t& column) {
  const Bounds b = MoveBounds(em);
  MoveBetweenChoices(row, column, true, [&](const WsdfChoiceTextMinor& c, int32_t& r, int32_t& col) {
    // Wrapping from the bottom to the top row goes one choice to the right, the reverse of
    // ChoiceUp.
    if (++r > b.bottom) {
      r = b.top;
      col = c.choiceLast + 1;
      if (col > b.right) col = b.left;
    }
  });
}

// Takes the same path as ChoiceUp, but passes false, so it moves only if the given choice has no
// text.
void WdsfOrder50::SettleChoiceUp(const Term5250Em& em, int32_t& row, int32_t& column) {
  const Bounds b = MoveBounds(em);
  MoveBetweenChoices(row, column, false, [&](const WsdfChoiceTextMinor& c, int32_t& r, int32_t& col) {
    if (--r < b.top) {
      r = b.bottom;
      col = c.choiceFirst - 1;
      if (col < b.left) col = b.right;
    }
  });
}

// Lays out the choices from the current address in rows of bytes[15], works out the enclosing
// rectangle and prepares the text for Draw. It draws nothing itself, so it must run before the
// first Draw, FindChoice or FindSelectionField that should see the field.
bool WdsfOrder50::Apply(Term5250Em& em) {
  const int32_t columns = em.Columns(), rows = em.Rows();
  const int32_t at = em.Table().GetAddress();
  const int32_t r0 = at / columns, c0 = at % columns;
  address = static_cast<uint16_t>(at);
  if (PresentationEntry* cell = em.Table().EntryAt(at)) cell->flags = PresentationTable::kChoiceCell;
  top = bottom = r0;
  left = right = c0;
  const int32_t size = bytes[13], perRow = bytes[15];
  int32_t k = 0, onRow = 0, r = r0, c = c0;
  for (const auto& m : minors) {
    if (auto* attrs = dynamic_cast<WsdfChoicePresDispAttrsMinor*>(m.get())) {
      // Picks every second attribute from bytes[4] on, which are the colour ones; the monochrome
      // ones lie between them. colours[0] is then the available choice under the cursor and
      // colours[3] the available choice without it, the two that Draw uses.
      for (size_t i = 0; i < colours.size(); ++i) colours[i] = attrs->bytes[4 + 2 * i];
      continue;
    }
    auto* choice = dynamic_cast<WsdfChoiceTextMinor*>(m.get());
    if (!choice) continue;
    // Numbered before the screen check, so choices that are not placed keep their number too.
    choice->index = k++;
    // Choices that would fall below the screen are neither placed nor drawn.
    if (r >= rows) {
      choice->choiceRow = choice->textRow = -1;
      choice->displayText.clear();
      continue;
    }
    choice->choiceRow = choice->textRow = r;
    choice->choiceFirst = c;
    choice->choiceLast = c + size;
    choice->textFirst = c + 1;
    choice->textLast = c + size;
    ++onRow;
    // A choice with a right neighbour also takes the gap cell after its text. With start column 9,
    // size 10 and two per row, the first covers 9 to 20 with text in 10 to 19, and the second 21
    // to 31 with text in 22 to 31. A count of 0 or 1 puts each choice on its own row.
    if (onRow < perRow) {
      choice->choiceLast = c + size + 1;
      c += size + 2;
    } else {
      ++r;
      c = c0;
      onRow = 0;
    }
    right = std::max(right, choice->choiceLast);
    bottom = std::max(bottom, choice->choiceRow);
    std::u16string shown;
    // Push-button text is centred by leading blanks: four characters in a size of 10 get three.
    if (PushButtons() && static_cast<int32_t>(choice->text.size()) < size) {
      shown.append(static_cast<size_t>((size - static_cast<int32_t>(choice->text.size())) / 2), u' ');
    }
    // A null byte is shown as 0x40, the EBCDIC blank.
    for (uint8_t b : choice->text) shown += em.MapForDisplay(em.HostByteToDisplay(b == 0 ? 0x40 : b));
    // Padding generously and then cutting gives short and long texts the same width without
    // separate cases.
    shown.append(static_cast<size_t>(columns), u' ');
    shown.resize(static_cast<size_t>(std::min<int32_t>(size, static_cast<int32_t>(shown.size()))));
    choice->displayText = shown;
  }
  em.Table().ClearRect(top, left, std::min(bottom, rows), std::min(right, columns - 1));
  return true;
}

void WdsfOrder50::Draw(Term5250Em& em) {
  for (const auto& m : minors) {
    auto* choice = dynamic_cast<WsdfChoiceTextMinor*>(m.get());
    if (!choice || choice->textRow < 0 || choice->displayText.empty()) continue;
    const uint8_t attribute = choice->cursor ? colours[0] : colours[3];
    // Maps attribute bytes 0x20 to 0x3F to table index 0 to 31; 0x22 gives 2. The mask keeps other
    // byte values within that range.
    const CellAttr shown = em.AttributeLookup((attribute - 0x20) & 0x1F);
    // Never past the display text, nor past the row.
    const int32_t last = std::min({choice->textLast, choice->textFirst + static_cast<int32_t>(choice->displayText.size()) - 1,
                                   em.Columns() - 1});
    // A choice may start to the right of the screen. Without this test the count below would be
    // zero or negative, and a negative one turns into a huge size_t.
    if (last < choice->textFirst) continue;
    std::vector<CellAttr> attributes(static_cast<size_t>(last - choice->textFirst + 1), shown);
    em.Screen().WriteCells({choice->textRow, choice->textFirst}, {choice->textRow, last}, choice->displayText.data(),
                           attributes.data(), kColourMask);
    // Draw runs again on each cursor move, so the frame is added just once, while frameId is still
    // 0. The id is read back from the local frame after the call and is needed later for its
    // removal.
    if (PushButtons() && choice->frameId == 0 && !choice->text.empty()) {
      TGrTextRectangle frame(0, choice->textRow, choice->textFirst, choice->textRow, choice->textLast, 1);
      em.Session().KernelMessage(kKernelMsgAddGraphicsItem, 0, reinterpret_cast<LPARAM>(&frame));
      choice->frameId = frame.id;
    }
  }
}

// ---- windows ------------------------------------------------------------------------------

void PlaceTitleText(Term5250Em& em, std::array<char16_t, WdsfOrder51::kLineLength>& line, int32_t width,
                    const WsdfWindowTitleFooterMinor& minor) {
  // Two cells stay free at each end for the corner and one border character. With a width of 24
  // there are 20 cells; a text of 6 starts at position 9 when centred, at 16 for 0x40 and at 2
  // otherwise. Longer text is cut.
  const int32_t w = width - 4;
  const int32_t n = std::max(0, std::min(w, static_cast<int32_t>(minor.text.size())));
  const uint8_t align = minor.bytes[2] & 0xC0;
  const int32_t offset = align == 0 ? (w - n) / 2 : align == 0x40 ? w - n : 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t p = offset + 2 + i;
    if (p >= 0 && p < WdsfOrder51::kLineLength) line[static_cast<size_t>(p)] = em.HostByteToDisplay(minor.text[static_cast<size_t>(i)]);
  }
}

// Works out the frame, clears its area in the table, sets the attributes around it and prepares
// the two border lines. Column c0 holds the attribute, so the frame starts one to the right. For
// column 10, width byte 20: width 24, frame 11 to 34, attributes at 12 and 33, text cells 13 to
// 32.
bool WdsfOrder51::Apply(Term5250Em& em) {
  const int32_t columns = em.Columns(), rows = em.Rows();
  const int32_t at = em.Table().GetAddress();
  const int32_t r0 = at / columns, c0 = at % columns;
  const int32_t depth = bytes[7], width = bytes[8] + 4;
  address = static_cast<uint16_t>(at);
  top = std::min(rows - 1, r0);
  left = c0 + 1;
  bottom = std::min(rows - 1, top + depth + 1);
  right = std::min(columns - 1, left + width - 1);
  const WsdfWindowTitleFooterMinor* title = nullptr;
  const WsdfWindowTitleFooterMinor* footer = nullptr;
  for (const auto& m : minors) {
    if (auto* border = dynamic_cast<WsdfBorderPresentationMinor*>(m.get())) {
      for (size_t i = 0; i < 8; ++i) {
        // A zero byte leaves the present border character or attribute in place, so a host may
        // override just some of them.
        if (border->bytes[5 + i]) borderChars[i] = em.HostByteToDisplay(border->bytes[5 + i]);
      }
      if (border->bytes[3]) monochromeAttribute = border->bytes[3];
      if (border->bytes[4]) colourAttribute = border->bytes[4];
    } else if (auto* text = dynamic_cast<WsdfWindowTitleFooterMinor*>(m.get())) {
      (text->Footer() ? footer : title) = text;
    }
  }
  PresentationTable& table = em.Table();
  const auto setCell = [&](int32_t row, int32_t column, uint8_t attribute) {
    // Without this test a column of -1 or one past the end would hit a cell of the neighbouring
    // row.
    if (column < 0 || column >= columns) return;
    if (PresentationEntry* cell = table.EntryAt(row * columns + column)) {
      cell->flags = PresentationTable::kDisplayAttribute;
      cell->attribute = attribute;
    }
  };
  if (left < columns) {
    for (int32_t row = top; row <= bottom; ++row) {
      const int32_t l = row * columns + left, r = row * columns + right;
      uint8_t before = PresentationTable::kNormalAttribute;
      // Searches back for the attribute in effect at the right edge. This must come before the
      // cells are cleared, as the one found may lie inside the window; it is written behind the
      // frame so that what follows keeps its look.
      for (int32_t p = r; p >= 0; --p) {
        if (table.IsAttributePosition(p)) {
          before = table.At(p).attribute;
          break;
        }
      }
      for (int32_t p = l; p <= r; ++p) {
        if (PresentationEntry* cell = table.EntryAt(p)) {
          cell->flags = 0;
          cell->value = 0;
        }
      }
      setCell(row, left - 1, colourAttribute);
      if (row > top && row < bottom) {
        setCell(row, left + 1, PresentationTable::kNormalAttribute);
        setCell(row, right - 1, colourAttribute);
      }
      if (right < columns - 1) setCell(row, right + 1, before);
    }
  }
  const auto fill = [&](std::array<char16_t, kLineLength>& line, char16_t first, char16_t middle, char16_t last,
                        const WsdfWindowTitleFooterMinor* text) {
    line.fill(middle);
    line[0] = first;
    // Uses the full width, not the part that fits the screen, so on a window cut at the right edge
    // the right corners fall outside the drawn range.
    if (width - 1 < kLineLength) line[static_cast<size_t>(width - 1)] = last;
    if (text) PlaceTitleText(em, line, width, *text);
  };
  fill(topLine, borderChars[0], borderChars[1], borderChars[2], title);
  fill(bottomLine, borderChars[5], borderChars[6], borderChars[7], footer);
  return true;
}

void WdsfOrder51::Draw(Term5250Em& em) {
  // A window defined in the last column starts off the screen. Right would then be less than left,
  // and the size of the vector below would not be meaningful.
  if (left >= em.Columns()) return;
  const CellAttr none{0, 0, 0x0F};
  std::vector<CellAttr> attributes(static_cast<size_t>(right - left + 1), none);
  em.Screen().WriteCells({top, left}, {top, right}, topLine.data(), attributes.data(), kColourMask);
  em.Screen().WriteCells({bottom, left}, {bottom, right}, bottomLine.data(), attributes.data(), kColourMask);
  em.Screen().KeepOnWrite(false, true, false);
  // With depth 0 the bottom line follows the top line directly, and there are no side rows to
  // fill.
  if (bottom - 1 >= top + 1) {
    em.Screen().FillRect({top + 1, left}, {bottom - 1, left}, none, kColourMask, borderChars[3]);
    em.Screen().FillRect({top + 1, right}, {bottom - 1, right}, none, kColourMask, borderChars[4]);
  }
  // Returns to the plain setting, so that the mode used for the sides does not carry over to later
  // writes.
  em.Screen().KeepOnWrite(false, false, false);
}

// ---- the other orders --------------------------------------------------------------------

bool WdsfOrder55::Apply(Term5250Em& em) {
  // Records the address only; no cells are touched and nothing is drawn here.
  address = static_cast<uint16_t>(em.Table().GetAddress());
  return true;
}

// Removes by the address at which the order arrives: 0x58 and 0x59 hit constructs defined exactly
// there, while 0x5F ignores the position.
bool WdsfRemoveOrder::Apply(Term5250Em& em) {
  const uint16_t at = static_cast<uint16_t>(em.Table().GetAddress());
  if (Type() == 0x58) em.RemoveSelectionFieldsAt(at);
  else if (Type() == 0x59) em.RemoveWindowsAt(at);
  else em.RemoveAllConstructs();
  return true;
}

}  // namespace ql::ibm5250
