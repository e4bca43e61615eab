/*
 * Reads each fuzzer input as a declaration in NDS notation.
 */
#include "plugin_checks.h"
#include "target.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::checkDeclaration(fuzz::asText(data, size), varn::host::Notation::kNds);
  return 0;
}
