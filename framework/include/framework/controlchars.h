// The C0 and C1 control characters and DEL, by their names: the codes that
// host data, key strings, text files and the telnet stream are made of.
#pragma once

namespace ql {

// ---- C0 ----------------------------------------------------------------------------
inline constexpr char16_t kNul = 0x00;
inline constexpr char16_t kSoh = 0x01;
inline constexpr char16_t kStx = 0x02;
inline constexpr char16_t kEtx = 0x03;
inline constexpr char16_t kEot = 0x04;
inline constexpr char16_t kEnq = 0x05;
inline constexpr char16_t kAck = 0x06;
inline constexpr char16_t kBel = 0x07;
inline constexpr char16_t kBs = 0x08;
inline constexpr char16_t kHt = 0x09;
inline constexpr char16_t kLf = 0x0A;
inline constexpr char16_t kVt = 0x0B;
inline constexpr char16_t kFf = 0x0C;
inline constexpr char16_t kCr = 0x0D;
inline constexpr char16_t kSo = 0x0E;
inline constexpr char16_t kSi = 0x0F;
inline constexpr char16_t kDle = 0x10;
inline constexpr char16_t kDc1 = 0x11;  // XON
inline constexpr char16_t kDc2 = 0x12;
inline constexpr char16_t kDc3 = 0x13;  // XOFF
inline constexpr char16_t kDc4 = 0x14;
inline constexpr char16_t kNak = 0x15;
inline constexpr char16_t kSyn = 0x16;
inline constexpr char16_t kEtb = 0x17;
inline constexpr char16_t kCan = 0x18;
inline constexpr char16_t kEm = 0x19;
inline constexpr char16_t kSub = 0x1A;
inline constexpr char16_t kEsc = 0x1B;
inline constexpr char16_t kFs = 0x1C;
inline constexpr char16_t kGs = 0x1D;
inline constexpr char16_t kRs = 0x1E;
inline constexpr char16_t kUs = 0x1F;
inline constexpr char16_t kSp = 0x20;
inline constexpr char16_t kDel = 0x7F;

// ---- C1 ----------------------------------------------------------------------------
// Each is also written 7-bit as ESC and the code minus 0x40 (CSI: ESC [).
inline constexpr char16_t kInd = 0x84;
inline constexpr char16_t kNel = 0x85;
inline constexpr char16_t kHts = 0x88;
inline constexpr char16_t kRi = 0x8D;
inline constexpr char16_t kSs2 = 0x8E;
inline constexpr char16_t kSs3 = 0x8F;
inline constexpr char16_t kDcs = 0x90;
inline constexpr char16_t kCsi = 0x9B;
inline constexpr char16_t kSt = 0x9C;
inline constexpr char16_t kOsc = 0x9D;

}  // namespace ql
