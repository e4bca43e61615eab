#include "services/schemas.h"

#include <new>

#include <zlib.h>

#include "embedded/kNutzdatenHeaderSchema.h"
#include "embedded/kTransferHeaderSchema.h"
#include "services/host_error.h"

namespace varn::host {

std::string inflateSchema(const plugin2::iface::CompressedSchema& schema) {
  std::string text(schema.uncompressedSize, '\0');
  uLongf size = text.size();
  const int status =
      uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                 reinterpret_cast<const Bytef*>(schema.bytes.data()), schema.bytes.size());
  if (status == Z_MEM_ERROR) throw std::bad_alloc();
  if (status != Z_OK || size != text.size()) throw HostError("the plug-in's schema is damaged");
  return text;
}

std::optional<std::string> findBaseSchema(std::string_view fileName) {
  if (fileName == "th000011_extern.xsd") return std::string(kTransferHeaderSchema);
  if (fileName == "ndh000011.xsd") return std::string(kNutzdatenHeaderSchema);
  return std::nullopt;
}

}  // namespace varn::host
