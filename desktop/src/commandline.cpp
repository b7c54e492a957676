#include "desktop/commandline.h"

#include "desktop/translate.h"

namespace ql::desktop {
namespace {

// "-x…" is a flag; so is "/x…" unless it is an absolute path, one that goes
// on into a directory ("/home/me/a.qlc"): "/" stands for "-" only in flags
// that hold no second "/".
bool IsFlag(const std::u16string& argument) {
  if (argument.empty()) return false;
  if (argument[0] == u'-') return true;
  return argument[0] == u'/' && argument.find(u'/', 1) == std::u16string::npos;
}

}  // namespace

bool TCommandLine::Parse(const std::vector<std::u16string>& arguments) {
  text_.clear();
  errors_.clear();
  bool expectIniFile = false;
  for (size_t index = 1; index < arguments.size(); ++index) {
    const std::u16string& argument = arguments[index];
    text_ += argument + u' ';
    if (expectIniFile) {
      // The value of -i, whatever it looks like.
      iniFile_ = argument;
      expectIniFile = false;
    } else if (IsFlag(argument)) {
      TakeFlag(argument, expectIniFile);
    } else {
      fileNames_.push_back(argument);
    }
  }
  return errors_.empty();
}

bool TCommandLine::TakeFlag(const std::u16string& argument, bool& expectIniFile) {
  const char16_t flag = argument.size() > 1 ? argument[1] : u'\0';
  switch (flag) {
    case u'i':
      expectIniFile = true;
      return true;
    case u'f':
      frameFlag_ = true;
      return true;
    case u'h':
      helpAsked_ = true;
      return true;
    case u'-':
      if (argument == u"--help") {
        helpAsked_ = true;
        return true;
      }
      break;
    case u'a': {
      const char16_t mode = argument.size() > 2 ? argument[2] : u'\0';
      if (mode == u'h') {
        arrangeMode_ = kArrangeHorizontal;
        return true;
      }
      if (mode == u't') {
        arrangeMode_ = kArrangeTabbed;
        return true;
      }
      if (mode == u'v') {
        arrangeMode_ = kArrangeVertical;
        return true;
      }
      break;
    }
    default:
      break;
  }
  // The text shows "-" whichever way the flag was written.
  errors_ += Translate("app_cpp_173", "unknown flag '-");
  if (flag) errors_ += flag;
  errors_ += u"'\n";
  return false;
}

const char* CommandLineUsage() {
  return "Usage: quillon4 [flags] [session file ...]\n"
         "Opens a session for each session configuration file named, in order.\n"
         "\n"
         "Flags (\"/\" may stand for \"-\"):\n"
         "  -i FILE     use FILE as the global INI file in place of quillon.ini\n"
         "  -at         arrange the sessions as tabs\n"
         "  -ah         tile the sessions horizontally\n"
         "  -av         tile the sessions vertically\n"
         "  -f          accepted and ignored\n"
         "  -h, --help  print this text and end\n";
}

}  // namespace ql::desktop
