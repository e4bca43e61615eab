#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varn::qel2 {

/// A print template in the library's constant data; empty for a data type that is never printed.
struct EmbeddedTemplate {
  /// A zlib stream.
  std::string_view compressed;
  std::size_t uncompressedSize = 0;
};

/// What a print needs before the host's engine can start.
class PrintUtils {
 public:
  /// The PDF of one data block, in the notation of `util::Path`. Among several blocks each has its
  /// own: the ticket takes the place of every "%t", or else follows the file's stem. The name is
  /// then empty for a ticket that could lead out of the directory.
  static std::string getPdfFileName(std::string_view pdfName, std::string_view ticket,
                                    bool severalBlocks);
};

}  // namespace varn::qel2
