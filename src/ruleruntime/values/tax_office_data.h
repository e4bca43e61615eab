#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmorrules_45_0 {

/// How one federal state writes its tax numbers on screen: prefix, office digits, separator 1,
/// district, separator 2, distinguishing number, separator 3, check digit.
class IFormatierung {
 public:
  virtual ~IFormatierung() = default;

  /// The digits of the district number.
  virtual int getStellenBezirk() const = 0;
  /// How many of the office number's last digits are shown.
  virtual int getStellenFinanzamt() const = 0;
  /// A further number of the host's record, which the runtime does not read.
  virtual int getZahl3() const = 0;
  /// The digits of the distinguishing number.
  virtual int getStellenUnterscheidung() const = 0;

  virtual const std::string& getPraefix() const = 0;
  virtual const std::string& getTrenner1() const = 0;
  virtual const std::string& getTrenner2() const = 0;
  virtual const std::string& getTrenner3() const = 0;
};

/// One method of computing a tax number's check digit.
class IPruefziffernverfahrenDefinition {
 public:
  virtual ~IPruefziffernverfahrenDefinition() = default;

  virtual const std::string& getVerfahrensname() const = 0;
  /// The weights of the twelve digits before the check digit.
  virtual const std::vector<int>& getFaktoren() const = 0;
  /// The addends, which only the "2er-Verfahren" reads.
  virtual const std::vector<int>& getSummanden() const = 0;
};

/// The tax administration's reference data, which the host owns. `land` is the first two digits of
/// a stored tax number, `bufa` the four-digit federal tax office number. What the data does not
/// hold comes back as false or empty.
///
/// Belongs to one request; not thread-safe. A returned reference stays valid until the same
/// operation is called again.
class IDefdatenSteuernummer {
 public:
  /// Regular expressions (first) with a remark that nobody reads (second).
  using Musterliste = std::vector<std::pair<std::string, std::string>>;

  virtual ~IDefdatenSteuernummer() = default;

  virtual const IFormatierung& getFormatierung(int land) const = 0;
  virtual bool existiertFinanzamt(int bufa) const = 0;

  /// `bufa` is -1 for a federal tax number.
  virtual const IPruefziffernverfahrenDefinition& getPruefziffernverfahren(int land, int bufa,
                                                                           int bezirk) const = 0;

  /// The host's text look-up, with both arguments passed on unchanged.
  virtual std::string getText(int land, int nummer) const = 0;

  /// The excluded patterns: a stored tax number that matches one of them whole is invalid.
  virtual const Musterliste& getNegativmuster(int land) const = 0;

  /// Whether this is a country code or the abbreviation of a federal state.
  virtual bool isKuerzelBekannt(std::string_view kuerzel) const = 0;

  /// Whether this is a test office for assessed-value file numbers.
  virtual bool existsEWAzTestBundesfinanzamtnummer(int bufa) const = 0;
};

}  // namespace velmorrules_45_0
