#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "comp/varnqel2/logging/progress.h"
#include "comp/varnqel2/model/qel_erkl_daten.h"
#include "ruleruntime/values/meta_entity.h"
#include "ruleruntime/values/string_map.h"
#include "varnapi/result_code.h"

namespace varn::qel2 {

/// A name or text as the parser gives it. Only what is stored or logged is ever transcoded.
using XmlText = std::u16string_view;

/// An attribute or element whose text goes straight into the declaration.
/// A plain value; the handlers keep constant tables of them.
struct TextSetter {
  XmlText name;
  void (QELErklDaten::*set)(std::string);
};

/// Fills a declaration from the events of one parse. It knows all that the two field notations
/// share; a subclass adds the field elements. Elements and attributes are matched by local name.
/// What is not known gets a warning in the log; what cannot be read throws `ReaderException`.
/// Belongs to one parse; not thread-safe.
class ErklHandler : public xercesc::DefaultHandler {
 public:
  /// What a handler borrows for the parse.
  struct Environment {
    QELErklDaten& erklaerung;
    const velmorrules_45_0::IMetaDatenartVZApp& meta;
    std::string_view input;
    const xercesc::SAX2XMLReader& parser;
    Progress& progress;
  };

  explicit ErklHandler(const Environment& environment) : env_(environment) {}

  /// The part of the input from behind the start tag that precedes the `Nutzdatenblock` to behind
  /// the last end tag inside `DatenTeil`; empty when no `DatenTeil` ends after the block begins.
  std::string_view getNutzdatenblockBereich() const;

  void setDocumentLocator(const xercesc::Locator* locator) override { locator_ = locator; }
  void startElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* uri, const XMLCh* localName, const XMLCh* qualifiedName) override;
  void characters(const XMLCh* text, XMLSize_t length) override;
  void error(const xercesc::SAXParseException& error) override { fatalError(error); }
  void fatalError(const xercesc::SAXParseException& error) override;

 protected:
  using Attributes = xercesc::Attributes;

  static constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

  /// An element that holds others and may not hold itself.
  struct Section {
    XmlText name;
    std::size_t maximum = 1;
    ResultCode tooMany = ResultCode::kXmlMalformed;
    std::size_t count = 0;
    bool open = false;
  };

  /// Where a starting element stands with respect to a section.
  enum class Position { kEntered, kInside, kOutside };

  /// The texts that make up the current field value, as its elements have given them.
  struct FeldTexte {
    std::string nr;
    std::string lfdNr;
    std::string index;
    std::string usb;
    std::string wert;
    std::string alias;
  };

  /// An attribute of a field element. Without `text` it is accepted and not read.
  struct FeldAttribut {
    XmlText name;
    std::string* text = nullptr;
    bool required = false;
  };

  /// The warning about an unknown attribute: the words around its name.
  struct UnknownAttribut {
    std::string_view before;
    std::string_view after;
    bool withPosition = true;
  };

  /// Takes an element that starts in the `Jahressteuererklaerung` outside the `Vorsatz`, or
  /// declines.
  virtual bool startDatenElement(const Attributes& attributes) = 0;
  /// Takes the end of a field element, wherever it stands, or declines.
  virtual bool endDatenElement() = 0;

  /// Where the current element is one of the texts of the `Vorsatz`, what stores it.
  virtual const TextSetter* findVorsatzText() const;
  /// Takes the end of an element in the `Vorsatz` that is none of its texts.
  virtual void endVorsatzElement() {}

  bool isElement(XmlText name) const { return element_ == name; }

  /// Opens the section if the starting element is its own.
  Position checkElement(Section& section);
  /// Closes the section if the ending element is its own, and answers whether it is.
  bool closeElement(Section& section) const;

  /// Fails for the first of the `known` attributes that is required and missing.
  void readFeldTexte(const Attributes& attributes, std::initializer_list<FeldAttribut> known,
                     const UnknownAttribut& unknown);

  /// Stores the value that `texte_` describes, and forgets the texts that belong to it alone.
  void storeFeld();

  /// Takes the character data of the element that ends, without that of its children.
  std::string takeText() { return std::move(texts_.back()); }

  /// Warns of the current element. `where` goes behind its name: " in Feld".
  void warnUnknownElement(std::string_view where) const;
  void warnung(const std::string& text) const;

  Environment env_;
  Section feld_{u"Feld", kUnlimited};
  FeldTexte texte_;

 private:
  /// What the meta data says to a field number.
  struct FeldPfad {
    QELIdentifier identifier;
    /// Empty for a known field.
    std::string_view warningSubject;
  };

  bool startNutzdatenHeaderElement(const Attributes& attributes);
  void startNutzdatenHeaderChild(const Attributes& attributes);
  bool startNutzdatenElement(const Attributes& attributes);
  bool startJahressteuererklaerungElement(const Attributes& attributes);
  bool startVorsatzElement(const Attributes& attributes);
  void startVorsatzChild(const Attributes& attributes);
  void startTextElement(bool known, const Attributes& attributes, std::string_view where) const;
  /// Fails for a text of the header or the `Vorsatz` that is given once more, or inside another.
  void startHeaderText();

  bool isInVorsatz() const;
  /// What stores the current element where it stands as a text of the header or the `Vorsatz`.
  const TextSetter* findHeaderText() const;

  /// Fails for a text that ends inside a surrogate pair.
  void endTextPiece();
  bool endSection();
  void endTextElement();

  void checkKeineAttribute(const Attributes& attributes) const;
  void readAttribute(const Attributes& attributes, std::span<const TextSetter> known,
                     std::string_view element, bool skipSchemaInstance = true);

  int readIndex(const std::string& text, std::string_view label) const;
  const QELIdentifier& findFeld();

  std::string transcode(XmlText text) const;
  void transcode(XmlText text, std::string& target) const;
  void appendTranscoded(XmlText text, std::string& target) const;
  std::string withPosition(const std::string& text) const;
  [[noreturn]] void fehler(const std::string& text,
                           ResultCode code = ResultCode::kXmlMalformed) const;
  /// Fails for the current element, which stands inside itself or inside a text.
  [[noreturn]] void fehlerVerschachtelt() const;

  const xercesc::Locator* locator_ = nullptr;
  /// The name of the element that starts or ends; valid during that event.
  XmlText element_;
  /// The character data of each open element, that of its children left out: a child cuts the
  /// text around it no more than a comment does.
  std::vector<std::string> texts_;
  /// The first half of a surrogate pair whose second half the parser has yet to give.
  char16_t halfPair_ = 0;
  /// The texts of the header and the `Vorsatz` given so far, each at most once.
  std::vector<const TextSetter*> givenTexte_;
  /// The size of `texts_` while a text of the header or the `Vorsatz` is open; 0 when none is.
  std::size_t valueDepth_ = 0;

  Section nutzdatenblock_{u"Nutzdatenblock", kUnlimited};
  Section header_{u"NutzdatenHeader"};
  Section hersteller_{u"Hersteller"};
  Section nutzdaten_{u"Nutzdaten", 1, ResultCode::kSeveralNutzdaten};
  Section erklaerung_{u"Jahressteuererklaerung"};
  Section vorsatz_{u"Vorsatz"};
  Section rueckuebermittlung_{u"Rueckuebermittlung"};

  // Offsets into the input.
  std::size_t behindStartTag_ = 0;
  std::size_t behindEndTag_ = 0;
  std::size_t blockStart_ = 0;
  std::size_t blockEnd_ = 0;

  /// By field number, so that the meta data is asked once for each.
  velmorrules_45_0::StringMap<FeldPfad> feldPfade_;
};

}  // namespace varn::qel2
