// The flood test measures the process's resident memory. Blocks that the
// address sanitizer holds back after they are freed, to catch late uses,
// would count as memory the client keeps; a small quarantine still catches
// the uses that come soon after a free.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "quarantine_size_mb=2";
}
