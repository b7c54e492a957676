// qlmonitor: the debug monitor program.
#include "qlmonitorgui/qlmonitorapp.h"

int main(int argc, char** argv) { return ql::monitor::RunMonitor(argc, argv); }
