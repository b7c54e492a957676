// The telnet protocol's command bytes and the option codes the telnet module
// negotiates, by their names.
#pragma once

#include <cstdint>

// ---- commands ----------------------------------------------------------------------
inline constexpr uint8_t IAC = 255;
inline constexpr uint8_t DONT = 254;
inline constexpr uint8_t DO = 253;
inline constexpr uint8_t WONT = 252;
inline constexpr uint8_t WILL = 251;
inline constexpr uint8_t SB = 250;
inline constexpr uint8_t GA = 249;
inline constexpr uint8_t EL = 248;
inline constexpr uint8_t EC = 247;
inline constexpr uint8_t AYT = 246;
inline constexpr uint8_t AO = 245;
inline constexpr uint8_t IP = 244;
inline constexpr uint8_t BRK = 243;
inline constexpr uint8_t DM = 242;
inline constexpr uint8_t NOP = 241;
inline constexpr uint8_t SE = 240;
inline constexpr uint8_t EOR = 239;

// ---- options -----------------------------------------------------------------------
inline constexpr uint8_t kOptBinary = 0;
inline constexpr uint8_t kOptEcho = 1;
inline constexpr uint8_t kOptSuppressGoAhead = 3;
inline constexpr uint8_t kOptStatus = 5;
inline constexpr uint8_t kOptTimingMark = 6;
inline constexpr uint8_t kOptSendLocation = 23;
inline constexpr uint8_t kOptTerminalType = 24;
inline constexpr uint8_t kOptEndOfRecord = 25;
inline constexpr uint8_t kOptNaws = 31;
inline constexpr uint8_t kOptTerminalSpeed = 32;
inline constexpr uint8_t kOptRemoteFlowControl = 33;
inline constexpr uint8_t kOptLineMode = 34;
inline constexpr uint8_t kOptXDisplayLocation = 35;
inline constexpr uint8_t kOptAuthentication = 37;
inline constexpr uint8_t kOptEncryption = 38;
inline constexpr uint8_t kOptNewEnviron = 39;
inline constexpr uint8_t kOptTn3270e = 40;

// ---- subnegotiation codes ------------------------------------------------------------
// TERMINAL-TYPE: the host asks (SEND), the client answers (IS).
inline constexpr uint8_t kTermTypeIs = 0;
inline constexpr uint8_t kTermTypeSend = 1;
// LINEMODE: the MODE request and its EDIT bit.
inline constexpr uint8_t kLineModeMode = 1;
inline constexpr uint8_t kLineModeEdit = 1;
