// The link requests the module sends the host's window (the description's
// <Link>) for what a description does not carry: attribute colours, the
// SSH key folder, help topics, the emulation's name and character maps.
// Each is message 1081 with a LinkRequest at lParam, answered on the
// caller's thread while a dialog of the module runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "platform/messages.h"

namespace ql::cfg {

class TConfigRunner;

// The request record at lParam: its type, a number (a buffer's size for
// LR_SSH_KEYS_DIR, else 0) and the type's argument.
using LinkRequest = ForwardedKernelMessage;
// LR_ATTRIBUTE_COLOURS' record.
using LinkColourQuery = CellColoursRecord;
// LR_CHARMAP_EXCHANGE's record: the query text and the reply buffer.
using LinkQueryBlock = EmCharMapXmlRecord;
// LR_ADD_LANGUAGE's record.
using AddLanguageRequest = EmCreateCharMapSetRecord;

// The request types, the host's numbers.
inline constexpr int32_t LR_ATTRIBUTE_COLOURS = kKernelMsgCellColours;
inline constexpr int32_t LR_SSH_KEYS_DIR = kKernelMsgSshKeysDir;
inline constexpr int32_t LR_SHOW_HELP = kKernelMsgHelpTopic;
inline constexpr int32_t LR_EMULATION_NAME = kEmMsgGetModuleWord;
inline constexpr int32_t LR_CHARMAP_EXCHANGE = kEmMsgCharMapXml;
inline constexpr int32_t LR_CHARMAPS_RELOAD = kEmMsgReloadCharMaps;
inline constexpr int32_t LR_DELETE_LANGUAGE = kEmMsgDeleteCharMapSet;
inline constexpr int32_t LR_ADD_LANGUAGE = kEmMsgCreateCharMapSet;
// The message the kernel names in its <Link>.
inline constexpr uint32_t LinkMessageId = kTermWinMsgKernelMessage;

// A link request to a window (a LinkRequest of the three at lParam of the
// message) and its answer; 0 unsent without a window or message, or when
// the window is not one of this process (the request carries addresses).
int64_t SendLinkRequest(HWND window, uint32_t message, int32_t type, uint64_t value, void* data);

// The room a text query's first reply gets, and the most a host may ask
// for: a larger needed count is refused as memory that cannot be had.
inline constexpr uint64_t kQueryReplyUnits = 2048;
inline constexpr uint64_t kQueryReplyMostUnits = uint64_t{16} << 20;

// A text query (a LinkQueryBlock of the query) and the host's reply text:
// answered 160 with the count it needs, it is asked once more with that
// room. Empty when the host answers otherwise, answers 160 twice, or asks
// for more than kQueryReplyMostUnits (then it is not asked again).
std::u16string QueryHostText(int32_t type, const TConfigRunner& runner, std::u16string_view query);
// LR_EMULATION_NAME: the name the host's emulation keeps its character
// maps under; empty when the host does not answer.
std::u16string QueryEmulationName(const TConfigRunner& runner);
// LR_SHOW_HELP of the topic, or of the description's own topic when it is
// empty; the answer is not used.
void ShowHelpTopic(const TConfigRunner& runner, std::u16string_view topic);

}  // namespace ql::cfg
