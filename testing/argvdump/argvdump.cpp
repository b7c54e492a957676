// Writes its arguments after the program name, one a line, to the file
// that the environment variable ARGVDUMP_FILE names: what a test's program
// start really handed the program.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* path = std::getenv("ARGVDUMP_FILE");
  if (!path) return 2;
  std::FILE* out = std::fopen(path, "w");
  if (!out) return 3;
  for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
  return std::fclose(out) == 0 ? 0 : 4;
}
