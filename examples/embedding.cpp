#include <iostream>

#include "files/read_file.h"
#include "services/declaration.h"
#include "services/exit_status.h"

// embedding PLUGIN FILE: checks a declaration and shows the result document. It ends as varnhost
// does: 0 when the declaration is accepted, 1 when it has errors, and 2 for all else.
int main(int argc, char** argv) try {
  if (argc != 3) return static_cast<int>(varn::host::ExitStatus::kFailure);
  const varn::host::Plugin plugin(argv[1]);
  varn::host::Declaration declaration(plugin, varn::host::readFile(argv[2]));
  const varn::ResultCode read = declaration.read();
  if (read != varn::ResultCode::kOk) return static_cast<int>(varn::host::exitStatusOf(read));

  const varn::host::Answer answer = declaration.process();
  std::cout << answer.xml << '\n';
  return static_cast<int>(varn::host::exitStatusOf(answer.code));
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return static_cast<int>(varn::host::ExitStatus::kFailure);
}
