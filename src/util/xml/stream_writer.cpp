#include "util/xml/stream_writer.h"

#include <utility>

#include "base/text.h"
#include "util/xml/xml_characters.h"

namespace varn::util::xml {
namespace {

/// A parser would turn a raw CR into LF.
constexpr std::string_view referenceInText(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\r':
      return "&#13;";
    default:
      return {};
  }
}

/// A parser would turn raw tabs and line breaks into blanks.
constexpr std::string_view referenceInAttribute(char c) {
  switch (c) {
    case '"':
      return "&quot;";
    case '\t':
      return "&#9;";
    case '\n':
      return "&#10;";
    default:
      return referenceInText(c);
  }
}

template <std::string_view (*referenceFor)(char)>
void appendEscaped(std::string& output, std::string_view text) {
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::string_view reference = referenceFor(text[i]); !reference.empty()) {
      output.append(text, copied, i - copied).append(reference);
      copied = i + 1;
    }
  }
  output.append(text, copied);
}

/// Before anything of the text is written.
void requireXmlCharacters(std::string_view text) {
  if (findNonXmlCharacter(text) != std::string_view::npos) {
    throw XmlStreamWriterException("Der Text enthaelt ein Zeichen, das XML nicht darstellen kann");
  }
}

std::string prefixed(std::string_view prefix, std::string_view localName) {
  return std::string(prefix).append(prefix.empty() ? "" : ":").append(localName);
}

}  // namespace

XmlStreamWriter::XmlStreamWriter(std::string& output, std::string_view encoding, bool layout)
    : output_(output), encoding_(encoding), layout_(layout) {}

template <typename... Pieces>
void XmlStreamWriter::write(const Pieces&... pieces) {
  written_ = true;
  ((output_ += pieces), ...);
}

void XmlStreamWriter::setPrefix(std::string_view prefix, std::string_view uri) {
  prefixByUri_[std::string(uri)] = prefix;
}

void XmlStreamWriter::writeStartDocument(std::string_view version) {
  writeProcessingInstruction(
      "xml", "version=\"" + std::string(version) + "\" encoding=\"" + encoding_ + '"');
}

void XmlStreamWriter::writeEndDocument() {
  closePendingTag();
  while (!openElements_.empty()) writeEndElement();
}

void XmlStreamWriter::writeStartElement(std::string_view name) {
  openTag(name, PendingTag::kStart);
  openElements_.emplace_back(name);
}

void XmlStreamWriter::writeStartElementNs(std::string_view uri, std::string_view localName) {
  writeStartElement(qualifiedName(uri, localName));
}

void XmlStreamWriter::writePrefixedStartElement(std::string_view prefix, std::string_view localName,
                                                std::string_view /*uri*/) {
  writeStartElement(prefixed(prefix, localName));
}

void XmlStreamWriter::writeEndElement() {
  closePendingTag();
  if (openElements_.empty()) {
    throw XmlStreamWriterException(
        "Fehler beim schreiben eines Elementendes: Es gibt kein offenes Element.");
  }
  const std::string name = std::move(openElements_.back());
  openElements_.pop_back();
  if (std::exchange(endTagOnNewLine_, true)) startLine();
  write("</", name, '>');
}

void XmlStreamWriter::writeEmptyElement(std::string_view name) {
  openTag(name, PendingTag::kEmpty);
}

void XmlStreamWriter::writeEmptyElementNs(std::string_view uri, std::string_view localName) {
  closePendingTag();
  writeEmptyElement(qualifiedName(uri, localName));
}

void XmlStreamWriter::writePrefixedEmptyElement(std::string_view prefix, std::string_view /*uri*/,
                                                std::string_view localName) {
  writeEmptyElement(prefixed(prefix, localName));
}

void XmlStreamWriter::writeTextElement(std::string_view name, std::string_view text) {
  if (text.empty()) return writeEmptyElement(name);
  writeStartElement(name);
  writeCharacters(text);
  writeEndElement();
}

void XmlStreamWriter::writeTextElementNs(std::string_view uri, std::string_view localName,
                                         std::string_view text) {
  if (text.empty()) return writeEmptyElementNs(uri, localName);
  writeTextElement(qualifiedName(uri, localName), text);
}

void XmlStreamWriter::writeTextElementIfNotEmpty(std::string_view name, std::string_view text) {
  if (!text.empty()) writeTextElement(name, text);
}

void XmlStreamWriter::writeTextElementNsIfNotEmpty(std::string_view uri, std::string_view localName,
                                                   std::string_view text) {
  if (!text.empty()) writeTextElementNs(uri, localName, text);
}

void XmlStreamWriter::writeAttribute(std::string_view name, std::string_view value) {
  requirePendingTag();
  requireXmlCharacters(value);
  write(' ', name, '=', '"');
  appendEscaped<referenceInAttribute>(output_, value);
  write('"');
}

void XmlStreamWriter::writeAttributeNs(std::string_view uri, std::string_view localName,
                                       std::string_view value) {
  requirePendingTag();
  writeAttribute(qualifiedName(uri, localName), value);
}

void XmlStreamWriter::writePrefixedAttribute(std::string_view prefix, std::string_view /*uri*/,
                                             std::string_view localName, std::string_view value) {
  writeAttribute(prefixed(prefix, localName), value);
}

void XmlStreamWriter::writeNamespace(std::string_view prefix, std::string_view uri) {
  writeAttribute(prefixed("xmlns", prefix), uri);
}

void XmlStreamWriter::writeDefaultNamespace(std::string_view uri) {
  writeAttribute("xmlns", uri);
}

void XmlStreamWriter::writeCharacters(std::string_view text) {
  requireXmlCharacters(text);
  closePendingTag();
  written_ = true;
  appendEscaped<referenceInText>(output_, text);
}

void XmlStreamWriter::writeCData(std::string_view text) {
  requireXmlCharacters(text);
  closePendingTag();
  write("<![CDATA[", base::replaceAll(text, "]]>", "]]]]><![CDATA[>"), "]]>");
}

void XmlStreamWriter::writeComment(std::string_view text) {
  requireXmlCharacters(text);
  closePendingTag();
  write("<!--", base::replaceAll(text, "-->", "--&gt;"), "-->");
}

void XmlStreamWriter::writeDtd(std::string_view text) {
  closePendingTag();
  write("<!DOCTYPE ", text, '>');
}

void XmlStreamWriter::writeProcessingInstruction(std::string_view target) {
  closePendingTag();
  startLine();
  write("<?", target, "?>");
}

void XmlStreamWriter::writeProcessingInstruction(std::string_view target, std::string_view data) {
  requireXmlCharacters(data);
  writeProcessingInstruction(std::string(target) + ' ' + base::replaceAll(data, "?>", "?&gt;"));
}

void XmlStreamWriter::writeRaw(std::string_view text) {
  closePendingTag();
  write(text);
}

void XmlStreamWriter::openTag(std::string_view name, PendingTag kind) {
  closePendingTag();
  startLine();
  write('<', name);
  pendingTag_ = kind;
  endTagOnNewLine_ = kind == PendingTag::kEmpty;
  if (!std::exchange(namespaceDeclared_, true) && !defaultNamespace_.empty()) {
    writeDefaultNamespace(defaultNamespace_);
  }
}

void XmlStreamWriter::closePendingTag() {
  if (pendingTag_ == PendingTag::kEmpty) write('/');
  if (pendingTag_ != PendingTag::kNone) write('>');
  pendingTag_ = PendingTag::kNone;
}

void XmlStreamWriter::requirePendingTag() const {
  if (pendingTag_ == PendingTag::kNone) {
    throw XmlStreamWriterException(
        "Kann Attribut nicht schreiben, weil kein aktuelles Element vorhanden ist");
  }
}

void XmlStreamWriter::startLine() {
  if (layout_ && written_) output_.append("\r\n").append(openElements_.size(), '\t');
}

std::string XmlStreamWriter::qualifiedName(std::string_view uri, std::string_view localName) const {
  if (uri == defaultNamespace_) return std::string(localName);
  const auto found = prefixByUri_.find(uri);
  if (found == prefixByUri_.end() || found->second.empty()) {
    throw XmlStreamWriterException("Namensraum nicht gefunden");
  }
  return prefixed(found->second, localName);
}

}  // namespace varn::util::xml
