#pragma once

// A data type may bring an XML reader and writer of its own. The meta data only keeps them.

namespace velmorrules_45_0 {

class IXMLReader {
 public:
  virtual ~IXMLReader() = default;
};

class IXMLWriter {
 public:
  virtual ~IXMLWriter() = default;
};

}  // namespace velmorrules_45_0
