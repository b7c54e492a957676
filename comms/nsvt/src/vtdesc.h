// The state of one NS/VT connection's virtual terminal: what the host's
// requests set (the read it waits on, echo, editing, driver mode, breaks)
// and the terminal manager's queues between the host and the emulation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "vtmessage.h"

namespace ql::nsvt {

// VTflags.
inline constexpr uint8_t kVtReadOutstanding = 0x01;
inline constexpr uint8_t kVtGiveDc1 = 0x02;
inline constexpr uint8_t kVtLineEditing = 0x08;
inline constexpr uint8_t kVtNoLineFeedEcho = 0x10;
inline constexpr uint8_t kVtTerminated = 0x20;

// DriverMode.
inline constexpr uint8_t kDriverLine = 1;
inline constexpr uint8_t kDriverBlock = 2;
inline constexpr uint8_t kDriverUserBlock = 3;

// TMflags.
inline constexpr uint8_t kTmOutputHeld = 0x01;
inline constexpr uint8_t kTmSpacedBefore = 0x10;

// Breaks: the subsystem break and the system break.
inline constexpr uint8_t kBreakSubsystem = 0;
inline constexpr uint8_t kBreakSystem = 1;

inline constexpr size_t kQueueCapacity = 512;
inline constexpr size_t kEchoTextCapacity = 10;
inline constexpr size_t kPromptCapacity = 7;
inline constexpr size_t kNodeNameCapacity = 50;

// A byte queue with a read position, bounded to a capacity.
struct ByteQueue {
  std::string bytes;
  size_t read = 0;

  size_t Waiting() const { return bytes.size() - read; }
  // Appends what fits; the count appended.
  size_t Append(const uint8_t* data, size_t count, size_t capacity);
  uint8_t Take() { return static_cast<uint8_t>(bytes[read++]); }
  // Starts over once everything has been taken.
  void Compact();
};

struct VtDesc {
  uint8_t connection = 0;
  uint32_t requestCounter = 0;

  // The message being handled; replies are built in it. Zero beyond the
  // message, so that a reply longer than its request carries no stale bytes.
  std::array<uint8_t, kMessageCapacity> received{};
  size_t receivedLength = 0;
  // One outgoing message kept while the connection cannot take it.
  std::array<uint8_t, kLongestOutgoing> held{};
  size_t heldLength = 0;

  // The last write data request's bytes, not yet fetched, and its flags.
  std::array<uint8_t, kMessageCapacity> hostData{};
  size_t hostDataLength = 0;
  uint16_t writeFlags = 0;

  // The outstanding read: its flags, size, reference and deadline (0 none).
  uint16_t readFlags = 0;
  uint16_t sndlength = 0;
  uint16_t readReference = 0;
  uint64_t readDeadlineMs = 0;

  uint8_t vtFlags = kVtLineEditing;
  uint8_t driverMode = kDriverLine;
  uint8_t echo = 0;
  uint8_t charDel = 0;
  uint8_t charDelEchoIndex = 0;
  uint8_t lineDel = 0;
  std::string lineDelEcho;
  uint8_t termChar = 30;
  std::array<uint8_t, 2> breakEnables{};
  std::string prompt;

  // ---- the terminal manager -------------------------------------------------
  // Texts for the terminal that come before host output: echoes, handshakes,
  // diagnostics.
  ByteQueue insert;
  // Host output with its carriage control, handed out to the emulation.
  ByteQueue output;
  // Terminal input kept while the host is not reading.
  ByteQueue typeahead;
  bool flushing = false;
  // The input collected for the outstanding read.
  std::array<uint8_t, kMessageCapacity> sndbuf{};
  size_t sndbufLength = 0;
  // Characters typed ahead of single-character reads, sent one per read.
  std::array<uint8_t, kMessageCapacity> overflow{};
  size_t oversize = 0;
  size_t overpos = 0;
  uint8_t tmFlags = 0;
};

}  // namespace ql::nsvt
