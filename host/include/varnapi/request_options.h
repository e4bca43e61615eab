#pragma once

#include <string>
#include <utility>

namespace varn {

/// What the host's caller asks for and says about the tax case.
/// A plain value.
struct RequestValues {
  /// The data type without its year, such as "Tobrix".
  std::string datenart;
  /// When the case was transmitted, as YYYYMMDDhhmmss; empty before.
  std::string uebermittlungszeitpunkt;
  /// The id of the software's manufacturer.
  std::string herstellerId;
  std::string testmerker;
  std::string hashcode;
  /// The kind of transmission, such as "send-NoSig".
  std::string versandart;
  /// The file to print to.
  std::string pdfName;
  /// The footer of the printed pages.
  std::string fusstext;

  bool elektronischAuthentifiziert = false;
  /// Print without any document type.
  bool dokumenttypUnterdrueckt = false;
  /// Print a draft.
  bool vorschau = false;
  /// Check and print only the first page.
  bool ersteSeiteDruck = false;
  bool testfall = false;

  /// List the errors in the result document.
  bool fehler = false;
  /// List the hints in the result document.
  bool hinweise = false;
  /// A print will follow.
  bool druck = false;
  /// Either of the two puts the tele number and the ordering key into the result document.
  bool erfolgsdatenA = false;
  bool erfolgsdatenB = false;
};

/// The options of a request, which are also the tax case of its print. The plug-in reads what the
/// host has set, and adds only the recipient of the delivery.
/// Owned by its `Request`, and so used by one thread at a time.
class RequestOptions {
 public:
  explicit RequestOptions(RequestValues values = {}) : values_(std::move(values)) {}

  const std::string& getDatenart() const { return values_.datenart; }
  const std::string& getUebermittlungszeitpunkt() const { return values_.uebermittlungszeitpunkt; }
  const std::string& getHerstellerId() const { return values_.herstellerId; }
  const std::string& getTestmerker() const { return values_.testmerker; }
  const std::string& getHashcode() const { return values_.hashcode; }
  const std::string& getVersandart() const { return values_.versandart; }
  const std::string& getPdfName() const { return values_.pdfName; }
  const std::string& getFusstext() const { return values_.fusstext; }

  bool isElektronischAuthentifiziert() const { return values_.elektronischAuthentifiziert; }
  bool isDokumenttypUnterdrueckt() const { return values_.dokumenttypUnterdrueckt; }
  bool isVorschau() const { return values_.vorschau; }
  bool isErsteSeiteDruck() const { return values_.ersteSeiteDruck; }
  bool isTestfall() const { return values_.testfall; }

  bool wantsFehler() const { return values_.fehler; }
  bool wantsHinweise() const { return values_.hinweise; }
  bool wantsDruck() const { return values_.druck; }
  bool wantsErfolgsdatenA() const { return values_.erfolgsdatenA; }
  bool wantsErfolgsdatenB() const { return values_.erfolgsdatenB; }

  /// The kind of recipient: "L" for a federal state.
  const std::string& getEmpfaengerId() const { return empfaengerId_; }
  void setEmpfaengerId(std::string id) { empfaengerId_ = std::move(id); }

  const std::string& getEmpfaenger() const { return empfaenger_; }
  void setEmpfaenger(std::string empfaenger) { empfaenger_ = std::move(empfaenger); }

 private:
  RequestValues values_;
  std::string empfaengerId_;
  std::string empfaenger_;
};

}  // namespace varn
