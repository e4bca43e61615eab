#pragma once

#include <any>
#include <functional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The meta objects of a data type. They are built once, are immutable afterwards and may be read
// from any thread. References and pointers that they hand out live as long as their root.

namespace velmorrules_45_0 {

class DarstellungsInformation;
class IDefdatenSteuernummer;

/// A meta object was asked for a key that it does not accept.
class SchluesselNichtDefiniertException : public std::runtime_error {
 public:
  explicit SchluesselNichtDefiniertException(std::string_view schluessel)
      : std::runtime_error("Unbekannter Schluessel '" + std::string(schluessel) +
                           "' beim Zugriff auf die Metadatenschnittstelle.") {}
};

/// A value that was to be converted does not pass its formal check.
class FormalUngueltigException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using SchluesselMenge = std::set<std::string, std::less<>>;

/// The arguments of a property that needs some; the key fixes their number and types.
using ParameterListe = std::vector<std::any>;

/// Properties under fixed keys, each key with a fixed type.
class IMetaEntity {
 public:
  virtual ~IMetaEntity() = default;

  /// The keys that this object announces.
  virtual const SchluesselMenge& getSchluessel() const = 0;

  virtual const std::string& getName() const = 0;

  /// The property, empty when it is not set. Throws `SchluesselNichtDefiniertException` for a key
  /// that this object does not accept.
  virtual const std::any& getWert(std::string_view schluessel) const = 0;
};

/// A field. `indexFeldWert` is the value, at the same instance, of the field that the property
/// "IndexFieldRequired4SbKzQuery" names.
class IMetaFeld : public IMetaEntity {
 public:
  /// The code number printed for an instance; empty when it has none.
  virtual const std::string& getKennzahl(std::span<const int> indizes,
                                         std::string_view indexFeldWert) const = 0;

  /// The subject area printed for an instance; empty when it has none.
  virtual const std::string& getSachbereich(std::span<const int> indizes,
                                            std::string_view indexFeldWert) const = 0;

  virtual std::any getWertParams(std::string_view schluessel,
                                 const ParameterListe& parameter) const = 0;

  /// Converts a value from its stored form to its display form, or back. `defdaten` may be null.
  /// Throws `FormalUngueltigException`.
  virtual std::string convertWert(std::string_view wert, const DarstellungsInformation& darstellung,
                                  bool zurDarstellung,
                                  const IDefdatenSteuernummer* defdaten) const = 0;
};

/// A group of fields: a form or one of its sections.
class IMetaContainer : public IMetaEntity {
 public:
  virtual std::any getWertParams(std::string_view schluessel,
                                 const ParameterListe& parameter) const = 0;
};

/// A plausibility rule.
class IMetaRegel : public IMetaEntity {
 public:
  virtual std::any getWertParams(std::string_view schluessel,
                                 const ParameterListe& parameter) const = 0;
};

/// An assignment of data takeover.
class IMetaZuordnung : public IMetaEntity {};

/// The root of a data type's meta data.
class IMetaDatenartVZApp : public IMetaEntity {
 public:
  /// The look-ups by path or name answer a pointer to const, null when there is no such object.
  virtual std::any getWertParams(std::string_view schluessel,
                                 const ParameterListe& parameter) const = 0;

  /// Whether this is the root of a concrete data type.
  virtual bool isGeneriert() const { return false; }
};

/// A property whose type the caller knows. Throws `std::bad_any_cast` when it is not a `T`.
template <class T>
const T& getProperty(const IMetaEntity& entity, std::string_view schluessel) {
  return std::any_cast<const T&>(entity.getWert(schluessel));
}

}  // namespace velmorrules_45_0
