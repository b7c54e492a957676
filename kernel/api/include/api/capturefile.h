// The diagnostic capture file: a fixed 133-byte header, then typed,
// time-stamped records, all integers little-endian and without gaps. When
// the header's compression word is 1, everything after the header is one
// zlib stream (deflate with the zlib wrapper).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ql::capture {

#pragma pack(push, 1)

struct FileHeader {
  uint16_t magic;       // kMagic
  uint16_t version;     // kVersion
  uint16_t compressed;  // 1 when the records are compressed
  // "Quillon Capture File Date/Time: ", exactly this field's size, with no
  // terminator of its own.
  char title[32];
  // The local time of the start as "dd-mm-yy hh:mm:ss " and a NUL, over the
  // template text "01-01-1000 01:01:01 " and NULs, whose later bytes stay.
  char timeStamp[25];
  char revision[56];
  uint8_t reserved[14];
};
static_assert(sizeof(FileHeader) == 133);
static_assert(offsetof(FileHeader, title) == 6);
static_assert(offsetof(FileHeader, timeStamp) == 38);
static_assert(offsetof(FileHeader, revision) == 63);
static_assert(offsetof(FileHeader, reserved) == 119);

// Every record: this header, then `length` bytes of data.
struct RecordHeader {
  uint16_t type;
  uint32_t ticks;  // the millisecond tick count when written
  uint16_t length;
};
static_assert(sizeof(RecordHeader) == 8);

// Host data of a packet-mode comms module (records 14 and 16) starts with
// this prefix; the record's length counts it.
struct PacketPrefix {
  uint8_t direction;  // 'R' received, 'T' transmitted
  uint32_t ticks;     // the record's tick count
  uint16_t value;     // a received block's packet status; 2 for sent data
  uint16_t length;    // of the data that follows
};
static_assert(sizeof(PacketPrefix) == 9);

// A trace line (record 24): this, then the line as UTF-16 with its NUL.
struct TraceRecordPrefix {
  uint16_t zero;
  uint16_t level;
};
static_assert(sizeof(TraceRecordPrefix) == 4);

#pragma pack(pop)

inline constexpr uint16_t kMagic = 0xE421;
inline constexpr uint16_t kVersion = 3;
inline constexpr char kTitle[] = "Quillon Capture File Date/Time: ";
inline constexpr char kTimeStampTemplate[] = "01-01-1000 01:01:01 ";
inline constexpr char kRevision[] = "$Revision:   00.00  $$Modtime:   Unarchived capture    $";
static_assert(sizeof(kTitle) - 1 == sizeof(FileHeader::title));
static_assert(sizeof(kRevision) - 1 == sizeof(FileHeader::revision));

// The record types.
enum RecordType : uint16_t {
  kVersionReport = 1,   // the session's version report, narrow
  kFileNames = 2,       // the session's file-names report, narrow
  kSessionFile = 3,     // 3 to 8: a session file's contents, in pieces
  kGlobalIniFile = 4,
  kHotspotFile = 5,
  kKeyFile = 6,
  kCharMapFile = 7,
  kSessionFileAgain = 8,
  kKeyList = 10,        // the emulation's key names, "number=name\n" each
  kPhysicalKey = 11,    // u16 key code with its modifier bits
  kEmulationKey = 12,   // u16 emulation key
  kCharacter = 13,      // u16 character
  kReceivedPacket = 14,
  kReceived = 15,
  kSentPacket = 16,
  kSent = 17,
  kTraceLine = 24,
};

// The most data one record carries; longer data go in several records of
// the same type.
inline constexpr size_t kMaxRecordData = 65520;

}  // namespace ql::capture
