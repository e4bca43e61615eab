#pragma once

#include <string>

#include "varnapi/print2/data_item.h"

namespace varn::print2 {

/// One value of the printed data block, with what the meta data say about its field.
class DataField {
 public:
  virtual ~DataField() = default;

  /// The field's path.
  virtual std::string getKennung() const = 0;

  /// The value as it is stored.
  virtual std::string getValue() const = 0;

  /// Both are empty when the field has none, and while the print data suppress them.
  virtual std::string getSachbereich() const = 0;
  virtual std::string getKennzahl() const = 0;
  bool hasSachbereich() const { return !getSachbereich().empty(); }
  bool hasKennzahl() const { return !getKennzahl().empty(); }

  /// Whether the field is printed as part of a repetition, and in which row (MZI) it stands.
  virtual bool hasMzi() const = 0;
  virtual int getMzi() const = 0;

  /// Both are the name of the field's type, such as "Datum" or "Steuernummer".
  virtual std::string getFormat() const = 0;
  virtual std::string getFeldtyp() const = 0;

  /// The pattern of a number or a date, such as "JJJJ" or "TT.MM."; may be empty.
  virtual std::string getZahlformat() const = 0;
  virtual std::string getDatumsformat() const = 0;

  /// The number of decimal places; negative when the field states none.
  virtual int getNachkommastellen() const = 0;
};

/// A field that is backed by a data item.
class DataItemDataField : public DataField {
 public:
  virtual bool hasUntersachbereich() const = 0;

  /// The item, which lives as long as the field; may be null.
  virtual const AbstractDataItem* getDataItem() const = 0;
};

}  // namespace varn::print2
