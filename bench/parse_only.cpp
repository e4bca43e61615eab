// The floor for a whole process: it reads a file, parses it and does nothing else.

#include <iostream>

#include "bare_parse.h"
#include "files/read_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "Usage: parse_only FILE\n";
    return 2;
  }
  try {
    bench::bareParse(varn::host::readFile(argv[1]));
    return 0;
  } catch (...) {
    std::cerr << "parse_only: cannot parse " << argv[1] << '\n';
    return 1;
  }
}
