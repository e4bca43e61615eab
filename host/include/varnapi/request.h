#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "varnapi/nutzdaten.h"
#include "varnapi/request_options.h"

namespace varn {

/// One delivery on its way through reading, processing, writing and printing. The host owns it and
/// lends it to one operation at a time. It must be destroyed before the plug-in is unloaded.
class Request {
 public:
  explicit Request(std::string eingabeXml = {}, RequestValues options = {})
      : eingabeXml_(std::move(eingabeXml)), options_(std::move(options)) {}

  Request(const Request&) = delete;
  Request& operator=(const Request&) = delete;

  /// The document's bytes, in the encoding that it declares.
  const std::string& getEingabeXml() const { return eingabeXml_; }

  const RequestOptions& getOptions() const { return options_; }
  RequestOptions& getOptions() { return options_; }

  /// What was read from the input; null until then.
  const plugin2::iface::INutzdaten* getNutzdaten() const { return nutzdaten_.get(); }
  plugin2::iface::INutzdaten* getNutzdaten() { return nutzdaten_.get(); }
  void setNutzdaten(std::unique_ptr<plugin2::iface::INutzdaten> nutzdaten) {
    nutzdaten_ = std::move(nutzdaten);
  }

  /// The part of the input that holds the data block, where a host puts the written one.
  std::string_view getNutzdatenblockBereich() const { return nutzdatenblockBereich_; }
  /// Requires a part of `getEingabeXml()`.
  void setNutzdatenblockBereich(std::string_view bereich) { nutzdatenblockBereich_ = bereich; }

  /// The data block as written back, in UTF-8; empty until then.
  const std::string& getAusgabeXml() const { return ausgabeXml_; }
  void setAusgabeXml(std::string xml) { ausgabeXml_ = std::move(xml); }

 private:
  std::string eingabeXml_;
  RequestOptions options_;
  std::unique_ptr<plugin2::iface::INutzdaten> nutzdaten_;
  std::string_view nutzdatenblockBereich_;
  std::string ausgabeXml_;
};

}  // namespace varn
