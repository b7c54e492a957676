// The telnet protocol engine: the parser of commands inside the host's
// data, the option table of each connection with its negotiation states,
// the sender of WILL/WONT/DO/DONT and the handlers of the options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "api/telnetcodes.h"
#include "telnetchannel.h"

namespace ql {

// Side states (bit sets).
inline constexpr uint16_t kSideQueued = 0x01;
inline constexpr uint16_t kSideRefuse = 0x02;
inline constexpr uint16_t kSideOn = 0x04;
inline constexpr uint16_t kSideAskedOff = 0x08;
inline constexpr uint16_t kSideAccept = 0x20;

// Whether a host's request for our side of an option is refused: a side
// that is off, not decided yet, or decided off before the connection came
// up. Every such request is answered, so that a host never waits on it.
inline bool RefusesOurSide(uint16_t s) { return (s & (kSideRefuse | kSideQueued)) != 0; }

// Sides of request_option.
inline constexpr int kLocalSide = 1;
inline constexpr int kRemoteSide = 2;

// Notices for the emulation.
inline constexpr uint8_t kNotice3270Connect = 0x03;
inline constexpr uint8_t kNoticeRecordMode = 0x04;
inline constexpr uint8_t kNoticeNop = 0x05;
inline constexpr uint8_t kNoticeAbortOutput = 0x06;
void QueueNotice(uint8_t channel, uint8_t notice);

// Takes the bytes after an IAC: the bytes used; more than `length` when the
// command is not complete (call again with the next block); 0 when the byte
// is data.
uint16_t process_command(uint8_t channel, const uint8_t* data, size_t length);
void send_negotiation(uint8_t channel, uint8_t command, uint8_t option);
// Asks for an option on our side, the host's side or both (kLocalSide,
// kRemoteSide); 1 when the channel has no entry for the option.
int request_option(uint8_t channel, uint8_t option, bool enable, int sides);
void clear_options(uint8_t channel);
void send_initial_requests(uint8_t channel);
void drop_queued_requests(uint8_t channel);
// A trace of the negotiation: into the debug log, and onto the terminal
// when ShowNegotiations is on.
void negotiation_trace(uint8_t channel, std::string_view text);
// The option table of a new connection, as its settings ask.
void RegisterOptions(uint8_t channel);

// Option-table helpers for the handlers.
// Takes the first free entry: its index, or -1 when all are in use.
int AddOption(uint8_t channel, uint8_t option, OptionHandler negotiate, OptionHandler subnegotiate, uint16_t local,
              uint16_t remote);
// The first entry of the option in use, or -1.
int FindOption(uint8_t channel, uint8_t option);
// The received command of the negotiation being handled (WILL ... DONT).
uint8_t ReceivedCommand(uint8_t channel);
// The unescaped data of the subnegotiation being handled, from the byte
// after the option; `at` beyond its end gives 0.
size_t SubnegotiationLength(uint8_t channel);
uint8_t SubnegotiationByte(uint8_t channel, size_t at);
// The host's DO for our side of the entry's option: accepted when we asked
// for it (with WILL when our request was still queued), else refused with
// WONT as RefusesOurSide says. True when the side is now on.
bool AnswerDo(uint8_t channel, int entry);
// IAC SB option, the data with 0xFF doubled, IAC SE.
void SendSubnegotiation(uint8_t channel, uint8_t option, const uint8_t* data, size_t length);

// The options the client composes (terminal type, window size, line mode,
// location).
void do_term_type(uint8_t channel, int entry);
void sub_term_type(uint8_t channel, int entry);
void do_naws(uint8_t channel, int entry);
void send_naws(uint8_t channel);
void do_linemode(uint8_t channel, int entry);
void sub_linemode(uint8_t channel, int entry);
void do_send_location(uint8_t channel, int entry);
// The location text (at most 199 characters); its length plus 1.
size_t build_location(uint8_t channel, char* out);
void local_ip_address(uint8_t channel, uint8_t address[4]);
void local_port(uint8_t channel, uint32_t& port);

}  // namespace ql
