// Control functions that answer the host, select the status line, load
// user-defined keys and print.
#include "emulbase/emulsession.h"
#include "vtengine/vtex.h"
#include "vtengine/vtsequences.h"

namespace ql {

namespace {

// Turns decoded host requests into replies, status line changes, key loads and printing. Most
// replies pass through SendCsiAnswer or SendDcsAnswer, while the custom primary attributes go out
// as stored strings. The other handlers check their numeric parameters and then hand over to the
// engine's own methods. Codes with no matching branch end without a reply or a change.
constexpr int32_t kOpenForController = 1;

}  // namespace

// The last parameter chooses between the custom answers and the live one.
void VTEx::OnPrimaryAttributes(const ControlParameters& parameters) {
  const int32_t count = parameters.count;
  // Without parameters 0 is compared; "1;5" compares 5. If both custom parameters are equal, the
  // first answer wins.
  const int32_t parameter = count > 0 ? parameters.Number(count - 1) : 0;
  if (parameter == customDaPar1_) {
    Session().SendString(customDaRes1_.c_str(), EmulSession::kSourceAnswer);
  } else if (parameter == customDaPar2_) {
    Session().SendString(customDaRes2_.c_str(), EmulSession::kSourceAnswer);
  } else {
    // daAnswer_ is kept without its final character, which is added here.
    SendCsiAnswer(daAnswer_ + u"c");
  }
}

void VTEx::OnSecondaryAttributes() {
  if (ControlBits != 7 && ControlBits != 8) return;
  SendCsiAnswer(Profile().secondaryAttributes);
}

void VTEx::OnDeviceStatusReport(const ControlParameters& parameters) {
  const int32_t code = parameters.Number(0);
  if (parameters.privateMarker == u'?') {
    switch (code) {
      case 15:
        SendCsiAnswer(u"?10n");
        return;
      case 25:
        SendCsiAnswer(KeydefsLocked ? u"?21n" : u"?20n");
        return;
      case 26:
        SendCsiAnswer(u"?27;1n");
        return;
      case 75:
        // The first query gets ?73n and sets the flag; later ones get ?70n while it stays set.
        SendCsiAnswer(keyboardStatusReported_ ? u"?70n" : u"?73n");
        keyboardStatusReported_ = true;
        return;
      default:
        // Other private codes go on to the tests below, so ?5 and ?6 are answered like 5 and 6.
        break;
    }
  }
  if (code == 5) {
    SendCsiAnswer(u"0n");
  } else if (code == 6) {
    // Positions are held from 0 and reported from 1: row_ 4 and column_ 9 give "5;10R".
    std::u16string position = Session().FormatNumber(static_cast<uint32_t>(row_ + 1), 10, 1);
    position += u';';
    position += Session().FormatNumber(static_cast<uint32_t>(column_ + 1), 10, 1);
    position += u'R';
    SendCsiAnswer(position);
  }
}

void VTEx::OnSupplementalSetReport() {
  if (SuppCharSet == 5) SendDcsAnswer(u"0!u%5");
  if (SuppCharSet == 6) SendDcsAnswer(u"1!uA");
}

void VTEx::OnSelectActiveStatus(const ControlParameters& parameters) {
  if (!Profile().features.statusLine) return;
  if (parameters.Number(0) == 0) {
    LeaveStatusLine();
  } else if (parameters.Number(0) == 1) {
    EnterStatusLine();
  }
}

void VTEx::OnSelectStatusType(const ControlParameters& parameters) {
  if (!Profile().features.statusLine) return;
  static constexpr int32_t kTypes[] = {kStatusNone, kStatusIndicator, kStatusHostWritable};
  const int32_t code = parameters.Number(0);
  // Keeps the index inside kTypes; any other code leaves StatusType as it was.
  if (code < 0 || code > 2) return;
  StatusType = kTypes[code];
  ApplyStatusType();
}

// DCS ";" Pn "|": clear the keys, Pn locks them.
void VTEx::OnUserKeysFirstEmpty(const ControlParameters& parameters) { BeginUserKeys(true, parameters.Number(0)); }

// DCS Pc ";" Pl "|": Pc 0 clears the keys before the load, 1 keeps them.
void VTEx::OnUserKeys(const ControlParameters& parameters) {
  const int32_t clear = parameters.Number(0);
  if (clear != 0 && clear != 1) return;
  BeginUserKeys(clear == 0, parameters.Number(1));
}

void VTEx::OnMediaCopy(const ControlParameters& parameters) {
  const int32_t code = parameters.Number(0);
  if (parameters.privateMarker == u'?') {
    if (code == 1) PrintCursorLine();
    if (code == 4) SetAutoPrint(false);
    if (code == 5) SetAutoPrint(true);
    // Without this return, ?5 would also start the printer controller below.
    return;
  }
  if (code == 0) PrintScreen();
  if (code == 5) StartPrinterController(kOpenForController);
}

// CSI "4i" ends the controller outside VT52 mode; other forms are dropped.
void VTEx::OnPrinterControllerOff(const ControlParameters& parameters) {
  if (!InVt52Mode() && parameters.count == 1 && parameters.Number(0) == 4) EndPrinterController();
}

void VTEx::OnPrinterControllerOffVt52() {
  if (InVt52Mode()) EndPrinterController();
}

// The row stays put: in origin mode it is passed relative to top_, so row_ 7 with top_ 5 gives 2.
// The column parameter counts from 1.
void VTEx::OnCursorColumn(const ControlParameters& parameters) { AddressCursor(row_ - (OriginMode() ? top_ : 0), parameters.Number(0) - 1); }

}  // namespace ql
