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

// TN3270E: the subnegotiation commands and the functions a session asks for.
inline constexpr uint8_t kTn3270eAssociate = 0;
inline constexpr uint8_t kTn3270eConnect = 1;
inline constexpr uint8_t kTn3270eDeviceType = 2;
inline constexpr uint8_t kTn3270eFunctions = 3;
inline constexpr uint8_t kTn3270eIs = 4;
inline constexpr uint8_t kTn3270eReason = 5;
inline constexpr uint8_t kTn3270eReject = 6;
inline constexpr uint8_t kTn3270eRequest = 7;
inline constexpr uint8_t kTn3270eSend = 8;
inline constexpr uint8_t kTn3270eBindImage = 0;
inline constexpr uint8_t kTn3270eDataStreamCtl = 1;
inline constexpr uint8_t kTn3270eResponses = 2;
inline constexpr uint8_t kTn3270eScsCtlCodes = 3;
inline constexpr uint8_t kTn3270eSysreq = 4;

// NEW-ENVIRON: the subnegotiation commands and the codes inside a list.
inline constexpr uint8_t kEnvironIs = 0;
inline constexpr uint8_t kEnvironSend = 1;
inline constexpr uint8_t kEnvironInfo = 2;
inline constexpr uint8_t kEnvironVar = 0;
inline constexpr uint8_t kEnvironValue = 1;
inline constexpr uint8_t kEnvironEsc = 2;
inline constexpr uint8_t kEnvironUserVar = 3;
