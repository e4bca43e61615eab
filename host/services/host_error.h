#pragma once

#include <stdexcept>

#include "varnapi/export.h"

namespace varn::host {

/// A failure that has no result code: the plug-in does not load, does not offer what is asked of
/// it, or has thrown. Unlike the plug-in's own exceptions it may outlive the plug-in.
class VARN_EXPORT HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The plug-in has thrown rather than answer with a result code.
class VARN_EXPORT PluginFailure : public HostError {
 public:
  using HostError::HostError;
};

}  // namespace varn::host
