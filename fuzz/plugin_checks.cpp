/*
 * Drives the plug-in with arbitrary texts and requires that its answers agree with each other. One
 * check takes the text as a declaration and goes through reading, processing, writing and
 * printing; the other hands it to processing as an earlier result document. Nothing compares with
 * expected output: the checks rest on return codes, on well-formed results and on reading back
 * what was written.
 */
#include "plugin_checks.h"

#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "support/declaration_builder.h"
#include "target.h"
#include "util/xml/safe_parser.h"

namespace fuzz {
namespace {

using varn::ResultCode;
using varn::host::Answer;
using varn::host::Declaration;
using varn::host::Notation;

// One plug-in is loaded on first use and serves all inputs.
const varn::host::Plugin& plugin() {
  static const varn::host::Plugin loaded(TOBRIX_PLUGIN);
  return loaded;
}

bool isWellFormed(std::string_view xml) {
  const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                          "");
  try {
    varn::util::xml::createSafeParser()->parse(source);
    // Only a parse error means that the text is malformed. Any other exception passes on to the
    // caller.
    return true;
  } catch (const xercesc::SAXParseException&) {
    return false;
  }
}

/// The options follow the input's length, so that the fuzzer varies them too.
varn::host::Options optionsFor(std::string_view xml) {
  varn::host::Options options;
  options.request.pdfName = "/dev/null";
  // A length of 31 sets the first three flags but not debugRules, since 31 % 7 is 3. The divisors
  // share no factor, so all 16 combinations occur among 210 successive lengths.
  options.request.testfall = xml.size() % 2 == 1;
  options.request.elektronischAuthentifiziert = xml.size() % 3 == 1;
  options.request.vorschau = xml.size() % 5 == 1;
  options.settings.debugRules = xml.size() % 7 == 1;
  return options;
}

void checkVerdict(const Answer& answer) {
  const bool rejected = answer.code == ResultCode::kErrorsFound;
  // Any other code is no verdict on the declaration, so its document is not examined.
  if (!rejected && !varn::host::isAccepted(answer.code)) return;
  require(isWellFormed(answer.xml), "the result document is well-formed");
  require(rejected == (answer.xml.find("<FehlerRegelpruefung>") != std::string::npos),
          "the document lists an error exactly when the code says so");
}

// The text must come out byte for byte the same after another read and write. It is read as NDS,
// whatever the notation of the first input was.
void checkWritten(const std::string& written) {
  Declaration again(plugin(), written);
  require(again.read(Notation::kNds) == ResultCode::kOk, "what was written reads again");
  require(again.write() == ResultCode::kOk && again.writtenXml() == written,
          "what was written reads again as the same values");
}

}  // namespace

void checkDeclaration(std::string_view xml, Notation notation) {
  Declaration declaration(plugin(), std::string(xml), optionsFor(xml));
  if (declaration.read(notation) != ResultCode::kOk) {
    require(declaration.request().getNutzdaten() == nullptr, "a failed read hands over nothing");
    return;
  }

  const Answer answer = declaration.process();
  checkVerdict(answer);
  const bool accepted = varn::host::isAccepted(answer.code);

  const bool written = declaration.write() == ResultCode::kOk;
  // The requirement goes one way: a rejected declaration may fail to be written or printed, an
  // accepted one may not.
  require(written || !accepted, "an accepted declaration can be written");
  if (written) checkWritten(declaration.writtenXml());

  const bool printed = declaration.print() == ResultCode::kOk;
  require(printed || !accepted, "an accepted declaration can be printed");
}

void checkResultDocument(std::string_view xml) {
  // The declaration is valid and built once, so that only the result document varies.
  static const std::string valid = test_support::DeclarationBuilder().vds();
  Declaration declaration(plugin(), valid);
  require(declaration.read() == ResultCode::kOk, "the valid declaration reads");

  Answer answer;
  try {
    answer = declaration.process(std::string(xml));
  } catch (const varn::host::HostError&) {
    return;  // That is how the plug-in refuses a document.
  }
  require(isWellFormed(answer.xml), "the result document is well-formed");
  try {
    // The output of the first run becomes the input of a second. Here a HostError is a failure,
    // while for the fuzzer's own text it was a permitted answer.
    declaration.process(answer.xml);
  } catch (const varn::host::HostError&) {
    require(false, "the plug-in reads the result document that it has written");
  }
}

}  // namespace fuzz
