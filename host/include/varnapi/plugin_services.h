#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "varnapi/fehlertext_service.h"
#include "varnapi/finanzamtsdaten_service.h"
#include "varnapi/host_context.h"
#include "varnapi/property_list.h"
#include "varnapi/request.h"
#include "varnapi/result_code.h"

// The four services that a plug-in implements. Their operations run on the caller's thread, borrow
// their arguments for the call, and may throw: the host catches.

namespace varn::print2 {
class PrintContext;
}  // namespace varn::print2

namespace varn::plugin2::iface {

/// What all services share. The host owns a service, and the service owns its context.
class IPluginService {
 public:
  virtual ~IPluginService() = default;

  virtual const HostContext& getHostContext() const = 0;
  virtual HostContext& getHostContext() = 0;
};

/// The processing properties of a data type. Its service owns it.
class IDataProcessingInfo {
 public:
  virtual ~IDataProcessingInfo() = default;

  virtual const PropertyList& getProperties() const = 0;
};

/// Reads, checks, writes and prints the declarations of one data type. It keeps nothing between
/// calls, so different requests may be served on different threads at once.
class IVelmorDataProcessingService : public IPluginService {
 public:
  static constexpr ServiceKind kKind = ServiceKind::kDataProcessing;

  /// Read the request's input in the first (VDS) or the second (NDS) field notation, and give the
  /// request the data. A failure leaves it untouched. The host has initialised Xerces-C.
  virtual ResultCode readVds(Request& request) const = 0;
  virtual ResultCode readNds(Request& request) const = 0;

  /// Gives the request its data as XML in the second notation. A failure leaves it untouched.
  virtual ResultCode writeNutzdaten(Request& request) const = 0;

  /// Checks and enriches the request's data. `ergebnisXml` comes in empty or as the result document
  /// of an earlier run, and is replaced only with the codes `kOk`, `kErrorsFound` and
  /// `kHintsFound`. `text` is replaced by the run's message with every code.
  virtual ResultCode process(Request& request, const IFinanzamtsdatenService& finanzamtsdaten,
                             const FehlertextService& fehlertexte, std::string& ergebnisXml,
                             std::string& text) const = 0;

  /// Prints the request's data, one PDF per block. `finanzamtsdaten` may be null.
  virtual ResultCode print(Request& request, const IFinanzamtsdatenService* finanzamtsdaten,
                           print2::PrintContext& printContext) const = 0;

  virtual const IDataProcessingInfo& getDataProcessingInfo() const = 0;
};

/// Answers by key how a data type may be processed. Not thread-safe while it is being added to.
class IProcessingInfoService : public IPluginService {
 public:
  static constexpr ServiceKind kKind = ServiceKind::kProcessingInfo;

  virtual std::optional<std::string> getProperty(std::string_view key) const = 0;

  /// Adds a property. A key that is already present keeps its value.
  virtual void setProperty(std::string_view key, std::string_view value) = 0;
};

/// Lists the values proposed for the fields that are open enumerations. Thread-safe.
class ISelectListService : public IPluginService {
 public:
  static constexpr ServiceKind kKind = ServiceKind::kSelectList;

  /// Writes the list of one field into `xml`, or those of all fields when `feldkennung` is empty.
  /// Requires an empty `xml`, which stays empty when there is no list.
  virtual ResultCode getSelectList(std::string_view feldkennung, std::string& xml) const = 0;
};

/// An XML schema as the plug-in carries it.
/// A plain value, which any thread may read.
struct CompressedSchema {
  /// A zlib stream in the plug-in's constant data, valid while the plug-in is loaded.
  std::string_view bytes;
  std::size_t uncompressedSize = 0;
};

/// Hands out the XML schemas of a data type's payload. Thread-safe.
class ISchemaResolverService : public IPluginService {
 public:
  static constexpr ServiceKind kKind = ServiceKind::kSchemaResolver;

  virtual std::optional<std::string> getMainSchemaName() const = 0;
  virtual std::optional<std::string> getSecondSchemaName() const = 0;

  /// The schema of exactly this file name.
  virtual std::optional<CompressedSchema> resolveSchema(std::string_view name) const = 0;

  virtual std::string getSchemaVersion() const = 0;
  virtual std::string getAuxiliaryName() const = 0;
};

}  // namespace varn::plugin2::iface
