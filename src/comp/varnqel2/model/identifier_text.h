#pragma once

#include <string>

#include "comp/varnqel2/model/qel_identifier.h"

// How messages and documents name a field value. All require an identifier with indices.

namespace varn::qel2 {

/// What follows the last slash of the path: "4100301".
std::string identifierFieldNumber(const IIdentifier& id);

/// The field number, the first and the last index and any USB: "4100301/1.3@2".
std::string identifierShortText(const IIdentifier& id);

/// The path with an index behind each segment, "*" where the identifier has none for it:
/// "/GewSt1D[1]/Allgemeine_Angaben[*]/4100301[3]". Empty for a path without a slash.
std::string identifierPathText(const IIdentifier& id);

/// An index in decimal; "0" for the rule runtime's `kUnknownIndex`.
std::string indexText(int index);

/// A USB as the input gave it; empty for `kNoUsb`.
std::string usbText(int usb);

}  // namespace varn::qel2
