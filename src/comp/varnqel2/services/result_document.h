#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "comp/varnqel2/steps/vorgangs_ergebnis.h"
#include "varnapi/host_context.h"
#include "varnapi/request_options.h"

// The document `VarnBearbeiteVorgang`, in which host and plug-in exchange findings. Always UTF-8.

namespace varn::qel2 {

/// A result document cannot be read.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The errors and hints of an earlier run, in a record that keeps no more than `limits`; an empty
/// text has none. Throws `XmlError`. Requires an initialised parser library.
VorgangsErgebnis readResultXml(std::string_view xml, VorgangsErgebnis::Limits limits = {});

/// How many errors and hints `writeResultXml` lists at most, which is all that a record needs to
/// keep.
VorgangsErgebnis::Limits listedLimits(const HostContext& context, const RequestOptions& options);

/// Lists the errors and hints that the options ask for, each up to the maximum of the host's
/// settings. `Erfolg` stands in their place whenever that leaves none: only the result code tells
/// whether any were found.
std::string writeResultXml(const HostContext& context, const RequestOptions& options,
                           const VorgangsErgebnis& ergebnis);

}  // namespace varn::qel2
