#pragma once

#include <string>
#include <string_view>

#include "ruleruntime/values/dates/date_display.h"
#include "ruleruntime/values/dates/display_information.h"

namespace velmorrules_45_0 {

/// A `DarstellungsInformation`, read and checked once, as the formats need it. Immutable.
class DarstellungsKonfiguration {
 public:
  /// `dezimaltrenner` and `jahr` are the data type's decimal separator and assessment year. Throws
  /// `UngueltigeDarstellungsInformationException`.
  DarstellungsKonfiguration(char dezimaltrenner, const DarstellungsInformation& information,
                            int jahr);

  /// The point (0) or the comma (1) as a regular expression spells it.
  static constexpr std::string_view dezimalTrennerRegex(int index) {
    return index == 0 ? "\\." : ",";
  }

  bool isKonvertiereSteuernummer() const { return konvertiereSteuernummer_; }
  bool isKonvertiereEnumerationen() const { return konvertiereEnumerationen_; }

  /// The display texts of yes and no; "null" where the stored text is shown.
  const std::string& getWertWahr() const { return wertWahr_; }
  const std::string& getWertFalsch() const { return wertFalsch_; }

  bool isDezimalTrennerGesetzt() const { return dezimalTrennerGesetzt_; }
  char getDezimalTrennerDaten() const { return dezimalTrennerDaten_; }
  char getDezimalTrennerDarstellung() const { return dezimalTrennerDarstellung_; }
  bool isDezimalTrennerNichtPunkt() const { return dezimalTrennerDarstellung_ != '.'; }

  // Dates, as in `DatumsDarstellung`. Without any setting, of whatever key, these five return their
  // first argument without reading it.

  std::string konvertiereDatumZurDarstellung(std::string_view text, std::string_view muster,
                                             bool teilbekannt) const;
  std::string konvertiereDatumVonDarstellung(std::string_view text, std::string_view muster,
                                             bool teilbekannt) const;
  std::string konvertiereDatumBereichZurDarstellung(std::string_view text, std::string_view muster,
                                                    std::string_view trenner,
                                                    Jahreswechsel jahreswechsel) const;
  std::string konvertiereDatumBereichVonDarstellung(std::string_view text, std::string_view muster,
                                                    std::string_view trenner,
                                                    Jahreswechsel jahreswechsel) const;
  std::string getDatumsMusterDarstellung(std::string_view muster) const;

  std::string getDatumBereichTrenner(std::string_view trenner) const {
    return datumsDarstellung_.getDatumBereichTrenner(trenner);
  }
  /// Whether such a date may be shown with a final dot.
  bool isDatumNullenOptionalAnwendbar(std::string_view muster) const {
    return datumsDarstellung_.hatEndPunkt(muster);
  }
  int getMaxDatumLaenge(std::string_view muster) const {
    return datumsDarstellung_.getMaxDatumLaenge(muster);
  }
  int getMinDatumLaenge(std::string_view muster) const {
    return datumsDarstellung_.getMinDatumLaenge(muster);
  }
  int getMaxDatumBereichLaenge(std::string_view muster, std::string_view trenner) const {
    return datumsDarstellung_.getMaxDatumBereichLaenge(muster, trenner);
  }
  int getMinDatumBereichLaenge(std::string_view muster, std::string_view trenner) const {
    return datumsDarstellung_.getMinDatumBereichLaenge(muster, trenner);
  }

 private:
  DatumsDarstellung datumsDarstellung_;
  bool ohneEinstellungen_;
  bool konvertiereSteuernummer_;
  bool konvertiereEnumerationen_;
  bool dezimalTrennerGesetzt_;
  char dezimalTrennerDaten_;
  char dezimalTrennerDarstellung_;
  std::string wertWahr_;
  std::string wertFalsch_;
};

}  // namespace velmorrules_45_0
