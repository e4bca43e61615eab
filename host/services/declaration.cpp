/*
 * Takes one declaration through the service that the plug-in made for its data type. The
 * constructor makes the service and the request, and reading, processing, writing and printing
 * then work on that same request. Each of these steps enters the plug-in through `callPlugin`,
 * under the settings that the service's own context holds.
 */
#include "services/declaration.h"

#include <utility>

#include "print/print_engine.h"
#include "services/error_texts.h"
#include "services/loaded_library.h"
#include "services/tax_office_service.h"

namespace varn::host {

// Members are initialised in the order of their declaration, so `service_` reads
// `options.request.datenart` before `request_` takes the values by move.
Declaration::Declaration(const Plugin& plugin, std::string xml, Options options)
    : library_(plugin.library_),
      service_(library_->createService<plugin2::iface::IVelmorDataProcessingService>(
          options.request.datenart, options.settings)),
      request_(std::move(xml), std::move(options.request)) {
  // Asked of the request, because `options.request` has been moved from by now.
  const std::string& datenart = request_.getOptions().getDatenart();
  if (request_.getOptions().wantsDruck() && plugin.property(datenart, "allowPrinting") != "true") {
    throw HostError("the data type " + datenart + " may not be printed");
  }
}

ResultCode Declaration::read(Notation notation) {
  return callPlugin(settings(), [&] {
    return notation == Notation::kVds ? service_->readVds(request_) : service_->readNds(request_);
  });
}

Answer Declaration::process(std::string earlierResult) {
  // The same string carries the earlier result in and the new document out.
  Answer answer{.xml = std::move(earlierResult)};
  std::string message;
  answer.code = callPlugin(settings(), [&] {
    return service_->process(request_, TaxOfficeService(), ErrorTexts(), answer.xml, message);
  });
  // The log that `callPlugin` opened ended with the call, so the message needs one of its own.
  if (!message.empty()) ThreadLog(settings()).log(LogLevel::kWarning, message);
  // The earlier document would pass for the verdict of this run.
  if (!isAccepted(answer.code) && answer.code != ResultCode::kErrorsFound) answer.xml.clear();
  return answer;
}

ResultCode Declaration::write() {
  return callPlugin(settings(), [&] { return service_->writeNutzdaten(request_); });
}

ResultCode Declaration::print() {
  return printTo(nullptr, nullptr);
}

ResultCode Declaration::print(OutputGroup& outputs, OutputLocks* locks) {
  return printTo(&outputs, locks);
}

ResultCode Declaration::printTo(OutputGroup* outputs, OutputLocks* locks) {
  return callPlugin(settings(), [&] {
    const TaxOfficeService taxOffices;
    // Made inside the call, where the log of `callPlugin` is the thread's current one.
    PrintEngine engine(*ThreadLog::current(), {}, outputs, locks);
    return service_->print(request_, &taxOffices, engine);
  });
}

const Settings& Declaration::settings() const {
  return Context::of(service_->getHostContext()).settings();
}

}  // namespace varn::host
