// The codes of the 3270 data stream that the engine's presentation space
// and field model are made of: the bits of a cell, of a field attribute, of
// a field record and of a character attribute, the attribute types of the
// attribute pairs, their values, and the bits of the display attribute the
// engine composes for the kernel.
#pragma once

#include <cstdint>

#include "api/cellattr.h"

namespace ql::ibm3270 {

// ---- cell word 0 -----------------------------------------------------------------
// At a field-attribute position: the mark, the Start Field Extended mark and
// the stored bits of the field attribute.
inline constexpr uint16_t kCellFieldAttribute = 0x80;
inline constexpr uint16_t kCellExtendedField = 0x40;
// At a data position: the character came through Graphic Escape.
inline constexpr uint16_t kCellGraphicEscape = 0x100;

// ---- field attribute byte ----------------------------------------------------------
inline constexpr uint8_t kFaProtected = 0x20;
inline constexpr uint8_t kFaNumeric = 0x10;
inline constexpr uint8_t kFaDisplayMask = 0x0C;
inline constexpr uint8_t kFaDetectable = 0x04;
inline constexpr uint8_t kFaIntensified = 0x08;
inline constexpr uint8_t kFaNondisplay = 0x0C;
inline constexpr uint8_t kFaMdt = 0x01;
// The bits a cell keeps (0x02 is never stored).
inline constexpr uint8_t kFaStoredBits = 0x3D;

// ---- attribute types of SFE, MF and SA pairs -------------------------------------
inline constexpr uint8_t kAttrReset = 0x00;
inline constexpr uint8_t kAttrHighlighting = 0x41;
inline constexpr uint8_t kAttrForeground = 0x42;
inline constexpr uint8_t kAttrCharacterSet = 0x43;
inline constexpr uint8_t kAttrBackground = 0x45;
inline constexpr uint8_t kAttrTransparency = 0x46;
inline constexpr uint8_t kAttrOutliningFujitsu = 0x51;
inline constexpr uint8_t kAttrField = 0xC0;
inline constexpr uint8_t kAttrValidation = 0xC1;
inline constexpr uint8_t kAttrOutlining = 0xC2;
inline constexpr uint8_t kAttrInputControl = 0xFE;
inline constexpr uint8_t kAttrFieldFujitsu = 0xFF;

// Highlighting values.
inline constexpr uint8_t kHighlightDefault = 0x00;
inline constexpr uint8_t kHighlightNormal = 0xF0;
inline constexpr uint8_t kHighlightBlink = 0xF1;
inline constexpr uint8_t kHighlightReverse = 0xF2;
inline constexpr uint8_t kHighlightUnderscore = 0xF4;

// Character sets: 0xF8 is the double-byte set; fields with a set from 0xF8
// to 0xFE hold double-byte characters.
inline constexpr uint8_t kCharSetDoubleByte = 0xF8;
inline constexpr uint8_t kCharSetLastDoubleByte = 0xFE;
inline constexpr bool IsDoubleByteCharSet(uint8_t set) {
  return set >= kCharSetDoubleByte && set <= kCharSetLastDoubleByte;
}

// Input control: the field may mix single- and double-byte characters.
inline constexpr uint8_t kInputControlMixed = 0x01;

// ---- field record flags -----------------------------------------------------------
inline constexpr uint32_t kFieldProtected = 0x1;
inline constexpr uint32_t kFieldNumeric = 0x2;
inline constexpr uint32_t kFieldIntensified = 0x4;
inline constexpr uint32_t kFieldNondisplay = 0x8;
inline constexpr uint32_t kFieldMdt = 0x10;
inline constexpr uint32_t kFieldTransparency = 0x20;
inline constexpr uint32_t kFieldBackground = 0x40;
inline constexpr uint32_t kFieldCharacterSet = 0x80;
inline constexpr uint32_t kFieldForeground = 0x100;
inline constexpr uint32_t kFieldHighlighting = 0x200;
// One flag for an outlining (0xC2) and an input control (0xFE) pair.
inline constexpr uint32_t kFieldOutliningOrInputControl = 0x400;
inline constexpr uint32_t kFieldOutliningFujitsu = 0x800;
inline constexpr uint32_t kFieldValidation = 0x1000;
// A field attribute pair (0xC0 or 0xFF) was applied.
inline constexpr uint32_t kFieldAttributeApplied = 0x2000;
// The display classes of a Fujitsu (0xFF) field attribute, by its bits 0x0C:
// 04, 00, 08 and 0C.
inline constexpr uint32_t kFieldClassDetectable = 0x4000;
inline constexpr uint32_t kFieldClassNormal = 0x8000;
inline constexpr uint32_t kFieldClassIntensified = 0x10000;
inline constexpr uint32_t kFieldClassNondisplay = 0x20000;
inline constexpr uint32_t kFieldClasses =
    kFieldClassDetectable | kFieldClassNormal | kFieldClassIntensified | kFieldClassNondisplay;
inline constexpr uint32_t kFieldDetectable = 0x40000;
// Some position of the field has character attributes.
inline constexpr uint32_t kFieldCharacterAttributes = 0x80000000;
// What the reset pair (type 0) leaves: every extended attribute "present".
inline constexpr uint32_t kFieldResetFlags = 0x3E0;

// ---- character attribute flags (Set Attribute) --------------------------------------
inline constexpr uint8_t kCharForeground = 0x01;
inline constexpr uint8_t kCharBackground = 0x02;
inline constexpr uint8_t kCharHighlighting = 0x04;
inline constexpr uint8_t kCharTransparency = 0x08;
inline constexpr uint8_t kCharCharacterSet = 0x10;
inline constexpr uint8_t kCharAnyAttribute = 0x1F;

// ---- character reply types (Set Reply Mode) -----------------------------------------
inline constexpr uint32_t kReplyTransparency = 0x20;
inline constexpr uint32_t kReplyBackground = 0x40;
inline constexpr uint32_t kReplyCharacterSet = 0x80;
inline constexpr uint32_t kReplyForeground = 0x100;
inline constexpr uint32_t kReplyHighlighting = 0x200;
inline constexpr uint32_t kReplyInputControl = 0x400;
inline constexpr uint32_t kReplyAllTypes = 0x3E0;

// Reply modes.
inline constexpr uint8_t kReplyModeField = 0;
inline constexpr uint8_t kReplyModeExtendedField = 1;
inline constexpr uint8_t kReplyModeCharacter = 2;

// ---- display attribute flags for the kernel -------------------------------------------
inline constexpr uint32_t kShowBlink = 0x01;
inline constexpr uint32_t kShowUnderscore = 0x02;
inline constexpr uint32_t kShowIntensified = 0x04;
inline constexpr uint32_t kShowReverse = 0x10;
inline constexpr uint32_t kShowNumeric = 0x20;
inline constexpr uint32_t kShowProtected = 0x40;
inline constexpr uint32_t kShowNondisplay = 0x80;
// The outlining lines and the dotted field are the kernel's lines and mark
// along the cell.
inline constexpr uint32_t kShowOverlineLeft = kCellTopLeftHalf;
inline constexpr uint32_t kShowOverlineRight = kCellTopRightHalf;
inline constexpr uint32_t kShowOverline = kShowOverlineLeft | kShowOverlineRight;
inline constexpr uint32_t kShowUnderlineLeft = kCellBottomLeftHalf;
inline constexpr uint32_t kShowUnderlineRight = kCellBottomRightHalf;
inline constexpr uint32_t kShowUnderline = kShowUnderlineLeft | kShowUnderlineRight;
inline constexpr uint32_t kShowLeftLine = kCellCentreLine;
inline constexpr uint32_t kShowDottedField = kCellBottomMark;
// The highlight flags a character attribute replaces.
inline constexpr uint32_t kShowHighlights = kShowBlink | kShowUnderscore | kShowReverse;

// ---- kernel display fields ------------------------------------------------------------
// The field attribute of the kernel's display field made from a 3270 field
// attribute.
inline constexpr uint32_t kKernelFieldProtected = 0x01;
inline constexpr uint32_t kKernelFieldModified = 0x02;
inline constexpr uint32_t kKernelFieldDetectable = 0x04;
inline constexpr uint32_t kKernelFieldIntensified = 0x08;
inline constexpr uint32_t kKernelFieldNondisplay = 0x10;
inline constexpr uint32_t kKernelFieldNumeric = 0x10000000;

// ---- double-byte markers ----------------------------------------------------------------
inline constexpr uint8_t kSingleByte = 0;
inline constexpr uint8_t kFirstHalf = 1;
inline constexpr uint8_t kSecondHalf = 2;

// DBCS input modes.
inline constexpr int32_t kInputModeSingleByte = 0;
inline constexpr int32_t kInputModeDoubleByte = 2;

// ---- commands (both code forms) ------------------------------------------------------
inline constexpr uint8_t kCmdWrite = 0xF1;
inline constexpr uint8_t kCmdWriteShort = 0x01;
inline constexpr uint8_t kCmdReadBuffer = 0xF2;
inline constexpr uint8_t kCmdReadBufferShort = 0x02;
inline constexpr uint8_t kCmdEraseWrite = 0xF5;
inline constexpr uint8_t kCmdEraseWriteShort = 0x05;
inline constexpr uint8_t kCmdReadModified = 0xF6;
inline constexpr uint8_t kCmdReadModifiedShort = 0x06;
inline constexpr uint8_t kCmdEraseWriteAlternate = 0x7E;
inline constexpr uint8_t kCmdEraseWriteAlternateShort = 0x0D;
inline constexpr uint8_t kCmdEraseAllUnprotected = 0x6F;
inline constexpr uint8_t kCmdEraseAllUnprotectedShort = 0x0F;
inline constexpr uint8_t kCmdWriteStructuredField = 0xF3;
inline constexpr uint8_t kCmdWriteStructuredFieldShort = 0x11;
inline constexpr uint8_t kCmdReadModifiedAll = 0x6E;
// A write carried by Outbound 3270DS (never a command of its own).
inline constexpr uint8_t kCmdEraseWriteAlternateOutbound = 0xF7;

// ---- write control character -----------------------------------------------------------
inline constexpr uint8_t kWccResetMdt = 0x01;
inline constexpr uint8_t kWccKeyboardRestore = 0x02;
inline constexpr uint8_t kWccSoundAlarm = 0x04;
inline constexpr uint8_t kWccStartPrinter = 0x08;
inline constexpr uint8_t kWccPrintFormat = 0x30;
inline constexpr uint8_t kWccReset = 0x40;
// The print line length when the WCC gives none.
inline constexpr int32_t kNoLineLength = 132;

// ---- orders and format controls ----------------------------------------------------------
inline constexpr uint8_t kOrderNull = 0x00;
inline constexpr uint8_t kOrderProgramTab = 0x05;
inline constexpr uint8_t kOrderGraphicEscape = 0x08;
inline constexpr uint8_t kOrderUnknown09 = 0x09;
inline constexpr uint8_t kOrderFormFeed = 0x0C;
inline constexpr uint8_t kOrderCarriageReturn = 0x0D;
inline constexpr uint8_t kOrderShiftOut = 0x0E;
inline constexpr uint8_t kOrderShiftIn = 0x0F;
inline constexpr uint8_t kOrderSetBufferAddress = 0x11;
inline constexpr uint8_t kOrderEraseUnprotectedToAddress = 0x12;
inline constexpr uint8_t kOrderInsertCursor = 0x13;
inline constexpr uint8_t kOrderNewLine = 0x15;
inline constexpr uint8_t kOrderEndOfMedium = 0x19;
inline constexpr uint8_t kOrderStartFieldFujitsu = 0x1B;
inline constexpr uint8_t kOrderDuplicate = 0x1C;
inline constexpr uint8_t kOrderStartField = 0x1D;
inline constexpr uint8_t kOrderFieldMark = 0x1E;
inline constexpr uint8_t kOrderSetAttribute = 0x28;
inline constexpr uint8_t kOrderStartFieldExtended = 0x29;
inline constexpr uint8_t kOrderTextCursor = 0x2B;
inline constexpr uint8_t kOrderModifyField = 0x2C;
inline constexpr uint8_t kOrderDeleteLine = 0x39;
inline constexpr uint8_t kOrderInsertLine = 0x3A;
inline constexpr uint8_t kOrderRepeatToAddress = 0x3C;
inline constexpr uint8_t kOrderSubstitute = 0x3F;
inline constexpr uint8_t kOrderEightOnes = 0xFF;
// What SUB is written as.
inline constexpr uint8_t kSubstituteCharacter = 0x5C;
inline constexpr uint8_t kSpace = 0x40;
// The start-print mark of a WCC without a print format.
inline constexpr uint8_t kStartPrintMark = 0xFF;

// ---- structured fields --------------------------------------------------------------------
inline constexpr uint16_t kSfResetPartition = 0x00;
inline constexpr uint16_t kSfReadPartition = 0x01;
inline constexpr uint16_t kSfEraseReset = 0x03;
inline constexpr uint16_t kSfLoadProgrammedSymbols = 0x06;
inline constexpr uint16_t kSfSetReplyMode = 0x09;
inline constexpr uint16_t kSfSetWindowOrigin = 0x0B;
inline constexpr uint16_t kSfCreatePartition = 0x0C;
inline constexpr uint16_t kSfDestroyPartition = 0x0D;
inline constexpr uint16_t kSfActivatePartition = 0x0E;
inline constexpr uint16_t kSfQueryReply = 0x21;
inline constexpr uint16_t kSfOutbound3270Ds = 0x40;
inline constexpr uint16_t kSfScsData = 0x41;
inline constexpr uint16_t kSfExtendedFunction = 0xEF;
inline constexpr uint16_t kSfModifyPartition = 0x0F0A;
inline constexpr uint16_t kSfDataChain = 0x0F21;
inline constexpr uint16_t kSfOutboundTextHeader = 0x0F71;
inline constexpr uint16_t kSfOutboundText = 0x0FC1;
// Identifiers whose first byte is one of these take a second byte.
inline constexpr uint8_t kSfTwoByte0F = 0x0F;
inline constexpr uint8_t kSfTwoByte10 = 0x10;

// Read Partition types.
inline constexpr uint8_t kReadPartitionQuery = 0x02;
inline constexpr uint8_t kReadPartitionQueryList = 0x03;
// Query List request types (bits 0xC0).
inline constexpr uint8_t kQueryListCodes = 0x00;
inline constexpr uint8_t kQueryListEquivalent = 0x40;
inline constexpr uint8_t kQueryListAll = 0x80;
// The partition identifier of the implicit partition in a structured field.
inline constexpr uint8_t kPartitionImplicit = 0xFF;
// Addressing mode (low four bits) of a partition that takes outbound text.
inline constexpr uint8_t kAddressingText = 2;

// Data Chain position bits.
inline constexpr uint8_t kChainPosition = 0x60;
inline constexpr uint8_t kChainFirst = 0x40;
inline constexpr uint8_t kChainMiddle = 0x00;
inline constexpr uint8_t kChainLast = 0x20;
inline constexpr uint8_t kChainOnly = 0x60;

// ---- inbound ------------------------------------------------------------------------------
// Attention identifiers: the first byte of an inbound record, naming the
// key or event that sent it. Every module of the family takes them from
// here.
inline constexpr uint8_t kAidNone = 0x60;
inline constexpr uint8_t kAidStructuredField = 0x88;
inline constexpr uint8_t kAidPrinterRead = 0x01;
inline constexpr uint8_t kAidEnter = 0x7D;
// Test Request and System Request.
inline constexpr uint8_t kAidTestRequest = 0xF0;
inline constexpr uint8_t kAidSelectorPen = 0x7E;
inline constexpr uint8_t kAidClear = 0x6D;
inline constexpr uint8_t kAidClearPartition = 0x6A;
// Clear in an SSCP-LU session, when the session asks for it.
inline constexpr uint8_t kAidSscpLuClear = 0x81;
inline constexpr uint8_t kAidPa1 = 0x6C;
inline constexpr uint8_t kAidPa2 = 0x6E;
inline constexpr uint8_t kAidPa3 = 0x6B;
// Device Cancel sends the code of PA2.
inline constexpr uint8_t kAidDeviceCancel = kAidPa2;
// The program function keys in runs of consecutive codes: PF1 to PF9,
// PF10 to PF12, PF13 to PF21 and PF22 to PF24 from the first of each.
inline constexpr uint8_t kAidPf1 = 0xF1;
inline constexpr uint8_t kAidPf10 = 0x7A;
inline constexpr uint8_t kAidPf13 = 0xC1;
inline constexpr uint8_t kAidPf22 = 0x4A;
// Page Up and Page Down send the codes of PF7 and PF8.
inline constexpr uint8_t kAidPageUp = kAidPf1 + 6;
inline constexpr uint8_t kAidPageDown = kAidPf1 + 7;

// ---- status codes of the operator information line ----------------------------------------
inline constexpr int32_t kStatusReady = 0;
inline constexpr int32_t kStatusProgramCheck = 19;
inline constexpr int32_t kStatusSystemWait = 65;
inline constexpr int32_t kStatusNotImplemented = 66;
inline constexpr int32_t kStatusNoMemory = -2;

}  // namespace ql::ibm3270
