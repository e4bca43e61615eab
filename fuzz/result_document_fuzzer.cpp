/*
 * Passes the fuzzer's bytes as text to the result document check.
 */
#include "plugin_checks.h"
#include "target.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::checkResultDocument(fuzz::asText(data, size));
  return 0;
}
