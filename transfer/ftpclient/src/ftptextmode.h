// Line ends of text-mode transfers: CR LF on the wire, LF in local files.
#pragma once

#include <string>
#include <string_view>

namespace ql::ftp {

// Wire to local: CR LF becomes LF; a CR without LF stays. Pieces may split
// a CR LF pair.
class WireToLocalText {
 public:
  void Convert(std::string_view piece, std::string& out);
  // The end of the stream: a CR still held goes out.
  void Finish(std::string& out);

 private:
  bool heldCr_ = false;
};

// Local to wire: LF becomes CR LF.
void LocalToWireText(std::string_view piece, std::string& out);

}  // namespace ql::ftp
