#include "util/xml/transform.h"

#include <stdexcept>

#include "util/xml/reader.h"
#include "util/xml/transformation_set.h"

namespace varn::util::xml {
namespace {

std::runtime_error failure(const std::string& activity, std::string_view path,
                           const std::string& reason) {
  return std::runtime_error("Fehler beim " + activity +
                            " der XML-Daten (XPath: " + std::string(path) + "): " + reason);
}

}  // namespace

std::string transformXml(std::string_view xml, std::string_view path,
                         std::string_view replacement) {
  TransformationSet transformations;
  transformations.addStaticTransformation(std::string(path), std::string(replacement));
  std::string output;
  const XmlResultSet result =
      parseXml(xml, XmlQuery(), {.transformations = &transformations, .output = &output});
  if (result.hasError()) throw failure("Transformieren", path, result.getErrorMessage());
  return output;
}

std::string readXmlValue(std::string_view xml, std::string_view path) {
  try {
    return decodeXmlText(readRawXmlValue(xml, path));
  } catch (const XmlResultSet::ParseException& error) {
    throw failure("Lesen", path, error.what());
  }
}

std::string readRawXmlValue(std::string_view xml, std::string_view path) {
  const XmlResultSet result =
      XmlResultSet::parse(xml, XmlQuery::rootWith(XmlQuery(std::string(path), 1)));
  if (const auto value = result.getRawValue(0)) return std::string(*value);
  if (result.hasError()) throw failure("Lesen", path, result.getErrorMessage());
  return {};
}

}  // namespace varn::util::xml
