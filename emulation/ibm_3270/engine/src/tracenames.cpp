/*
 * Turns the command, order, attribute, structured-field and parser-state codes of the 3270 engine
 * into short fixed texts. The functions are pure lookups: they share no mutable state and can be
 * called in any order. The result is a pointer to a string literal, so it is never null and must
 * not be freed. A code without a name also gives a text, but which one differs by function: an
 * empty string for attribute types, orders and structured fields, a spelled-out text for the rest.
 */
#include "ibm3270/tracenames.h"

#include "ibm3270/datastream.h"

namespace ql::ibm3270 {

namespace {

const char* HighlightName(uint8_t value) {
  switch (value) {
    case kHighlightDefault: return "Default";
    case kHighlightNormal: return "Normal";
    case kHighlightBlink: return "Blink";
    case kHighlightReverse: return "Reverse";
    case kHighlightUnderscore: return "Underscore";
    default: return "Unknown value";
  }
}

// Names a colour value by its low four bits: 0xF2 takes entry 2, "Red", and 0xFA takes entry 10,
// "Orange". The order of the entries is therefore part of the mapping.
const char* ColourName(uint8_t value) {
  static constexpr const char* kColours[] = {
      "Neutral Black", "Blue",  "Red",    "Pink",       "Green",          "Turquoise", "Yellow", "Neutral White",
      "Black",         "Deep Blue", "Orange", "Purple", "Pale Green", "Pale Turquoise", "Grey",      "White",
  };
  if (value == 0x00) return "Default set";
  // No upper check is needed, because a uint8_t ends at 0xFF, which gives index 15, the last of
  // the sixteen entries. Values from 0x01 to 0xEF fall through to the unknown text.
  if (value >= 0xF0) return kColours[value - 0xF0];
  return "Unknown value";
}

}  // namespace

const char* AttributeTypeName(uint8_t type) {
  switch (type) {
    case kAttrHighlighting: return "Highlight";
    case kAttrForeground: return "Fore";
    case kAttrCharacterSet: return "Char Set";
    case kAttrBackground: return "Back";
    case kAttrInputControl: return "Input Ctrl";
    default: return "";
  }
}

// The type must be known before the value can be named, since the same byte means different
// things: 0xF2 is "Reverse" as a highlighting value but "Red" as a foreground or background one.
const char* AttributeValueName(uint8_t type, uint8_t value) {
  switch (type) {
    case kAttrHighlighting: return HighlightName(value);
    case kAttrForeground:
    case kAttrBackground: return ColourName(value);
    case kAttrCharacterSet: return "Not implemented";
    default: return "Unknown type";
  }
}

// Commands other than 0x6E are listed under two codes that share one name, so 0x05 and 0xF5 both
// give CM_ERASE_WRITE and the text does not tell which form arrived.
const char* CommandName(uint8_t code) {
  switch (code) {
    case 0x01:
    case 0xF1: return "CM_WRITE";
    case 0x02:
    case 0xF2: return "CM_READ_BUFFER";
    case 0x05:
    case 0xF5: return "CM_ERASE_WRITE";
    case 0x06:
    case 0xF6: return "CM_READ_MODIFIED";
    case 0x0D:
    case 0x7E: return "CM_ERASE_WRITE_ALT";
    case 0x0F:
    case 0x6F: return "CM_ERASE_ALL_UNPROT";
    case 0x11:
    case 0xF3: return "CM_WRITE_SF";
    case 0x6E: return "CM_READ_MODIFIED_ALL";
    default: return "UNKNOWN COMMAND";
  }
}

// The Fujitsu flag changes three codes. 0x1B becomes an extended start field instead of a second
// code for OD_START_FIELD, and 0x39 and 0x3A get names where they are otherwise "<unknown>". Other
// codes without a name give an empty string.
const char* OrderName(uint8_t code, bool fujitsuOrders) {
  switch (code) {
    case 0x00: return "OD_FC_NUL";
    case 0x05: return "OD_PROGRAM_TAB";
    case 0x08: return "OD_GRAPHIC_ESCAPE";
    case 0x0C: return "OD_FC_FF";
    case 0x0D: return "OD_FC_CR";
    case 0x0E:
    case 0x28: return "OD_SET_ATTRIBUTE";
    case 0x0F:
    case 0x29: return "OD_START_FIELD_EXT";
    case 0x11: return "OD_SET_BUF_ADDRESS";
    case 0x12: return "OD_ERASE_TO_ADDRESS";
    case 0x13: return "OD_INSERT_CURSOR";
    case 0x15: return "OD_FC_NL";
    case 0x19: return "OD_FC_EM";
    case 0x1B: return fujitsuOrders ? "OD_START_FIELD_EXT_F" : "OD_START_FIELD";
    case 0x1C: return "OD_FC_DUP";
    case 0x1D: return "OD_START_FIELD";
    case 0x1E: return "OD_FC_FM";
    case 0x2C: return "OD_MODIFY_FIELD";
    case 0x39: return fujitsuOrders ? "OD_LDEL" : "<unknown>";
    case 0x3A: return fujitsuOrders ? "OD_LINS" : "<unknown>";
    case 0x3C: return "OD_REPEAT_TO_ADDRESS";
    case 0x3F: return "OD_FC_SUB";
    case 0xFF: return "OD_FC_EO";
    default: return "";
  }
}

// Matches on all 16 bits, so a one-byte id and a two-byte id ending in the same byte stay apart:
// 0x0F21 is SF_DATA_CHAIN, while 0x21 alone is a Fujitsu field.
const char* StructuredFieldName(uint16_t id, bool fujitsuMode) {
  struct Name {
    uint16_t id;
    const char* name;
  };
  static constexpr Name kNames[] = {
      {0x00, "SF_RESET_PARTITION"},       {0x01, "SF_READ_PARTITION"},      {0x03, "SF_ERASE_RESET"},
      {0x06, "SF_LOAD_PRG_SYMBOLS"},      {0x09, "SF_SET_REPLY_MODE"},      {0x0B, "SF_SET_WINDOW_ORG"},
      {0x0C, "SF_CREATE_PARTITION"},      {0x0D, "SF_DESTROY_PARTITION"},   {0x0E, "SF_ACTIVATE_PARTITION"},
      {0x40, "SF_OUTB_DS"},               {0x41, "SF_SCS_DATA"},            {0x4A, "SF_SELECT_FORMAT_GRP"},
      {0x4B, "SF_PRESENT_ABS_FORMAT"},    {0x4C, "SF_PRESENT_REL_FORMAT"},  {0x0F01, "SF_SET_MSR_CTRL"},
      {0x0F02, "SF_DEST_ORG"},            {0x0F04, "SF_SELECT_COLOR_TABLE"}, {0x0F05, "SF_LOAD_COLOR_TABLE"},
      {0x0F07, "SF_LOAD_LINE_TYPE"},      {0x0F08, "SF_SET_PARTITION_CHARCT"}, {0x0F0A, "SF_MODIFY_PARTITION"},
      {0x0F0F, "SF_OBJ_DATA"},            {0x0F10, "SF_OBJ_PICTURE"},       {0x0F11, "SF_OBJ_CTRL"},
      {0x0F1F, "SF_OEM_DATA"},            {0x0F21, "SF_DATA_CHAIN"},        {0x0F24, "SF_LOAD_FORMAT_STORAGE"},
      {0x0F71, "SF_OUTB_TEXT_HDR"},       {0x0F83, "SF_SELECT_IPDS"},       {0x0F84, "SF_SET_PRINTER_CHARCT"},
      {0x0F85, "SF_BEG_END_FILE"},        {0x0FC1, "SF_OUTB_TEXT_1"},       {0x1030, "SF_REQ_RECOVERY_DATA"},
      {0x1032, "SF_SET_CKP_INTERVAL"},    {0x1033, "SF_RESTART"},           {0x1034, "SF_SAVE_RESTORE_FORMAT"},
  };
  // These two ids depend on the mode and are kept out of kNames. Outside Fujitsu mode they give a
  // marker text, which sets them apart from an id that is not known at all.
  if (id == 0x21) return fujitsuMode ? "SF_QUERY_REPLY" : "#Fujitsu mode SF#";
  if (id == 0xEF) return fujitsuMode ? "SF_EXTENDED_FUNCTION" : "#Fujitsu mode SF#";
  // The ids in the table are distinct, so the first match is the only one and the order of the
  // entries does not matter.
  for (const Name& name : kNames) {
    if (name.id == id) return name.name;
  }
  return "";
}

// The state numbers are written as literals, so they have to be kept in step by hand with the
// states they name. Numbers in the gaps, such as 18, 23 to 26, 31 and 32, give ST_INVALID like any
// number out of range.
const char* ParserStateName(int32_t state) {
  switch (state) {
    case 1: return "ST_COMMAND";
    case 2: return "ST_WCC";
    case 3: return "ST_ORDER_DATA";
    case 4: return "ST_SFE_NUM_ATT";
    case 5: return "ST_SFE_ATT_TYPE";
    case 6: return "ST_SFE_ATT_VALUE";
    case 7: return "ST_MF_NUM_ATT";
    case 8: return "ST_MF_ATT_TYPE";
    case 9: return "ST_MF_ATT_VALUE";
    case 10: return "ST_SA_ATT_TYPE";
    case 11: return "ST_SA_ATT_VALUE";
    case 12: return "ST_FIELD_ATT";
    case 13: return "ST_BUFFER_ADDR_LOW";
    case 14: return "ST_BUFFER_ADDR_HIGH";
    case 15: return "ST_RA_STOP_ADDR_LOW";
    case 16: return "ST_RA_STOP_ADDR_HIGH";
    case 17: return "ST_RA_REPEAT_CHAR";
    case 19: return "ST_EUA_STOP_ADDR_LOW";
    case 20: return "ST_EUA_STOP_ADDR_HIGH";
    case 21: return "ST_GRAPHIC_CHAR";
    case 22: return "ST_RA_REPEAT_CHAR_DBCS";
    case 27: return "ST_SF_LENGTH_HIGH";
    case 28: return "ST_SF_LENGTH_LOW";
    case 29: return "ST_SF_ID";
    case 30: return "ST_SF_INFO";
    case 33: return "ST_FIELD_ATTR0";
    case 34: return "ST_FIELD_ATTR1";
    default: return "ST_INVALID";
  }
}

}  // namespace ql::ibm3270
