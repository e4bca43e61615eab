// What the base fixation exports for a sender's address block.

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/fixations/base_fixation2.h"
#include "comp/varnqel2/print/print_variables.h"
#include "util/numeric_text.h"
#include "util/text.h"

namespace varn::print2::businesslogic {
namespace {

using Strukturiert = StrukturierteAbsenderFelder;

/// Reads the fields whose ids begin with a prefix.
class Fields {
 public:
  /// Logs an error when the run has no data-set service.
  static std::optional<Fields> of(FormatState& state, std::string_view prefix = {}) {
    if (const auto* service = DataSetServiceVarnDataImpl::find(state)) {
      return Fields(*service, prefix);
    }
    qel2::logError("Absender kann nicht exportiert werden, da kein Zugriff auf Datenfeldservice!");
    return std::nullopt;
  }

  // With the prefix "A_" and the part "PLZ" the id is "A_PLZ"; without a prefix the part is the
  // whole id.
  std::string id(std::string_view field) const { return std::string(prefix_).append(field); }
  bool has(std::string_view field) const { return findFeldwert(*service_, id(field)).has_value(); }

  /// The value between two texts; empty, without them, when there is none.
  std::string get(std::string_view field, const char* before = "", const char* after = "") const {
    // The surrounding texts depend on the value, so a missing field adds neither itself nor its
    // separator.
    const std::optional<std::string> value = findFeldwert(*service_, id(field));
    return value ? before + *value + after : std::string();
  }

  /// The value behind a blank.
  std::string then(std::string_view field) const { return get(field, " "); }

 private:
  Fields(const DataSetServiceVarnDataImpl& service, std::string_view prefix)
      : service_(&service), prefix_(prefix) {}

  // Borrowed, like the text behind `prefix_`; a `Fields` must not outlive either.
  const DataSetServiceVarnDataImpl* service_;
  std::string_view prefix_;
};

struct AddressLines {
  std::string street;
  std::string town;
};

/// Writes the variables of one sender.
class Block {
 public:
  // For the number 2 the stem is "export.absender.2.", to which the setters add their part. `in`
  // and `out` are held by reference and must outlive the block.
  Block(const SimplyTypedMap& in, SimplyTypedMap& out, int number)
      : in_(in), out_(out), stem_("export.absender." + std::to_string(number) + '.') {}

  void set(const char* part, std::string_view text) { out_.setStringVariable(stem_ + part, text); }

  void setAddress(const AddressLines& lines) {
    // An empty street leaves its variable unset, whereas the town is set even when empty.
    if (!lines.street.empty()) set("strasseMitHausNr", lines.street);
    set("plzort", lines.town);
  }

  void setContact(const char* part, const std::string& value) {
    // Without a value the variable stays unset, so a prefix is not exported alone.
    if (!value.empty()) set(part, prefixOf(part) + value);
  }

  // Takes a field id and leaves the reading to `exportDataField`; `setContact` is for a value
  // already read.
  void exportContact(FormatState& state, const char* part, std::string_view fieldId) {
    FormatFixationExternalClass::exportDataField(state, fieldId, out_, stem_ + part,
                                                 /*optional=*/true, prefixOf(part));
  }

 private:
  std::string prefixOf(const std::string& part) const {
    return getText(in_, "absender.prefix." + part);
  }

  const SimplyTypedMap& in_;
  SimplyTypedMap& out_;
  std::string stem_;
};

AddressLines addressOf(const Fields& fields, const AbsenderFelder& ids) {
  std::string street = fields.get(ids.street);
  if (fields.has(ids.houseNumber)) {
    street += ' ' + util::normalizeDecimal(fields.get(ids.houseNumber));
  }
  street += fields.then(ids.houseNumberAddition);

  // Carries its leading blank, so the code "12345" and the town "Neustadt" join below as "12345
  // Neustadt".
  const std::string town = fields.then(ids.town);
  const std::string otherTown = fields.has(ids.otherTown) ? fields.then(ids.otherTown) : town;
  // The order of these tests is the precedence: the first code present wins even if later ones are
  // filled too.
  if (fields.has(ids.postalCode)) return {street, fields.get(ids.postalCode) + town};
  if (fields.has(ids.secondPostalCode)) {
    return {street, fields.get(ids.secondPostalCode) + town + fields.then(ids.secondAddition)};
  }
  if (fields.has(ids.thirdPostalCode)) return {street, fields.get(ids.thirdPostalCode) + otherTown};
  // A post-office box also replaces the street: the box "4711" gives the line "Postfach 4711".
  if (fields.has(ids.postBox)) {
    return {fields.get(ids.postBox, "Postfach "), fields.get(ids.postBoxPostalCode) + otherTown};
  }
  // Without any code or box the town is left out, even if its field has a value.
  return {street, ""};
}

std::string nameOf(const Fields& fields, const Strukturiert& ids) {
  switch (ids.nameKind) {
    case Strukturiert::NameKind::kFullName:
      // With a surname alone the text starts with the blank from `then`, which
      // `exportAbsenderStrukturiert` trims.
      return fields.get(ids.name.title, "", " ") + fields.get(ids.name.firstName) +
             fields.then(ids.name.surname);
    case Strukturiert::NameKind::kSurname:
    case Strukturiert::NameKind::kAlsoSurname:
      return fields.get(ids.name.surname);
    case Strukturiert::NameKind::kOrganisation:
      return fields.get(ids.name.organisation);
  }
  // Reached only by a value outside the enumeration; the empty name makes the caller answer false.
  return {};
}

AddressLines addressOf(const Fields& fields, const Strukturiert& ids) {
  const auto lines = [&](const Strukturiert::Address& address, const std::string& country) {
    return AddressLines{fields.get(address.street) + fields.then(address.houseNumber) +
                            fields.then(address.houseNumberAddition),
                        country + fields.then(address.postalCode) + fields.then(address.town)};
  };
  // The postal code alone decides whether an address counts as filled in; a street without one is
  // passed over. With no country the town line starts with a blank until the caller trims it.
  if (fields.has(ids.domestic.postalCode)) return lines(ids.domestic, "");
  if (fields.has(ids.foreign.postalCode)) {
    return lines(ids.foreign, fields.get(ids.foreign.country));
  }
  // With no box either, both lines are empty, so `setAddress` sets no street and an empty town.
  if (!fields.has(ids.box.postBox)) return {};
  const std::string_view code =
      fields.has(ids.box.postalCode) ? ids.box.postalCode : ids.box.postBox;
  return {"Postfach", fields.get(code) + fields.then(ids.box.town)};
}

}  // namespace

bool BaseFixation2::exportAbsender(FormatState& state, const SimplyTypedMap& in,
                                   SimplyTypedMap& out, int number, std::string_view heading,
                                   const AbsenderFelder& felder) {
  const std::optional<Fields> fields = Fields::of(state);
  // The second name alone is not enough. Leaving before the block is built keeps `out` untouched
  // when the answer is false.
  if (!fields || !(fields->has(felder.name1) || fields->has(felder.name3))) return false;
  std::string name = fields->get(felder.name1, "", " ") + fields->get(felder.name2);
  // With only the third name present the text begins with the blank from `then`; trimming removes
  // it.
  if (fields->has(felder.name3)) name = util::trim(name + fields->then(felder.name3));

  Block block(in, out, number);
  block.set("name", name);
  block.set("ueberschrift", heading);
  block.setAddress(addressOf(*fields, felder));
  block.exportContact(state, "telefonnr", felder.telephone);
  if (!felder.email.empty()) block.exportContact(state, "email", felder.email);
  return true;
}

bool BaseFixation2::exportAbsenderStrukturiert(FormatState& state, const SimplyTypedMap& in,
                                               SimplyTypedMap& out, int number,
                                               std::string_view heading,
                                               const StrukturierteAbsenderFelder& felder) {
  const std::optional<Fields> fields = Fields::of(state, felder.prefix);
  if (!fields) return false;
  Block block(in, out, number);
  // The heading is set before the name is known, so it stays in `out` even when the answer is
  // false.
  block.set("ueberschrift", heading);
  const std::string name = nameOf(*fields, felder);
  if (name.empty()) return false;

  const AddressLines lines = addressOf(*fields, felder);
  block.set("name", util::trim(name));
  block.setAddress({util::trim(lines.street), util::trim(lines.town)});
  // `exportDataField` gets a full field id, so the prefix is added here. The test for the email
  // below looks at the bare part, because with a prefix the full id would not be empty.
  block.exportContact(state, "telefonnr", fields->id(felder.name.telephone));
  if (!felder.name.email.empty()) {
    block.exportContact(state, "email", fields->id(felder.name.email));
  }
  return true;
}

void BaseFixation2::exportAbsenderEinfach(FormatState& state, const SimplyTypedMap& in,
                                          SimplyTypedMap& out, int number, std::string_view heading,
                                          const EinfacheAbsenderFelder& felder) {
  const std::optional<Fields> fields = Fields::of(state);
  if (!fields) return;
  const std::string postalCode = fields->get(felder.postalCode);
  Block block(in, out, number);
  block.set("ueberschrift", heading);
  // There is no test for a name: name, street and town are set even when empty, and only the
  // contact variables can stay unset.
  block.set("name", fields->get(felder.name));
  block.set("strasseMitHausNr", fields->get(felder.street));
  // The blank belongs to the postal code, so without one the town stands alone with no blank
  // before it.
  block.set("plzort", (postalCode.empty() ? "" : postalCode + ' ') + fields->get(felder.town));
  block.setContact("telefonnr", fields->get(felder.telephone));
  block.setContact("email", fields->get(felder.email));
}

}  // namespace varn::print2::businesslogic
