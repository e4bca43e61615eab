// Runs a fuzz target once on each of the files that it is given.

#include <span>
#include <string>

#include "files/read_file.h"
#include "target.h"

int main(int argc, char** argv) {
  fuzz::require(argc > 1, "there is a corpus");
  for (const char* file : std::span(argv, argc).subspan(1)) {
    std::cout << file << std::endl;
    const std::string input = varn::host::readFile(file);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
  }
}
