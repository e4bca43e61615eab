#pragma once

#include <string_view>

#include "varnapi/host_logger.h"
#include "varnapi/print2/print_context.h"

namespace varn::host {

class OutputGroup;
class OutputLocks;

/// How the log line of a PDF that cannot be written begins; the reason follows.
inline constexpr std::string_view kPdfNotWritten = "Die PDF-Datei kann nicht geschrieben werden: ";

/// Who prints. The numbers are what the variable "varn.betriebsmodus" holds.
enum class OperatingMode { kServer = 1, kClient = 2 };

/// A plain value.
struct PrintSettings {
  /// Chooses the page description's configuration: "server" or "swhersteller".
  OperatingMode operatingMode = OperatingMode::kClient;
  /// Print in the debug mode, in place of the live or the preview mode.
  bool debug = false;
};

/// The stand-in host's print engine. It knows no data type: words, fields and layout all come from
/// the page description and the print classes. It keeps nothing between calls, so that it is as
/// thread-safe as its logger, which it borrows. Requires that Xerces-C is initialised.
class PrintEngine final : public print2::PrintContext {
 public:
  /// With `outputs`, which it borrows, each PDF is prepared and written, but handed to that group
  /// to be put in place with the other files of the work; without, it is put in place at the end
  /// of its print. A PDF whose lock `locks` (borrowed too) hold is written with that lock; any
  /// other takes its own once it is printed.
  explicit PrintEngine(HostLogger& logger, PrintSettings settings = {},
                       OutputGroup* outputs = nullptr, OutputLocks* locks = nullptr)
      : logger_(logger), settings_(settings), outputs_(outputs), locks_(locks) {}

  /// Answers `kFailed` for a faulty page description and `kPdfNotWritable` for a file that cannot
  /// be written, and logs the reason as an error. After any failure an earlier file is unchanged.
  /// What goes wrong once the PDF is in place (see `FileReplacement::commit`) is logged as a
  /// warning.
  ResultCode createPdf(const Request& request, print2::IPrintDaten& daten,
                       const print2::ObjectFactory& classes, const PropertyList& properties,
                       std::string_view pageDescription, bool severalBlocks,
                       bool passThrough) override;

 private:
  HostLogger& logger_;
  PrintSettings settings_;
  OutputGroup* outputs_;
  OutputLocks* locks_;
};

}  // namespace varn::host
