#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace varn::print2 {

/// One named fact about a value.
/// A plain value.
struct DataItemProperty {
  std::string name;
  /// Of kind 1 (text), 2 (signed) or 3 (unsigned); `std::monostate` stands for any other kind.
  std::variant<std::monostate, std::string, int, unsigned> value;
};

/// A forward walk over the properties of one data item. Owns them. Its caller owns it; not
/// thread-safe.
class DataItemPropertyIterator {
 public:
  explicit DataItemPropertyIterator(std::vector<DataItemProperty> properties)
      : properties_(std::move(properties)) {}

  bool hasNext() const { return position_ < properties_.size(); }

  /// Requires `hasNext()`.
  const DataItemProperty& next() { return properties_[position_++]; }

 private:
  std::vector<DataItemProperty> properties_;
  std::size_t position_ = 0;
};

/// A stored value with its properties.
class AbstractDataItem {
 public:
  virtual ~AbstractDataItem() = default;

  /// The text by which log lines name the item.
  virtual std::string getKey() const = 0;
  virtual std::string getValue() const = 0;
  virtual DataItemPropertyIterator createPropertyIterator() const = 0;

  /// The text property of that name, if the item has one.
  std::optional<std::string> getProperty(std::string_view name) const {
    for (DataItemPropertyIterator properties = createPropertyIterator(); properties.hasNext();) {
      const DataItemProperty& property = properties.next();
      const auto* text = std::get_if<std::string>(&property.value);
      if (text != nullptr && property.name == name) return *text;
    }
    return std::nullopt;
  }
};

/// The names of the properties that the engine gives a field's item. One that does not apply to
/// the field is left out.
struct DataItemSetVarnData2 {
  // Texts.
  static std::string getPropertyFeldkennung() { return "kennung"; }
  static std::string getPropertyKennzahl() { return "kennzahl"; }
  static std::string getPropertySachbereich() { return "sachbereich"; }
  static std::string getPropertySonderdruck() { return "sonderdruck"; }
  static std::string getPropertyWert() { return "wert"; }
  static std::string getPropertyFormat() { return "format"; }
  static std::string getPropertyFeldformat() { return "feldformat"; }

  // Signed numbers.
  static std::string getPropertyLfdnr_vordruck() { return "lfdnr_vordruck"; }
  static std::string getPropertyMzi() { return "mzi"; }
  static std::string getPropertyUntersachbereich() { return "untersachbereich"; }
  static std::string getPropertyAnzahlnachkommastellen() { return "anzahlnachkommastellen"; }
  static std::string getPropertyKennzahl_ignoriert() { return "kennzahl_ignoriert"; }
  static std::string getPropertyErste_seite_feld() { return "erste_seite_feld"; }
  /// A prefix: each index is a property of its own, numbered from 1. No other name begins so.
  static std::string getPropertyIndex() { return "index"; }

  // An unsigned number: the value's length in characters.
  static std::string getPropertyWertlaenge() { return "wertlaenge"; }
};

}  // namespace varn::print2
