#include "comp/varnqel2/print/formatter/formatter_factory.h"

#include <initializer_list>
#include <string>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/formatter/formatters.h"

namespace varn::print2::businesslogic::formatter {

FormatterFactory::FormatterFactory() {
  const auto add = [this](const std::shared_ptr<const Formatter>& formatter,
                          std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) formatters_.emplace(name, formatter);
  };
  add(std::make_shared<StringFormatter>(),
      {"String", "NichtAbgeschlosseneEnumeration", "Bundessteuernummer"});
  add(std::make_shared<ZahlFormatter>(), {"Zahl"});
  add(std::make_shared<GeldMitCentFormatter>(), {"GeldBetragMitCent"});
  add(std::make_shared<GeldOhneCentFormatter>(), {"GeldBetragOhneCent"});
  add(std::make_shared<DatumFormatter>(), {"Datum"});
  add(std::make_shared<DatumBereichFormatter>(), {"DatumBereich"});
  add(std::make_shared<JaFormatter>(), {"Ja"});
  add(std::make_shared<JaNeinFormatter>(), {"JaNein"});
  add(std::make_shared<EnumerationFormatter>(), {"Enumeration"});
  add(std::make_shared<VordefiniertFormatter>(),
      {"EMail", "IDNr", "EinheitswertAktenzeichen", "IBAN", "BIC", "Steuernummer",
       "Bundesfinanzamtsnummer", "Länderkürzel", "Laenderkuerzel", "UStIdNr", "DATUM_MMJJ",
       "DATUM_TTMMJJ"});
}

const FormatterFactory& FormatterFactory::getInstance() {
  static const FormatterFactory instance;
  return instance;
}

const Formatter& FormatterFactory::getFormatter(std::string_view feldformat) const {
  const auto found = formatters_.find(feldformat);
  if (found != formatters_.end()) return *found->second;
  qel2::logError("Unbekanntes Feldformat: " + std::string(feldformat) +
                 ". Es wird das Feldformat 'String' verwendet.");
  return *formatters_.at("String");
}

}  // namespace varn::print2::businesslogic::formatter
