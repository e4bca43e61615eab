#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varn {

/// A tax office's name and address.
/// A plain value.
struct Finanzamtsdaten {
  std::string name;
  /// The name's second line; may be empty.
  std::string namenszusatz;
  std::string strasse;
  std::string postleitzahl;
  std::string ort;
};

/// How one federal state writes its tax numbers: prefix, office digits, separator 1, district,
/// separator 2, distinguishing number, separator 3, check digit.
/// A plain value.
struct SteuernummerFormatierung {
  int stellenBezirk = 0;
  int stellenFinanzamt = 0;
  /// Has a meaning to the host alone.
  int zahl3 = 0;
  int stellenUnterscheidung = 0;
  std::string praefix;
  std::string trenner1;
  std::string trenner2;
  std::string trenner3;
};

/// One method of computing a tax number's check digit.
/// A plain value.
struct Pruefziffernverfahren {
  std::string name;
  std::vector<int> faktoren;
  std::vector<int> summanden;
};

/// The tax administration's reference data. The host owns it and lends it for one call. `land` is
/// the first two digits of a stored tax number, `bufa` the four-digit federal tax office number.
/// What the data does not hold comes back as false, empty or none.
class IFinanzamtsdatenService {
 public:
  /// Regular expressions (first), each with a remark (second).
  using Musterliste = std::vector<std::pair<std::string, std::string>>;

  virtual ~IFinanzamtsdatenService() = default;

  /// A stored tax number of 13 digits as its federal state writes it.
  virtual std::optional<std::string> convertSteuernummer(std::string_view steuernummer) const = 0;

  virtual std::optional<Finanzamtsdaten> getFinanzamtsdaten(std::string_view bufa) const = 0;

  virtual bool isFinanzamtGueltig(int bufa) const = 0;

  /// A text of a federal state. Number 0 is the abbreviation by which deliveries are addressed to
  /// it.
  virtual std::string getText(int land, int nummer) const = 0;

  virtual SteuernummerFormatierung getFormatierung(int land) const = 0;

  /// `bufa` is -1 for a federal tax number.
  virtual Pruefziffernverfahren getPruefziffernverfahren(int land, int bufa, int bezirk) const = 0;

  /// The excluded patterns: a stored tax number that matches one of them whole is invalid.
  virtual Musterliste getListe(int land) const = 0;

  /// Whether this is a country code or the abbreviation of a federal state.
  virtual bool isBekannt(std::string_view kuerzel) const = 0;

  /// The words that no tele number may contain.
  virtual std::set<std::string> getTeleNummerAusschluesse() const = 0;
};

/// What newer hosts add for assessed-value file numbers (EWAz). Found by `dynamic_cast`.
class IFinanzamtsdatenService2 : public IFinanzamtsdatenService {
 public:
  /// A stored file number as an assessment shows it.
  virtual std::optional<std::string> convertToBescheidEWAz(std::string_view ewAz) const = 0;

  /// Whether this is a test office.
  virtual bool isEWAzTestnummer(int bufa) const = 0;
};

}  // namespace varn
