#include "comp/varnqel2/model/erkl_handler.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/model/abridge.h"
#include "comp/varnqel2/model/meta_property.h"
#include "comp/varnqel2/model/reader_exception.h"
#include "ruleruntime/values/meta_keys.h"
#include "util/convert.h"
#include "util/utf16.h"
#include "util/xml/safe_parser.h"
#include "util/xml/transcode.h"

namespace varn::qel2 {
namespace {

namespace keys = velmorrules_45_0::keys;

constexpr std::size_t kFelderPerProgressReport = 128;

constexpr TextSetter kHeaderAttribute[] = {{u"version", &QELErklDaten::setVersion}};
constexpr TextSetter kEmpfaengerAttribute[] = {{u"id", &QELErklDaten::setEmpfaengerId}};
constexpr TextSetter kHeaderTexte[] = {
    {u"NutzdatenTicket", &QELErklDaten::setNutzdatenTicket},
    {u"Empfaenger", &QELErklDaten::setEmpfaenger},
    {u"DatenLieferant", &QELErklDaten::setDatenLieferant},
};
constexpr TextSetter kHerstellerTexte[] = {
    {u"ProduktName", &QELErklDaten::setProduktName},
    {u"ProduktVersion", &QELErklDaten::setProduktVersion},
};
constexpr TextSetter kErklaerungAttribute[] = {
    {u"version", &QELErklDaten::setVersionsnummerDatensatz},
};
constexpr TextSetter kVorsatzAttribute[] = {
    {u"unterfallart", &QELErklDaten::setUnterfallart},
    {u"ordNrArt", &QELErklDaten::setOrdNrArt},
    {u"vorgang", &QELErklDaten::setVorgang},
};
constexpr TextSetter kVorsatzTexte[] = {
    {u"StNr", &QELErklDaten::setStNr},
    {u"ID", &QELErklDaten::setID},
    {u"IDEhefrau", &QELErklDaten::setIDEhefrau},
    {u"Zeitraum", &QELErklDaten::setZeitraum},
    {u"Erstelldatum", &QELErklDaten::setErstelldatum},
    {u"Erstellzeit", &QELErklDaten::setErstellzeit},
    {u"AbsName", &QELErklDaten::setAbsName},
    {u"AbsStr", &QELErklDaten::setAbsStr},
    {u"AbsPlz", &QELErklDaten::setAbsPlz},
    {u"AbsOrt", &QELErklDaten::setAbsOrt},
    {u"Copyright", &QELErklDaten::setCopyright},
};
constexpr TextSetter kRueckuebermittlungAttribute[] = {{u"bescheid", &QELErklDaten::setBescheid}};
constexpr TextSetter kRueckuebermittlungTexte[] = {
    {u"ArtRueckuebermittlung", &QELErklDaten::setArtRueckuebermittlung},
    {u"SchluesselRueckuebermittlung", &QELErklDaten::setSchluesselRueckuebermittlung},
    {u"AdresseRueckuebermittlung", &QELErklDaten::setAdresseRueckuebermittlung},
};

const TextSetter* findSetter(std::span<const TextSetter> setters, XmlText name) {
  const auto found = std::ranges::find(setters, name, &TextSetter::name);
  return found != setters.end() ? &*found : nullptr;
}

bool isSchemaInstance(const xercesc::Attributes& attributes, XMLSize_t position) {
  return xercesc::XMLString::equals(attributes.getURI(position),
                                    u"http://www.w3.org/2001/XMLSchema-instance");
}

std::string positionText(XMLFileLoc line, XMLFileLoc column) {
  return "Zeile " + std::to_string(line) + " (Spalte " + std::to_string(column) + ")";
}

/// The USB that a text stands for; none when it is unreadable.
std::optional<int> readUsb(const std::string& text) {
  if (text.empty()) return kNoUsb;
  // The number that stands for a given -2 cannot itself be given.
  const int usb = util::toInt(text, kUsbMinusTwo);
  if (usb == kUsbMinusTwo) return std::nullopt;
  return usb == kNoUsb ? kUsbMinusTwo : usb;
}

}  // namespace

std::string_view ErklHandler::getNutzdatenblockBereich() const {
  return env_.input.substr(blockStart_, std::max(blockStart_, blockEnd_) - blockStart_);
}

void ErklHandler::startElement(const XMLCh* /*uri*/, const XMLCh* localName,
                               const XMLCh* /*qualifiedName*/, const Attributes& attributes) {
  const std::size_t behindPreviousTag =
      std::exchange(behindStartTag_, util::xml::sourceOffset(env_.parser, env_.input));
  element_ = localName;
  endTextPiece();
  texts_.emplace_back();
  startHeaderText();

  const Position position = checkElement(nutzdatenblock_);
  if (position == Position::kEntered) {
    if (nutzdatenblock_.count > 1) {
      fehler(
          "Mehr als ein Nutzdatenblock gefunden. Sammeldaten sind bei dieser Datenart nicht "
          "erlaubt.",
          ResultCode::kSeveralNutzdatenblocks);
    }
    checkKeineAttribute(attributes);
    blockStart_ = behindPreviousTag;
  } else if (position == Position::kInside && !startNutzdatenHeaderElement(attributes) &&
             !startNutzdatenElement(attributes)) {
    warnUnknownElement(" in Nutzdatenblock");
  }
}

bool ErklHandler::startNutzdatenHeaderElement(const Attributes& attributes) {
  const Position position = checkElement(header_);
  if (position == Position::kEntered) {
    readAttribute(attributes, kHeaderAttribute, "Nutzdatenheader");
  }
  if (position == Position::kInside) startNutzdatenHeaderChild(attributes);
  return position != Position::kOutside;
}

void ErklHandler::startNutzdatenHeaderChild(const Attributes& attributes) {
  if (isElement(u"SigUser")) return;
  if (isElement(u"Empfaenger")) {
    readAttribute(attributes, kEmpfaengerAttribute, "Empfaenger");
    return;
  }
  const Position position = checkElement(hersteller_);
  if (position == Position::kEntered || isElement(u"NutzdatenTicket")) {
    checkKeineAttribute(attributes);
  } else if (position == Position::kInside) {
    startTextElement(findSetter(kHerstellerTexte, element_) != nullptr, attributes,
                     " in Hersteller");
  } else if (isElement(u"RC")) {
    warnung("Element RC soll nicht gesetzt werden - wird ignoriert");
  } else if (isElement(u"Zusatz")) {
    warnung("Element Zusatz wird ignoriert");
  } else {
    startTextElement(isElement(u"DatenLieferant"), attributes, " Nutzdatenheader");
  }
}

bool ErklHandler::startNutzdatenElement(const Attributes& attributes) {
  const Position position = checkElement(nutzdaten_);
  if (position == Position::kEntered) checkKeineAttribute(attributes);
  if (position == Position::kInside && !startJahressteuererklaerungElement(attributes)) {
    warnung("Unbekanntes Element : " + transcode(element_) + " wird ignoriert");
    warnUnknownElement(" in Nutzdaten");
  }
  return position != Position::kOutside;
}

bool ErklHandler::startJahressteuererklaerungElement(const Attributes& attributes) {
  const Position position = checkElement(erklaerung_);
  if (position == Position::kEntered) {
    readAttribute(attributes, kErklaerungAttribute, "Jahressteuererklaerung");
  } else if (position == Position::kInside && !startVorsatzElement(attributes) &&
             !startDatenElement(attributes)) {
    warnUnknownElement(" in Jahressteuer");
  }
  return position != Position::kOutside;
}

bool ErklHandler::startVorsatzElement(const Attributes& attributes) {
  const Position position = checkElement(vorsatz_);
  if (position == Position::kEntered) readAttribute(attributes, kVorsatzAttribute, "Vorsatz");
  if (position == Position::kInside) startVorsatzChild(attributes);
  return position != Position::kOutside;
}

void ErklHandler::startVorsatzChild(const Attributes& attributes) {
  const Position position = checkElement(rueckuebermittlung_);
  if (position == Position::kEntered) {
    readAttribute(attributes, kRueckuebermittlungAttribute, "Rueckuebermittlung",
                  /*skipSchemaInstance=*/false);
  } else if (position == Position::kInside) {
    startTextElement(
        findVorsatzText() != nullptr || findSetter(kRueckuebermittlungTexte, element_) != nullptr,
        attributes, " in Rückübermittlung");
  } else {
    startTextElement(findVorsatzText() != nullptr, attributes, " in Vorsatz");
  }
}

const TextSetter* ErklHandler::findVorsatzText() const {
  return findSetter(kVorsatzTexte, element_);
}

bool ErklHandler::isInVorsatz() const {
  return nutzdaten_.open && erklaerung_.open && vorsatz_.open;
}

const TextSetter* ErklHandler::findHeaderText() const {
  if (header_.open) {
    return findSetter(
        hersteller_.open ? std::span<const TextSetter>(kHerstellerTexte) : kHeaderTexte, element_);
  }
  if (!isInVorsatz()) return nullptr;
  return rueckuebermittlung_.open ? findSetter(kRueckuebermittlungTexte, element_)
                                  : findVorsatzText();
}

void ErklHandler::startHeaderText() {
  const TextSetter* text = findHeaderText();
  if (text == nullptr) return;
  // Either would take the place of a value that is given already, or that is yet to come.
  if (valueDepth_ != 0) fehlerVerschachtelt();
  if (std::ranges::find(givenTexte_, text) != givenTexte_.end()) {
    fehler("Element " + transcode(element_) + " doppelt vorhanden");
  }
  givenTexte_.push_back(text);
  valueDepth_ = texts_.size();
}

void ErklHandler::startTextElement(bool known, const Attributes& attributes,
                                   std::string_view where) const {
  if (known) {
    checkKeineAttribute(attributes);
  } else {
    warnUnknownElement(where);
  }
}

ErklHandler::Position ErklHandler::checkElement(Section& section) {
  if (!isElement(section.name)) return section.open ? Position::kInside : Position::kOutside;
  if (section.open || valueDepth_ != 0) fehlerVerschachtelt();
  section.open = true;
  if (++section.count > section.maximum) {
    fehler("Zu Viele " + transcode(element_) + " Elemente gefunden", section.tooMany);
  }
  return Position::kEntered;
}

void ErklHandler::endElement(const XMLCh* /*uri*/, const XMLCh* localName,
                             const XMLCh* /*qualifiedName*/) {
  const std::size_t behindPreviousTag =
      std::exchange(behindEndTag_, util::xml::sourceOffset(env_.parser, env_.input));
  element_ = localName;
  endTextPiece();
  if (isElement(u"DatenTeil")) blockEnd_ = behindPreviousTag;
  if (!endDatenElement() && !endSection()) endTextElement();
  if (texts_.size() == valueDepth_) valueDepth_ = 0;
  texts_.pop_back();
}

void ErklHandler::characters(const XMLCh* text, XMLSize_t length) {
  XmlText piece(text, length);
  std::string& target = texts_.back();
  if (halfPair_ != 0 && !piece.empty()) {
    const std::array pair{std::exchange(halfPair_, 0), piece.front()};
    appendTranscoded({pair.data(), pair.size()}, target);
    piece.remove_prefix(1);
  }
  // The parser cuts a long text into pieces wherever its buffer ends.
  if (!piece.empty() && util::isLeadSurrogate(piece.back())) {
    halfPair_ = piece.back();
    piece.remove_suffix(1);
  }
  appendTranscoded(piece, target);
}

void ErklHandler::endTextPiece() {
  if (halfPair_ == 0) return;
  // The parser refuses such a text itself; this only keeps a half pair from joining another text.
  const char16_t half = std::exchange(halfPair_, 0);
  appendTranscoded({&half, 1}, texts_.back());
}

bool ErklHandler::endSection() {
  return std::ranges::any_of(std::array{&nutzdatenblock_, &header_, &hersteller_, &nutzdaten_,
                                        &erklaerung_, &vorsatz_, &rueckuebermittlung_},
                             [this](Section* section) { return closeElement(*section); });
}

bool ErklHandler::closeElement(Section& section) const {
  if (!isElement(section.name)) return false;
  section.open = false;
  return true;
}

void ErklHandler::endTextElement() {
  if (const TextSetter* text = findHeaderText()) {
    (env_.erklaerung.*text->set)(takeText());
  } else if (!header_.open && isInVorsatz() && !rueckuebermittlung_.open) {
    endVorsatzElement();
  }
}

void ErklHandler::checkKeineAttribute(const Attributes& attributes) const {
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    if (isSchemaInstance(attributes, i)) continue;
    warnung("Unbekanntes Attribut " + transcode(attributes.getLocalName(i)) + " in " +
            transcode(element_) + " wird ignoriert");
  }
}

void ErklHandler::readAttribute(const Attributes& attributes, std::span<const TextSetter> known,
                                std::string_view element, bool skipSchemaInstance) {
  for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
    const XmlText name = attributes.getLocalName(i);
    if (const TextSetter* setter = findSetter(known, name)) {
      (env_.erklaerung.*setter->set)(transcode(attributes.getValue(i)));
    } else if (!skipSchemaInstance || !isSchemaInstance(attributes, i)) {
      warnung("Unbekanntes Attribut " + transcode(name) + " in Element " + std::string(element));
    }
  }
}

void ErklHandler::readFeldTexte(const Attributes& attributes,
                                std::initializer_list<FeldAttribut> known,
                                const UnknownAttribut& unknown) {
  std::bitset<std::numeric_limits<unsigned>::digits> given;
  for (XMLSize_t i = 0, count = attributes.getLength(); i < count; ++i) {
    const XmlText name = attributes.getLocalName(i);
    const FeldAttribut* attribut = std::ranges::find(known, name, &FeldAttribut::name);
    if (attribut != known.end()) {
      given.set(attribut - known.begin());
      if (attribut->text != nullptr) transcode(attributes.getValue(i), *attribut->text);
    } else if (!isSchemaInstance(attributes, i)) {
      const std::string text =
          std::string(unknown.before).append(transcode(name)).append(unknown.after);
      logWarning(unknown.withPosition ? withPosition(text) : text);
    }
  }
  for (const FeldAttribut& attribut : known) {
    if (!attribut.required || given.test(&attribut - known.begin())) continue;
    const std::string feld = attribut.text == &texte_.nr ? "Feld" : "Feld " + texte_.nr;
    fehler(feld + " hat kein Attribut " + transcode(attribut.name) + '.');
  }
}

void ErklHandler::storeFeld() {
  if (feld_.count % kFelderPerProgressReport == 1) {
    env_.progress.report(ProgressStage::kReading, behindStartTag_, env_.input.size());
  }
  // All fields of a group share these. Once abridged, they read as no number.
  for (std::string* text : {&texte_.lfdNr, &texte_.usb}) {
    if (text->size() > kMaxRepeatedTextSize) *text = abridged(*text);
  }
  const int lfdNr = readIndex(texte_.lfdNr, "lfdNr");
  const int index = readIndex(texte_.index, "Index");
  const std::optional<int> usb = readUsb(texte_.usb);
  const QELIdentifier id = findFeld().sibling({lfdNr, index}, usb.value_or(kNoUsb));

  if (!usb) {
    env_.erklaerung.addUngueltigeUsb(id, texte_.usb);
  } else if (!env_.erklaerung.insertWert(id, std::move(texte_.wert))) {
    fehler("Feld " + texte_.nr + (texte_.usb.empty() ? "" : "Usb " + texte_.usb) + " lfdNr " +
           texte_.lfdNr + " Index " + texte_.index + " doppelt vorhanden");
  }
  if (!texte_.alias.empty()) env_.erklaerung.addPrivateKennnummer(id, std::move(texte_.alias));

  texte_.index.clear();
  texte_.wert.clear();
  texte_.alias.clear();
}

int ErklHandler::readIndex(const std::string& text, std::string_view label) const {
  try {
    return util::toInt(text);
  } catch (const std::bad_cast&) {
    fehler(std::string(label) + " in Feld " + texte_.nr + " nicht numerisch");
  }
}

const QELIdentifier& ErklHandler::findFeld() {
  const std::string& nr = texte_.nr;
  auto found = feldPfade_.find(nr);
  if (found == feldPfade_.end()) {
    const auto* feld = findMetaObject(env_.meta, keys::kMetaFeld, nr);
    const std::string* pfad =
        feld != nullptr ? getOptionalProperty(*feld, keys::kPfadName) : nullptr;
    FeldPfad answer{QELIdentifier::first(pfad != nullptr ? *pfad : nr)};
    if (pfad == nullptr) {
      answer.warningSubject = feld != nullptr ? "Feldwert-Typ vom Feld " : "Feld ";
    }
    found = feldPfade_.emplace(nr, std::move(answer)).first;
  }
  const auto& [identifier, warningSubject] = found->second;
  if (!warningSubject.empty()) warnung(std::string(warningSubject) + nr + " unbekannt");
  return identifier;
}

std::string ErklHandler::transcode(XmlText text) const {
  std::string target;
  transcode(text, target);
  return target;
}

void ErklHandler::transcode(XmlText text, std::string& target) const {
  target.clear();
  appendTranscoded(text, target);
}

void ErklHandler::appendTranscoded(XmlText text, std::string& target) const {
  try {
    util::xml::appendUtf8(target, text);
  } catch (const std::runtime_error& error) {
    fehler(error.what());
  }
}

std::string ErklHandler::withPosition(const std::string& text) const {
  return positionText(locator_->getLineNumber(), locator_->getColumnNumber()) + ": " + text;
}

void ErklHandler::warnUnknownElement(std::string_view where) const {
  warnung("Unbekanntes Element " + transcode(element_).append(where) + " wird ignoriert");
}

void ErklHandler::warnung(const std::string& text) const {
  logWarning(withPosition(text));
}

void ErklHandler::fehler(const std::string& text, ResultCode code) const {
  throw ReaderException(code, withPosition(text));
}

void ErklHandler::fehlerVerschachtelt() const {
  fehler("Element " + transcode(element_) + " darf nicht verschachtelt werden");
}

void ErklHandler::fatalError(const xercesc::SAXParseException& error) {
  // The message may quote the very half of a surrogate pair that it complains of.
  const std::string message = util::xml::showQuotedZeroByte(
      util::xml::transcodeToUtf8(error.getMessage(), util::xml::createUtf8Transcoder(),
                                 util::xml::TranscodeErrorPolicy::kAscii));
  const util::xml::TextPosition position = util::xml::faultPosition(env_.parser, error, env_.input);
  throw ReaderException(ResultCode::kXmlMalformed,
                        positionText(position.line, position.column) + " : " + message);
}

}  // namespace varn::qel2
