#include "comp/varnqel2/services/result_document.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/logging/settings.h"
#include "util/xml/query.h"
#include "util/xml/result_set.h"
#include "util/xml/stream_writer.h"

namespace varn::qel2 {
namespace {

using util::xml::XmlQuery;
using util::xml::XmlResultSet;
using util::xml::XmlStreamWriter;

constexpr std::string_view kNamespace = "http://varn.example/VarnXML/1.0/VarnBearbeiteVorgang";
constexpr std::string_view kEncoding = "UTF-8";
constexpr std::size_t kDefaultMaximum = 20;

constexpr std::string_view kTicket = "Nutzdatenticket";

struct TextElement {
  std::string_view name;
  std::string ErgebnisMeldung::*member;
};

/// The element of an error or a hint: the ticket, texts, the semantic index, more texts.
struct Layout {
  std::string_view name;
  /// Written in place of an empty ticket, which is otherwise left out.
  std::string_view noTicket;
  std::array<TextElement, 4> head;
  std::array<TextElement, 5> tail;
};

constexpr Layout makeLayout(std::string_view name, std::string_view idName,
                            std::string_view noTicket) {
  return {name,
          noTicket,
          {{{"Feldidentifikator", &ErgebnisMeldung::feldidentifikator},
            {"Mehrfachzeilenindex", &ErgebnisMeldung::mehrfachzeilenindex},
            {"LfdNrVordruck", &ErgebnisMeldung::lfdNrVordruck},
            {"VordruckZeilennummer", &ErgebnisMeldung::vordruckZeilennummer}}},
          {{{"Untersachbereich", &ErgebnisMeldung::untersachbereich},
            {"PrivateKennnummer", &ErgebnisMeldung::privateKennnummer},
            {"RegelName", &ErgebnisMeldung::regelName},
            {idName, &ErgebnisMeldung::regelId},
            {"Text", &ErgebnisMeldung::text}}}};
}

constexpr Layout kFehler = makeLayout("FehlerRegelpruefung", "FachlicheFehlerId", "-");
constexpr Layout kHinweis = makeLayout("Hinweis", "FachlicheHinweisId", "");

/// Has its columns in the order in which `readMeldung` takes them.
XmlQuery makeQuery(const Layout& layout, std::size_t maximum) {
  const std::int64_t maxMatches =
      std::cmp_less_equal(maximum, std::numeric_limits<std::int64_t>::max())
          ? static_cast<std::int64_t>(maximum)
          : XmlQuery::kUnlimited;
  XmlQuery query("/VarnBearbeiteVorgang[1]/" + std::string(layout.name), maxMatches);
  const auto addColumn = [&](std::string_view path) {
    query.addQuery({std::string(path), XmlQuery::kUnlimited});
  };
  addColumn(kTicket);
  for (const TextElement& element : layout.head) addColumn(element.name);
  addColumn("SemantischerIndex/@name");
  addColumn("SemantischerIndex");
  for (const TextElement& element : layout.tail) addColumn(element.name);
  return query;
}

ErgebnisMeldung readMeldung(const XmlResultSet& row, const Layout& layout) {
  ErgebnisMeldung meldung;
  int column = 0;
  meldung.nutzdatenticket = row.getValue(column++);
  for (const TextElement& element : layout.head) meldung.*element.member = row.getValue(column++);
  const std::vector<std::string> names = row.getValues(column++);
  const std::vector<std::string> values = row.getValues(column++);
  for (const TextElement& element : layout.tail) meldung.*element.member = row.getValue(column++);

  // With a name missing, nobody can tell which value the others belong to.
  if (names.size() != values.size()) return meldung;
  for (std::size_t i = 0; i < names.size(); ++i) {
    meldung.semantischerIndex.emplace_back(names[i], values[i]);
  }
  return meldung;
}

[[noreturn]] void throwUnreadable(const std::string& detail) {
  logError("Fehler beim Einlesen des Ergebnis-XML-Dokuments" + detail);
  throw XmlError("Fehler beim Einlesen des XML-Dokuments");
}

std::size_t getMaximum(const HostSettings* settings, std::string_view key) {
  const std::optional<int> maximum = settings != nullptr ? settings->getInt(key) : std::nullopt;
  return maximum && *maximum >= 0 ? static_cast<std::size_t>(*maximum) : kDefaultMaximum;
}

void writeTexts(XmlStreamWriter& xml, std::span<const TextElement> elements,
                const ErgebnisMeldung& meldung) {
  for (const TextElement& element : elements) {
    xml.writeTextElementIfNotEmpty(element.name, meldung.*element.member);
  }
}

/// One element for each pair, with the first text in an attribute and the second as content.
void writePairs(XmlStreamWriter& xml, std::string_view name, std::string_view attribute,
                const auto& pairs) {
  for (const auto& [key, value] : pairs) {
    xml.writeStartElement(name);
    xml.writeAttribute(attribute, key);
    xml.writeCharacters(value);
    xml.writeEndElement();
  }
}

void writeMeldung(XmlStreamWriter& xml, const Layout& layout, const ErgebnisMeldung& meldung) {
  xml.writeStartElement(layout.name);
  const std::string& ticket = meldung.nutzdatenticket;
  xml.writeTextElementIfNotEmpty(kTicket, ticket.empty() ? layout.noTicket : ticket);
  writeTexts(xml, layout.head, meldung);
  writePairs(xml, "SemantischerIndex", "name", meldung.semantischerIndex);
  writeTexts(xml, layout.tail, meldung);
  xml.writeEndElement();
}

bool hasErfolgsdaten(const VorgangsErgebnis& ergebnis) {
  return !ergebnis.getTelenummer().empty() || !ergebnis.getTelenummernJeTicket().empty() ||
         !ergebnis.getOrdnungsbegriff().empty() || !ergebnis.getOrdnungsbegriffeJeTicket().empty();
}

void writeErfolg(XmlStreamWriter& xml, const RequestOptions& options,
                 const VorgangsErgebnis& ergebnis) {
  const bool wanted = options.wantsErfolgsdatenA() || options.wantsErfolgsdatenB();
  if (!wanted || !hasErfolgsdaten(ergebnis)) {
    xml.writeEmptyElement("Erfolg");
    return;
  }
  xml.writeStartElement("Erfolg");
  xml.writeTextElementIfNotEmpty("Telenummer", ergebnis.getTelenummer());
  writePairs(xml, "Telenummer", "nutzdatenticket", ergebnis.getTelenummernJeTicket());
  xml.writeTextElementIfNotEmpty("Ordnungsbegriff", ergebnis.getOrdnungsbegriff());
  writePairs(xml, "Ordnungsbegriff", "nutzdatenticket", ergebnis.getOrdnungsbegriffeJeTicket());
  xml.writeEndElement();
}

}  // namespace

VorgangsErgebnis readResultXml(std::string_view xml, VorgangsErgebnis::Limits limits) {
  VorgangsErgebnis ergebnis(limits);
  if (xml.empty()) return ergebnis;

  XmlQuery root;
  const int fehler = root.addQuery(makeQuery(kFehler, limits.fehler));
  const int hinweise = root.addQuery(makeQuery(kHinweis, limits.hinweise));
  const XmlResultSet document =
      XmlResultSet::parse(xml, root, /*stopPath=*/{}, /*context=*/nullptr, kEncoding);
  // The parser's place and reason, as for the declaration.
  if (document.hasError()) throwUnreadable(": " + document.getErrorMessage());

  const auto readAll = [&](int column, const Layout& layout, auto add) {
    const std::vector<XmlResultSet> rows = document.getRows(column);
    for (const XmlResultSet& row : rows) (ergebnis.*add)(readMeldung(row, layout));
    // Those the record would not keep anyway are not even read, only counted.
    for (std::uint64_t i = rows.size(); i < document.getMatchCount(column); ++i) {
      (ergebnis.*add)({});
    }
  };
  try {
    readAll(fehler, kFehler, &VorgangsErgebnis::addFehler);
    readAll(hinweise, kHinweis, &VorgangsErgebnis::addHinweis);
  } catch (const XmlResultSet::ParseException& error) {
    throwUnreadable(error.what() + error.getPath());
  }
  return ergebnis;
}

VorgangsErgebnis::Limits listedLimits(const HostContext& context, const RequestOptions& options) {
  const HostSettings* settings = getSettings(context);
  return {.fehler = options.wantsFehler() ? getMaximum(settings, setting::kMaxErrors) : 0,
          .hinweise = options.wantsHinweise() ? getMaximum(settings, setting::kMaxHints) : 0};
}

std::string writeResultXml(const HostContext& context, const RequestOptions& options,
                           const VorgangsErgebnis& ergebnis) {
  const VorgangsErgebnis::Limits listed = listedLimits(context, options);
  const std::size_t fehler = std::min(ergebnis.getAnzahlFehler(), listed.fehler);
  const std::size_t hinweise = std::min(ergebnis.getAnzahlHinweise(), listed.hinweise);

  std::string document;
  XmlStreamWriter xml(document, kEncoding, /*layout=*/true);
  xml.setDefaultNamespace(kNamespace);
  xml.writeStartDocument();
  xml.writeStartElement("VarnBearbeiteVorgang");
  for (std::size_t i = 0; i < fehler; ++i) writeMeldung(xml, kFehler, ergebnis.getFehler(i));
  for (std::size_t i = 0; i < hinweise; ++i) writeMeldung(xml, kHinweis, ergebnis.getHinweis(i));
  if (fehler + hinweise == 0) writeErfolg(xml, options, ergebnis);
  xml.writeEndDocument();
  return document;
}

}  // namespace varn::qel2
