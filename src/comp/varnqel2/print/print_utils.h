#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "varnapi/host_context.h"

namespace varn::qel2 {

/// A print template in the library's constant data; empty for a data type that is never printed.
/// A plain value, which any thread may read.
struct EmbeddedTemplate {
  /// A zlib stream.
  std::string_view compressed;
  std::size_t uncompressedSize = 0;
};

/// The template for one print, as XML text.
/// A plain value.
struct PageDescription {
  std::string text;
  /// False when the embedded template is damaged or missing; the text is then filled up with zeros.
  bool complete = false;
};

/// What a print needs before the host's engine can start.
class PrintUtils {
 public:
  /// The template that the host's settings hold or name by its path, or else the embedded one. A
  /// setting with a tag in it that names no regular file is itself the text, and left for the
  /// engine to refuse. None, after the reason is logged, where the setting has no tag and so is a
  /// name, or names a regular file, and that file cannot be read. Throws
  /// `exception::VarnException` when the system cannot tell what a setting with a tag names, and
  /// `std::bad_alloc` where memory runs out.
  static std::optional<PageDescription> getPageDescription(const HostContext& context,
                                                           EmbeddedTemplate embedded);

  /// How the registration announces a template.
  static std::string getDruckvorlageInformation(std::string_view name, std::string_view version);

  /// The PDF of one data block, in the notation of `util::Path`. Among several blocks each has its
  /// own: the ticket takes the place of every "%t", or else follows the file's stem. The name is
  /// then empty for a ticket that could lead out of the directory.
  static std::string getPdfFileName(std::string_view pdfName, std::string_view ticket,
                                    bool severalBlocks);
};

}  // namespace varn::qel2
