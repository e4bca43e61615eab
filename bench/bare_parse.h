#pragma once

#include <string_view>

namespace bench {

/// The floor of every measurement: Xerces-C parses the text with the features of the declaration
/// reader, and a handler that does nothing receives the events. Throws for malformed XML.
void bareParse(std::string_view xml);

}  // namespace bench
