/*
 * Builds the input texts of the benchmarks in memory. A workload starts from the declaration that
 * DeclarationBuilder makes for a number of establishments, and its kind decides which values are
 * then overwritten. The other functions make one part of a text very large, or write a result
 * document by hand.
 */
#include "workloads.h"

#include "support/declaration_builder.h"

namespace bench {
namespace {

using test_support::DeclarationBuilder;

constexpr int kKeys = 5;

// Sets five rows on the main form and one value per row and establishment. Row 2 of establishment
// 3 gets 1000 * 2 + 3 = 2003.
void apportionByFiveKeys(DeclarationBuilder& builder, int establishments) {
  builder.set("4100922", "4");  // § 33 Absatz 1 GewStG
  for (int row = 1; row <= kKeys; ++row) {
    builder.set("4101601", "Maßstab " + std::to_string(row), {.row = row});
    // Each row gets 100 / 5 = 20, and the five add up to 100. The division must leave no
    // remainder: with three keys it would give 33 each, 99 in all.
    builder.set("4100911", std::to_string(100 / kKeys), {.row = row});
    for (int usb = 1; usb <= establishments; ++usb) {
      builder.set("4101003", std::to_string(1000 * row + usb), {usb, row});
    }
  }
}

void nameNoFederalState(DeclarationBuilder& builder, int establishments) {
  for (int usb = 1; usb <= establishments; ++usb) builder.set("4101103", "17000000", {usb});
}

void spoilAllValues(DeclarationBuilder& builder, int establishments) {
  for (int usb = 1; usb <= establishments; ++usb) {
    builder.set("4101009", "x", {usb}).set("4101103", "x", {usb});
    builder.set("4101002", "", {usb}).set("4101003", "1,5", {usb});
  }
}

}  // namespace

// `kWages` matches none of the conditions and keeps the values of the builder.
std::string Workload::xml(int establishments) const {
  DeclarationBuilder builder(establishments);
  if (kind == Kind::kFiveKeys) apportionByFiveKeys(builder, establishments);
  if (kind == Kind::kFindings) nameNoFederalState(builder, establishments);
  if (kind == Kind::kFaultyValues) spoilAllValues(builder, establishments);
  return notation == varn::host::Notation::kVds ? builder.vds() : builder.nds();
}

std::string withHugeTicket(std::size_t bytes) {
  constexpr int kEstablishments = 100;
  std::string xml = Workload{Kind::kFindings, varn::host::Notation::kVds}.xml(kEstablishments);
  // The ticket grows just before its first closing tag. If the builder wrote no such tag, find
  // would give npos and insert would throw std::out_of_range.
  xml.insert(xml.find("</NutzdatenTicket>"), bytes, 't');
  return xml;
}

std::string withHugeValue(std::size_t bytes) {
  return DeclarationBuilder().set("4100401", std::string(bytes, 'x')).vds();
}

std::string resultDocument(int errors) {
  // Zero errors give a root element without entries.
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VarnBearbeiteVorgang>\n";
  for (int error = 1; error <= errors; ++error) {
    xml += "<FehlerRegelpruefung><Nutzdatenticket>42</Nutzdatenticket><FachlicheFehlerId>";
    xml += std::to_string(error) + "</FachlicheFehlerId><Text>Ein Fehler</Text>";
    xml += "</FehlerRegelpruefung>\n";
  }
  return xml + "</VarnBearbeiteVorgang>\n";
}

}  // namespace bench
