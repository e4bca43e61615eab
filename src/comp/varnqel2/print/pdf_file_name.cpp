/*
 * Derives the output path of one PDF; with a single block the ticket plays no part and is not
 * checked.
 */
#include "base/text.h"
#include "comp/varnqel2/print/print_utils.h"
#include "util/path.h"
#include "util/text.h"

namespace varn::qel2 {
namespace {

constexpr std::string_view kTicketPlaceholder = "%t";

// The ticket is the sender's text.
bool isPlainName(std::string_view ticket) {
  return ticket.find_first_of("/\\:") == std::string_view::npos && ticket != "." && ticket != "..";
}

}  // namespace

std::string PrintUtils::getPdfFileName(std::string_view pdfName, std::string_view ticket,
                                       bool severalBlocks) {
  const util::Path path(pdfName);
  if (!severalBlocks) return path.string();
  if (!isPlainName(ticket)) return {};
  // The placeholder counts anywhere in the path, the directory included: ticket "7" turns
  // "a%t.pdf" into "a7.pdf", and "a.pdf" into "a_7.pdf".
  if (util::contains(path.string(), kTicketPlaceholder)) {
    return base::replaceAll(path.string(), kTicketPlaceholder, ticket);
  }
  const util::PathParts parts = path.split();
  return (parts.directory / (parts.stem + '_' + ticket + parts.extension)).string();
}

}  // namespace varn::qel2
