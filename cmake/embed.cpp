// The build tool behind tobrix_embed: turns a file into a header and a source that hold its bytes.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <zlib.h>

namespace {

using Bytes = std::vector<unsigned char>;

// Takes the size first and reads all bytes in one go. If the file has become shorter in between,
// the read fails and throws instead of leaving zeros at the end.
Bytes readFile(const std::string& path) {
  Bytes bytes(std::filesystem::file_size(path));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes))) {
    throw std::runtime_error("cannot read " + path);
  }
  return bytes;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  // The flush brings out a write error while it can still be thrown; the destructor of the stream
  // would swallow it.
  if (!(out << text).flush()) throw std::runtime_error("cannot write " + path);
}

Bytes compressed(const Bytes& plain) {
  // compressBound gives the largest size that the result can have. compress2 takes `size` as the
  // room available and sets it to the bytes used, to which the buffer is then cut.
  uLongf size = compressBound(plain.size());
  Bytes packed(size);
  if (compress2(packed.data(), &size, plain.data(), plain.size(), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("cannot compress");
  }
  packed.resize(size);
  return packed;
}

// Writes one character literal per line: the byte 74 is 4 * 16 + 10 and becomes '\x4a'. Plain
// numbers from 128 on would be a narrowing error in a list for a signed char.
std::string characterLiterals(const Bytes& bytes) {
  constexpr char kHexDigits[] = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes) {
    text += {'\'', '\\', 'x', kHexDigits[byte / 16], kHexDigits[byte % 16], '\'', ',', '\n'};
  }
  return text;
}

// Writes STEM.h with the declarations and STEM.cpp with the bytes.
void embed(const std::string& file, const std::string& stem, const std::string& space,
           const std::string& name, bool compress) {
  const Bytes plain = readFile(file);
  const std::string opening = "namespace " + space + " {\n";

  std::string header = "#pragma once\n#include <cstddef>\n#include <string_view>\n" + opening;
  header += "extern const std::string_view " + name + ";\n";
  header += "extern const std::size_t " + name + "Size;\n";
  header += "inline constexpr std::string_view " + name + "FileName = \"";
  header += std::filesystem::path(file).filename().string() + "\";\n}\n";
  writeFile(stem + ".h", header);

  // The source includes NAME.h while the header is written to STEM.h, so the last part of the stem
  // must equal the name, as in out/form and form. The include is also needed for linking: a const
  // variable is internal to its source unless an extern declaration comes first.
  std::string source = "#include \"" + name + ".h\"\n" + opening;
  source += "constexpr char kBytes[] = {\n";
  source += characterLiterals(compress ? compressed(plain) : plain) + "};\n";
  // The array comes from a list and not from a string literal, so sizeof counts no closing zero.
  source += "constinit const std::string_view " + name + "{kBytes, sizeof kBytes};\n";
  source += "constinit const std::size_t " + name + "Size = ";
  // This is the size before compression, so that a user knows how much room unpacking takes.
  source += std::to_string(plain.size()) + ";\n}\n";
  writeFile(stem + ".cpp", source);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args(argv, argv + argc);
    if (args.size() != 6) throw std::runtime_error("expects FILE STEM NAMESPACE NAME plain|zlib");
    // Only the exact word zlib compresses; with any other the bytes are stored as they are.
    embed(args[1], args[2], args[3], args[4], args[5] == "zlib");
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "embed: " << error.what() << '\n';
    return 1;
  }
}
