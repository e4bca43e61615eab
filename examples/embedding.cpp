#include <iostream>

#include "files/read_file.h"
#include "services/declaration.h"

// embedding PLUGIN FILE: checks a declaration and shows the result document.
int main(int argc, char** argv) try {
  if (argc != 3) return 2;
  const varn::host::Plugin plugin(argv[1]);
  varn::host::Declaration declaration(plugin, varn::host::readFile(argv[2]));
  if (declaration.read() != varn::ResultCode::kOk) return 2;

  const varn::host::Answer answer = declaration.process();
  std::cout << answer.xml << '\n';
  return varn::host::isAccepted(answer.code) ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 2;
}
