#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "comp/varnqel2/model/qel_daten.h"
#include "ruleruntime/engine/interfaces.h"
#include "ruleruntime/values/dates/display_information.h"
#include "ruleruntime/values/meta_entity.h"
#include "varnapi/print2/print_daten.h"

namespace varn::qel2 {

/// One data block with the meta data of its fields, for the creation of one PDF. Borrows all that
/// it is given, and stays on the thread of the print call. A field that the meta data lack is
/// logged as a warning; a property of an unexpected type throws `std::bad_any_cast`.
class PrintDaten final : public print2::IPrintDaten {
 public:
  /// The block is number `index`, from 0, of `anzahl`. Its rows are renumbered for good, see
  /// `renumberRows`, whose exceptions pass. Without rules no field is known.
  PrintDaten(QELDaten& block, int index, int anzahl, const velmorrules_45_0::IVRValidator* rules,
             const RequestOptions& options, std::string pdfFileName,
             const IFinanzamtsdatenService* finanzamtsdaten);

  std::string getWert(const IPrintIdentifier& id) const override;
  std::unique_ptr<IPrintDatenIterator> createIterator() const override;
  std::unique_ptr<IPrintDatenIterator> createIteratorUnter(std::string_view path) const override;
  bool hasWerteUnter(std::string_view path) const override;
  std::string getIdentifierText(const IPrintIdentifier& id) const override;
  std::string getFeldKennung(const IPrintIdentifier& id) const override { return id.getName(); }
  std::optional<std::string> getFeldPfad(std::string_view number) const override;

  std::string getKennzahl(const IPrintIdentifier& id) const override;
  std::string getSachbereich(const IPrintIdentifier& id) const override;
  void setKennzahlenUnterdrueckt(bool suppressed) override { kennzahlenUnterdrueckt_ = suppressed; }

  std::string getFeldtyp(const IPrintIdentifier& id) const override;
  std::string getFormat(const IPrintIdentifier& id) const override;
  std::string getSonderdruck(const IPrintIdentifier& id) const override;
  int getNachkommastellen(const IPrintIdentifier& id) const override;
  bool isErsteSeiteFeld(const IPrintIdentifier& id) const override;
  std::string getOberflaechenwert(std::string_view feldKennung,
                                  std::string_view wert) const override;

  bool isReserved() const override { return false; }
  bool isPfadDV() const override;
  const RequestOptions& getRequestOptions() const override { return options_; }
  const IFinanzamtsdatenService* getFinanzamtsdatenService() const override {
    return finanzamtsdaten_;
  }
  const plugin2::iface::INutzdatenblock& getNutzdatenblock() const override { return block_; }
  int getIndex() const override { return index_; }
  int getAnzahl() const override { return anzahl_; }
  std::string getPdfFileName() const override { return pdfFileName_; }

 private:
  using IMetaFeld = velmorrules_45_0::IMetaFeld;
  using SbKzQuery = decltype(&IMetaFeld::getKennzahl);

  const IMetaFeld* findMetaFeld(std::string_view feldKennung) const;
  std::string getSbKz(const IPrintIdentifier& id, SbKzQuery query) const;
  ValueMap::Iterator findFirstValue(std::string_view path) const;

  const QELDaten& block_;
  int index_;
  int anzahl_;
  const velmorrules_45_0::IMetaDatenartVZApp* meta_;
  const RequestOptions& options_;
  const IFinanzamtsdatenService* finanzamtsdaten_;
  std::string pdfFileName_;
  bool kennzahlenUnterdrueckt_ = false;
  velmorrules_45_0::DarstellungsInformation darstellung_;

  /// The last field found: the engine asks some twenty questions about each in a row.
  mutable std::string lastKennung_;
  mutable const IMetaFeld* lastFeld_ = nullptr;
};

}  // namespace varn::qel2
