// quillon4: the desktop program.
#include "desktop/app.h"

int main(int argc, char** argv) { return ql::desktop::RunDesktop(argc, argv); }
