/*
 * Reads an XML text into a tree of elements and looks things up in it. The parser reports starts,
 * characters and ends to a handler that keeps the open elements on a stack and moves a closed one
 * into its parent, until the root is left under the entry for the document. Faults in the text,
 * and children or attributes found missing later, come out as `TemplateError`. Lookups hand out
 * references, pointers and views into the tree, which must stay alive and unchanged while they are
 * used.
 */
#include "print/element.h"

#include <algorithm>
#include <new>
#include <utility>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>

#include "base/text.h"
#include "util/text.h"
#include "util/xml/safe_parser.h"
#include "util/xml/transcode.h"

namespace varn::host {
namespace {

std::string utf8(std::u16string_view text) {
  std::string result;
  util::xml::appendUtf8(result, text);
  return result;
}

std::string collapseWhiteSpace(std::string_view text) {
  std::vector<std::string> words = util::split(text, util::kWhitespace);
  std::erase(words, "");
  return base::joinWithString(words, " ");
}

// Serves as the error handler too: the inherited `fatalError` throws the `SAXParseException` that
// ends the parse, while the inherited `error` and `warning` do nothing.
class TreeBuilder final : public xercesc::DefaultHandler {
 public:
  // To be called once, and only after a parse without an exception: a well-formed document has
  // exactly one root, which is moved out here.
  Element takeRoot() { return std::move(open_.front().element.children.at(0)); }

  void startElement(const XMLCh* /*uri*/, const XMLCh* localName, const XMLCh* /*qName*/,
                    const xercesc::Attributes& attributes) override {
    Element& element = open_.emplace_back().element;
    element.name = utf8(localName);
    for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
      // The key keeps a namespace prefix, which the element's local name lacks.
      element.attributes[utf8(attributes.getQName(i))] = utf8(attributes.getValue(i));
    }
  }

  // The parser may deliver one text in several calls, so white space is collapsed only when the
  // element ends. The pieces around a child run together: "a", a child and "c" give "ac".
  void characters(const XMLCh* text, XMLSize_t length) override {
    open_.back().text.append(text, length);
  }

  void endElement(const XMLCh* /*uri*/, const XMLCh* /*localName*/,
                  const XMLCh* /*qName*/) override {
    Element element = std::move(open_.back().element);
    element.text = collapseWhiteSpace(utf8(open_.back().text));
    open_.pop_back();
    // After the pop the last entry is the parent, or the document's entry for the root, so there
    // is one in either case.
    open_.back().element.children.push_back(std::move(element));
  }

 private:
  struct OpenElement {
    Element element;
    std::u16string text;
  };

  /// The first stands for the document.
  std::vector<OpenElement> open_{1};
};

}  // namespace

Element Element::parse(std::string_view xml) {
  if (xml.empty()) throw TemplateError("Der Text ist leer");
  TreeBuilder builder;
  // The parser library throws its own exception where its memory runs out, which is no
  // `std::exception`, from the parser and from the source alike.
  try {
    const auto parser = util::xml::createSafeParser();
    parser->setContentHandler(&builder);
    parser->setErrorHandler(&builder);
    // The handler below asks the parser for the position of the fault, so the parser must live
    // outside this block.
    try {
      parser->parse(xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(xml.data()),
                                               xml.size(), "varnprint"));
    } catch (const xercesc::SAXParseException& error) {
      const util::xml::TextPosition position = util::xml::faultPosition(*parser, error, xml);
      throw TemplateError("Zeile " + std::to_string(position.line) + " (Spalte " +
                          std::to_string(position.column) +
                          "): " + util::xml::showQuotedZeroByte(utf8(error.getMessage())));
    } catch (const xercesc::XMLException& error) {
      throw TemplateError(utf8(error.getMessage()));
    }
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  }
  return builder.takeRoot();
}

// An attribute that is present but empty gives its empty value, not the fallback.
std::string_view Element::get(std::string_view attribute, std::string_view fallback) const {
  const auto found = attributes.find(attribute);
  return found != attributes.end() ? found->second : fallback;
}

const std::string& Element::require(std::string_view attribute) const {
  const auto found = attributes.find(attribute);
  if (found == attributes.end()) {
    throw TemplateError("Dem Element " + name + " fehlt das Attribut " + std::string(attribute));
  }
  return found->second;
}

std::vector<const Element*> Element::all(std::string_view childName) const {
  std::vector<const Element*> found;
  for (const Element& element : children) {
    if (element.name == childName) found.push_back(&element);
  }
  return found;
}

const Element& Element::child(std::string_view childName) const {
  const auto found = std::ranges::find(children, childName, &Element::name);
  if (found == children.end()) {
    throw TemplateError("Dem Element " + name + " fehlt das Element " + std::string(childName));
  }
  return *found;
}

print2::SimplyTypedMap Element::variables() const {
  print2::SimplyTypedMap result;
  for (const Element* variable : all("variable")) {
    result.setVariable(variable->require("varname"), variable->require("varstringwert"));
  }
  return result;
}

void Element::reject() const {
  throw TemplateError("Das Element " + name + " ist an dieser Stelle unbekannt");
}

}  // namespace varn::host
