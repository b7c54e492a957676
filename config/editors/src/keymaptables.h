// The templates of the keyboard editors' dialogs, by editor.
#pragma once

#include <span>

#include "platform/dialogs.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {

// A modal dialog of the keyboard editors in "MS Sans Serif" 8.
constexpr DialogTable KeyMapDialogTable(WORD id, std::u16string_view caption, int16_t width, int16_t height,
                                        std::span<const DialogItem> items) {
  return DialogTable{.id = id,
                     .caption = caption,
                     .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                     .width = width,
                     .height = height,
                     .fontFace = u"MS Sans Serif",
                     .pointSize = 8,
                     .items = items};
}

// 106 to 109.
std::span<const DialogTable> KeyMapListDialogTables();
// 134 and 135.
std::span<const DialogTable> GraphicalKeyMapDialogTables();

}  // namespace ql::cfg
