#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "comp/varnqel2/model/qel_daten.h"

namespace varn::qel2 {

/// A value was given a second private identification number.
class PrivateKennnummerFehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One declaration (`Jahressteuererklaerung`) with the data block that it came in.
/// Owned by the request's list of declarations; used by one thread at a time.
class QELErklDaten : public QELDaten {
 public:
  /// The USB texts that are no number, in key order and then in the order added.
  using UngueltigeUsbs = std::multimap<QELIdentifier, std::string>;

  QELErklDaten() : QELDaten("") {}

  /// The short form, "4100301/1.3".
  std::string getIdentifierText(const IIdentifier* id) const override;
  void dump() const override;

  // The entries of the `Vorsatz` that the rules see. They are ordinary values below
  // "/Vorsatzdat/Vorsatzdaten/", reached through `getWert` and `addWert`.

  std::string getUnterfallart() const { return getVorsatz("unterfallart"); }
  std::string getOrdNrArt() const { return getVorsatz("ordNrArt"); }
  std::string getVorgang() const { return getVorsatz("vorgang"); }
  std::string getStNr() const { return getVorsatz("StNr"); }
  std::string getID() const { return getVorsatz("ID"); }
  std::string getIDEhefrau() const { return getVorsatz("IDEhefrau"); }
  std::string getZeitraum() const { return getVorsatz("Zeitraum"); }
  std::string getErstelldatum() const { return getVorsatz("Erstelldatum"); }
  std::string getErstellzeit() const { return getVorsatz("Erstellzeit"); }
  std::string getAbsName() const { return getVorsatz("AbsName"); }
  std::string getAbsStr() const { return getVorsatz("AbsStr"); }
  std::string getAbsPlz() const { return getVorsatz("AbsPlz"); }
  std::string getAbsOrt() const { return getVorsatz("AbsOrt"); }

  void setUnterfallart(std::string text) { setVorsatz("unterfallart", std::move(text)); }
  void setOrdNrArt(std::string text) { setVorsatz("ordNrArt", std::move(text)); }
  void setVorgang(std::string text) { setVorsatz("vorgang", std::move(text)); }
  void setStNr(std::string text) { setVorsatz("StNr", std::move(text)); }
  void setID(std::string text) { setVorsatz("ID", std::move(text)); }
  void setIDEhefrau(std::string text) { setVorsatz("IDEhefrau", std::move(text)); }
  void setZeitraum(std::string text) { setVorsatz("Zeitraum", std::move(text)); }
  void setErstelldatum(std::string text) { setVorsatz("Erstelldatum", std::move(text)); }
  void setErstellzeit(std::string text) { setVorsatz("Erstellzeit", std::move(text)); }
  void setAbsName(std::string text) { setVorsatz("AbsName", std::move(text)); }
  void setAbsStr(std::string text) { setVorsatz("AbsStr", std::move(text)); }
  void setAbsPlz(std::string text) { setVorsatz("AbsPlz", std::move(text)); }
  void setAbsOrt(std::string text) { setVorsatz("AbsOrt", std::move(text)); }

  // The other texts of the declaration.

  const std::string& getCopyright() const { return copyright_; }
  const std::string& getBescheid() const { return bescheid_; }
  const std::string& getArtRueckuebermittlung() const { return artRueckuebermittlung_; }
  const std::string& getSchluesselRueckuebermittlung() const {
    return schluesselRueckuebermittlung_;
  }
  const std::string& getAdresseRueckuebermittlung() const { return adresseRueckuebermittlung_; }
  const std::string& getTeleNummer() const { return teleNummer_; }
  const std::string& getVersionsnummerDatensatz() const { return versionsnummerDatensatz_; }

  void setCopyright(std::string text) { copyright_ = std::move(text); }
  void setBescheid(std::string text) { bescheid_ = std::move(text); }
  void setArtRueckuebermittlung(std::string text) { artRueckuebermittlung_ = std::move(text); }
  void setSchluesselRueckuebermittlung(std::string text) {
    schluesselRueckuebermittlung_ = std::move(text);
  }
  void setAdresseRueckuebermittlung(std::string text) {
    adresseRueckuebermittlung_ = std::move(text);
  }
  void setTeleNummer(std::string text) { teleNummer_ = std::move(text); }
  void setVersionsnummerDatensatz(std::string text) { versionsnummerDatensatz_ = std::move(text); }

  /// The sender's own number for a value (its `alias`); empty when it has none.
  virtual std::string getPrivateKennnummer(const IIdentifier& id) const;
  /// Throws `PrivateKennnummerFehler` when the value has one already.
  void addPrivateKennnummer(const IIdentifier& id, std::string nummer);

  /// The values that were not stored because their USB is unreadable.
  const UngueltigeUsbs& getUngueltigeUsbs() const { return ungueltigeUsbs_; }
  void addUngueltigeUsb(QELIdentifier id, std::string text);

 private:
  std::string getVorsatz(std::string_view name) const;
  void setVorsatz(std::string_view name, std::string text);

  std::string copyright_;
  std::string bescheid_;
  std::string artRueckuebermittlung_;
  std::string schluesselRueckuebermittlung_;
  std::string adresseRueckuebermittlung_;
  std::string teleNummer_;
  std::string versionsnummerDatensatz_;
  ValueMap privateKennnummern_;
  UngueltigeUsbs ungueltigeUsbs_;
};

}  // namespace varn::qel2
