#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "comp/varnqel2/model/erkl_steuer_writer.h"
#include "comp/varnqel2/model/value_map.h"
#include "ruleruntime/values/meta_entity.h"

namespace varn::qel2 {

/// The values of a declaration, sorted into the forms (`Vordruck`) in which they are written. It
/// refers to the values, which must outlive it.
/// Belongs to one write; not thread-safe.
class VordruckGruppen {
 public:
  /// What all values of one field share.
  struct Feld {
    std::string nr;
    std::string format;
    bool transient = false;
    /// Of its form, among those of the data type.
    std::size_t position = 0;
    /// As written.
    std::string vordruckName;
    bool vordruckLeftOut = false;
  };

  struct Wert {
    const Feld* feld;
    const ValueMap::Entry* entry;
  };

  /// One instance of a form. The members stand in the order by which the forms are written.
  struct Vordruck {
    int usb;
    std::size_t position;
    int lfdNr;

    bool operator<(const Vordruck& other) const {
      return std::tie(usb, position, lfdNr) < std::tie(other.usb, other.position, other.lfdNr);
    }
  };

  /// Each form has at least one value, and has its values in key order.
  using Gruppen = std::map<Vordruck, std::vector<Wert>>;

  /// Throws `std::runtime_error` for a value without meta data or without exactly two indices.
  VordruckGruppen(const ValueMap& werte, const velmorrules_45_0::IMetaDatenartVZApp& meta,
                  const ErklSteuerWriter::VordruckNamen& vordruckNamen);

  VordruckGruppen(const VordruckGruppen&) = delete;
  VordruckGruppen& operator=(const VordruckGruppen&) = delete;

  const Gruppen& get() const { return gruppen_; }

 private:
  std::deque<Feld> felder_;
  Gruppen gruppen_;
};

}  // namespace varn::qel2
