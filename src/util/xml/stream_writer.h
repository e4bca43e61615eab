#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varn::util::xml {

/// Misuse of an `XmlStreamWriter`. What was written stays, and the writer remains usable.
class XmlStreamWriterException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Writes one XML document forward only, appending to the caller's text, which must outlive it.
/// Texts and attribute values are escaped, and refused if they hold a character that XML cannot;
/// names and raw text are written unchecked. Not thread-safe.
///
/// The `Ns` forms take a namespace URI, which must be the default one or have a prefix.
class XmlStreamWriter {
 public:
  /// `encoding` only goes into the XML declaration. `layout` gives each element a line of its own,
  /// with CR LF and tabs.
  XmlStreamWriter(std::string& output, std::string_view encoding, bool layout);

  /// Declared on the first element, unless `setNamespaceDeclared(true)` came before.
  void setDefaultNamespace(std::string_view uri) { defaultNamespace_ = uri; }
  void setNamespaceDeclared(bool declared) { namespaceDeclared_ = declared; }

  /// Writes nothing; `writeNamespace` declares the prefix.
  void setPrefix(std::string_view prefix, std::string_view uri);

  void writeStartDocument(std::string_view version = "1.0");

  /// Closes every open element. The destructor does not.
  void writeEndDocument();

  void writeStartElement(std::string_view name);
  void writeStartElementNs(std::string_view uri, std::string_view localName);
  void writePrefixedStartElement(std::string_view prefix, std::string_view localName,
                                 std::string_view uri);

  /// Requires an open element. Always writes an end tag, never "/>".
  void writeEndElement();

  /// The tag takes attributes until the next thing written closes it with "/>".
  void writeEmptyElement(std::string_view name);
  void writeEmptyElementNs(std::string_view uri, std::string_view localName);
  void writePrefixedEmptyElement(std::string_view prefix, std::string_view uri,
                                 std::string_view localName);

  /// A whole element. An empty text gives an empty element, or with `IfNotEmpty` nothing.
  void writeTextElement(std::string_view name, std::string_view text);
  void writeTextElementNs(std::string_view uri, std::string_view localName, std::string_view text);
  void writeTextElementIfNotEmpty(std::string_view name, std::string_view text);
  void writeTextElementNsIfNotEmpty(std::string_view uri, std::string_view localName,
                                    std::string_view text);

  /// These require a start tag or an empty element directly before them.
  void writeAttribute(std::string_view name, std::string_view value);
  void writeAttributeNs(std::string_view uri, std::string_view localName, std::string_view value);
  void writePrefixedAttribute(std::string_view prefix, std::string_view uri,
                              std::string_view localName, std::string_view value);
  void writeNamespace(std::string_view prefix, std::string_view uri);
  void writeDefaultNamespace(std::string_view uri);

  void writeCharacters(std::string_view text);
  void writeCData(std::string_view text);
  void writeComment(std::string_view text);
  void writeDtd(std::string_view text);
  void writeProcessingInstruction(std::string_view target);
  void writeProcessingInstruction(std::string_view target, std::string_view data);

  /// Without escaping.
  void writeRaw(std::string_view text);

 private:
  enum class PendingTag { kNone, kEmpty, kStart };

  template <typename... Pieces>
  void write(const Pieces&... pieces);
  void openTag(std::string_view name, PendingTag kind);
  void closePendingTag();
  void requirePendingTag() const;
  void startLine();
  std::string qualifiedName(std::string_view uri, std::string_view localName) const;

  std::string& output_;
  std::string encoding_;
  std::vector<std::string> openElements_;
  std::map<std::string, std::string, std::less<>> prefixByUri_;
  std::string defaultNamespace_;
  PendingTag pendingTag_ = PendingTag::kNone;
  bool layout_;
  bool namespaceDeclared_ = false;
  bool written_ = false;
  bool endTagOnNewLine_ = false;
};

}  // namespace varn::util::xml
