#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace velmorrules_45_0 {

class IMetaDataValidierung;

/// A failure of the rule runtime that names the data type it happened in.
/// A plain value.
class VelmorRulesException : public std::runtime_error {
 public:
  VelmorRulesException(std::string anwendung, std::string zeitraum, std::string datenart,
                       const std::string& meldung)
      : std::runtime_error(meldung),
        anwendung_(std::move(anwendung)),
        zeitraum_(std::move(zeitraum)),
        datenart_(std::move(datenart)) {}

  const std::string& getAnwendung() const { return anwendung_; }
  const std::string& getZeitraum() const { return zeitraum_; }
  const std::string& getDatenart() const { return datenart_; }
  std::string getMeldung() const { return what(); }

 private:
  std::string anwendung_;
  std::string zeitraum_;
  std::string datenart_;
};

/// A rule could not be evaluated.
class ValidatorException : public VelmorRulesException {
 public:
  using VelmorRulesException::VelmorRulesException;
};

[[noreturn]] void throwValidatorException(const std::string& meldung,
                                          const IMetaDataValidierung& meta);

}  // namespace velmorrules_45_0
