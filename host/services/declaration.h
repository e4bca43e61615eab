#pragma once

#include <memory>
#include <string>

#include "services/plugin.h"
#include "services/settings.h"
#include "varnapi/export.h"
#include "varnapi/plugin_services.h"
#include "varnapi/request.h"
#include "varnapi/result_code.h"

namespace varn::host {

class OutputGroup;
class OutputLocks;

/// How a document writes its fields. Nothing in the document tells.
enum class Notation { kVds, kNds };

/// All that a caller can choose for one declaration.
/// A plain value.
struct Options {
  /// Asks for errors, hints and the success data unless told otherwise. To print, name a `pdfName`
  /// and set `druck`, so that `process` tries the file first.
  RequestValues request{
      .datenart = "Tobrix", .fehler = true, .hinweise = true, .erfolgsdatenA = true};
  Settings settings;
};

/// Whether the checks have run to their end and found nothing worse than hints.
constexpr bool isAccepted(ResultCode code) {
  return code == ResultCode::kOk || code == ResultCode::kHintsFound;
}

/// One declaration on its way through a plug-in:
///
///     Declaration declaration(plugin, std::move(xml));
///     if (declaration.read() == ResultCode::kOk) std::cout << declaration.process().xml;
///
/// It keeps the plug-in loaded. It belongs to one thread at a time, and different ones may be
/// worked on at once. The reason for a code is in the log; everything here may throw `HostError`.
class VARN_EXPORT Declaration {
 public:
  /// Refuses a request to print a data type that may not be printed.
  Declaration(const Plugin& plugin, std::string xml, Options options = {});

  ResultCode read(Notation notation = Notation::kVds);

  /// Checks and enriches what was read, and answers with the result document. The findings of
  /// `earlierResult`, another result document, come first in it.
  Answer process(std::string earlierResult = {});

  /// Writes the data block, as it now is, in the second notation; `writtenXml` then holds it.
  ResultCode write();
  const std::string& writtenXml() const { return request_.getAusgabeXml(); }

  /// Prints to the request's `pdfName`, whatever the checks have found, and puts the PDF in place
  /// at the end of the print. The PDF's lock is taken once the print is made, and held until then.
  ResultCode print();
  /// As `print`, but the PDF is not put in place: it is added to `outputs`, which the caller then
  /// commits with its other files. Where `locks` hold the PDF's, the print takes that one.
  ResultCode print(OutputGroup& outputs, OutputLocks* locks = nullptr);

  /// What the host knows of the delivery, such as the recipient that `process` has chosen.
  const Request& request() const { return request_; }

 private:
  ResultCode printTo(OutputGroup* outputs, OutputLocks* locks);
  const Settings& settings() const;

  // First, because the service and the request's data are the library's objects.
  std::shared_ptr<const LoadedLibrary> library_;
  std::unique_ptr<plugin2::iface::IVelmorDataProcessingService> service_;
  Request request_;
};

}  // namespace varn::host
