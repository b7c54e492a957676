// The pages of block mode: the page shown (displayWindow) and the page the
// host writes (spareWindow, or displayWindow when it is the same page),
// with the cursor each page keeps; the page count and the four screen
// format switches.
#include <array>

#include "emulbase/emulsession.h"
#include "hostparameters.h"
#include "tandem653/tandem653ex.h"

namespace ql::tandem {
namespace {

// ESC p n: the count as a digit from "0" on.
constexpr char16_t kPageCountBias = 0x30;

using Transition = std::array<int32_t, 2>;
using P = Tandem653Properties;
constexpr Transition kToFortyColumns[] = {{P::kFormat25x80, P::kFormat25x40}, {P::kFormat28x132, P::kFormat28x66}};
constexpr Transition kToEightyColumns[] = {{P::kFormat25x40, P::kFormat25x80}, {P::kFormat28x66, P::kFormat28x132}};
constexpr Transition kToTwentyFiveRows[] = {{P::kFormat28x132, P::kFormat25x80}, {P::kFormat28x66, P::kFormat25x40}};
constexpr Transition kToTwentyEightRows[] = {{P::kFormat25x80, P::kFormat28x132}, {P::kFormat25x40, P::kFormat28x66}};

}  // namespace

void Tandem653EmEx::SavePagePositions() {
  block::BlockWindow* shown = store.Window(displayWindow);
  block::BlockWindow* written = store.Window(spareWindow);
  if (!shown || !written) return;
  const auto entry = [this](int32_t page) -> block::CellPosition* {
    return page >= 0 && page < static_cast<int32_t>(pagePositions.size()) ? &pagePositions[static_cast<size_t>(page)]
                                                                          : nullptr;
  };
  if (block::CellPosition* position = entry(displayPage)) *position = shown->Cursor();
  if (writePage == displayPage) {
    written->MoveCursor(shown->Cursor().row, shown->Cursor().column, true);
    written->TabToField(1);
  } else if (block::CellPosition* position = entry(writePage)) {
    *position = written->Cursor();
  }
}

void Tandem653EmEx::SelectWritePage(int32_t page) {
  block::BlockWindow* written = store.Window(spareWindow);
  if (!InBlockMode() || !written || page < 1 || page > currentPages) return;
  SavePagePositions();
  store.ScrollWindowTo(spareWindow, (page - 1) * written->Height(), 0);
  const block::CellPosition position = pagePositions[static_cast<size_t>(page)];
  written->MoveCursor(position.row, position.column, true);
  written->TabToField(1);
  written->SetBufferAddress(0, 0);
  displaySelected = page == displayPage;
  store.SelectWindow(displaySelected ? displayWindow : spareWindow);
  writePage = page;
  store.SetPageKey(spareWindow, page);
  store.SetRowEraseAll(displaySelected);
}

void Tandem653EmEx::SelectDisplayPage(int32_t page) {
  if (page == displayPage) return;
  if (!InBlockMode()) {
    // Conversational mode has its page and a blank screen.
    if (page == 0) {
      ShowBlankScreen();
    } else if (page == 1) {
      store.ShowWindow(displayWindow, true);
      ShowDisplayCursor(true);
      UnlockKeyboard();
      displayPage = 1;
    }
    return;
  }
  if (page < 0 || page > NoOfPages || page > currentPages) return;
  DisplayPage(page);
  store.SetPageKey(displayWindow, displayPage);
  store.SetRowEraseAll(displaySelected);
}

void Tandem653EmEx::DisplayPage(int32_t page) {
  block::BlockWindow* shown = store.Window(displayWindow);
  if (!shown || page < 0 || page > currentPages) return;
  store.Screen().CopyToHistory(0, shown->Height() - 1);
  SavePagePositions();
  if (page == 0) {
    ShowBlankScreen();
    return;
  }
  const int32_t previous = displayPage;
  store.HideWindow(displayWindow);
  store.SelectWindow(displayWindow);
  store.ScrollWindowTo(displayWindow, (page - 1) * shown->Height(), 0);
  const block::CellPosition position = pagePositions[static_cast<size_t>(page)];
  shown->MoveCursor(position.row, position.column, true);
  shown->TabToField(1);
  displaySelected = page == writePage;
  store.SelectWindow(displaySelected ? displayWindow : spareWindow);
  store.ShowWindow(displayWindow, true);
  if (previous == 0) {
    ShowDisplayCursor(true);
    UnlockKeyboard();
  }
  displayPage = page;
}

void Tandem653EmEx::ShowBlankScreen() {
  block::BlockWindow* shown = store.Window(displayWindow);
  if (!shown) return;
  store.HideWindow(displayWindow);
  store.Screen().FillRect({0, 0}, {shown->Height() - 1, store.Columns() - 1}, currentAttribute);
  ShowDisplayCursor(false);
  LockKeyboard();
  displayPage = 0;
}

void Tandem653EmEx::ShowDisplayCursor(bool visible) {
  CursorDetailsRecord cursor{};
  store.Screen().ReadCursorDetails(cursor);
  cursor.visible = visible ? 1 : 0;
  store.Screen().SetCursorDetails(cursor);
}

void Tandem653EmEx::OnSelectDisplayPage(const ControlParameters& parameters) {
  SelectDisplayPage(PositionParameter(parameters, 0));
}

void Tandem653EmEx::OnSelectWritePage(const ControlParameters& parameters) {
  SelectWritePage(PositionParameter(parameters, 0));
}

// The count takes effect at the next ESC q or change of the settings.
void Tandem653EmEx::OnSetPageCount(const ControlParameters& parameters) {
  const int32_t pages = CharacterParameter(parameters, 0) - kPageCountBias;
  if (pages >= kFewestPages && pages <= kMostPages) NoOfPages = pages;
}

void Tandem653EmEx::OnReinitialise() {
  if (NoOfPages != currentPages) SetScreenFormat(currentFormat, NoOfPages);
  ClearTerminal(kClearFromHost);
}

void Tandem653EmEx::SwitchFormat(std::span<const std::array<int32_t, 2>> transitions) {
  for (const Transition& transition : transitions) {
    if (transition[0] != currentFormat) continue;
    SetScreenFormat(transition[1], currentPages);
    return;
  }
}

void Tandem653EmEx::OnFortyColumns() { SwitchFormat(kToFortyColumns); }
void Tandem653EmEx::OnEightyColumns() { SwitchFormat(kToEightyColumns); }
void Tandem653EmEx::OnTwentyFiveRows() { SwitchFormat(kToTwentyFiveRows); }
void Tandem653EmEx::OnTwentyEightRows() { SwitchFormat(kToTwentyEightRows); }

}  // namespace ql::tandem
