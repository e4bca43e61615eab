#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "varnapi/finanzamtsdaten_service.h"
#include "varnapi/nutzdaten.h"
#include "varnapi/print_daten_iterator.h"
#include "varnapi/print_identifier.h"
#include "varnapi/request_options.h"

namespace varn::print2 {

/// One data block with the meta data of its fields, as the print engine reads it. The plug-in
/// implements and owns it, and lends it for one PDF. The identifiers that it is asked about are
/// those of its own iterators.
class IPrintDaten {
 public:
  using IPrintIdentifier = plugin2::iface::IPrintIdentifier;
  using IPrintDatenIterator = plugin2::iface::IPrintDatenIterator;

  virtual ~IPrintDaten() = default;

  /// The stored text; empty when there is none.
  virtual std::string getWert(const IPrintIdentifier& id) const = 0;

  /// A walk over all values; never null.
  virtual std::unique_ptr<IPrintDatenIterator> createIterator() const = 0;

  /// A walk from the field's first value (all indices 1, no USB) to the end of the block; null when
  /// that value is absent.
  virtual std::unique_ptr<IPrintDatenIterator> createIteratorUnter(std::string_view path) const = 0;

  /// Whether `createIteratorUnter` would find a value.
  virtual bool hasWerteUnter(std::string_view path) const = 0;

  /// The text by which messages name the value.
  virtual std::string getIdentifierText(const IPrintIdentifier& id) const = 0;

  /// The field's path.
  virtual std::string getFeldKennung(const IPrintIdentifier& id) const = 0;

  /// The path of a field number; none when the number is unknown or fields have no numbers.
  virtual std::optional<std::string> getFeldPfad(std::string_view number) const = 0;

  /// Both are empty when the value has none, and while they are suppressed.
  virtual std::string getKennzahl(const IPrintIdentifier& id) const = 0;
  virtual std::string getSachbereich(const IPrintIdentifier& id) const = 0;
  virtual void setKennzahlenUnterdrueckt(bool suppressed) = 0;

  /// The name of the field's type; empty for an unknown field, like the two that follow.
  virtual std::string getFeldtyp(const IPrintIdentifier& id) const = 0;
  /// The pattern of a date or a number.
  virtual std::string getFormat(const IPrintIdentifier& id) const = 0;
  virtual std::string getSonderdruck(const IPrintIdentifier& id) const = 0;

  /// -1 when the field states none, 0 for an unknown field.
  virtual int getNachkommastellen(const IPrintIdentifier& id) const = 0;

  /// Whether the field belongs on a print of the first page alone.
  virtual bool isErsteSeiteFeld(const IPrintIdentifier& id) const = 0;

  /// The display text of an enumeration's value; the value itself when it has none.
  virtual std::string getOberflaechenwert(std::string_view feldKennung,
                                          std::string_view wert) const = 0;

  virtual bool isReserved() const = 0;

  /// Whether fields are known by their paths alone, with one index per level.
  virtual bool isPfadDV() const = 0;

  virtual const RequestOptions& getRequestOptions() const = 0;

  /// May be null.
  virtual const IFinanzamtsdatenService* getFinanzamtsdatenService() const = 0;

  virtual const plugin2::iface::INutzdatenblock& getNutzdatenblock() const = 0;

  /// The block's position among those printed, from 0, and their number.
  virtual int getIndex() const = 0;
  virtual int getAnzahl() const = 0;

  /// The file to write, with backslashes as separators.
  virtual std::string getPdfFileName() const = 0;
};

}  // namespace varn::print2
