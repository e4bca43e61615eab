#pragma once

#include "varnapi/print2/object_factory.h"

namespace varn::tobrix {

/// A new factory of all the classes that this data type's page descriptions may name.
print2::ObjectFactory makePrintClassFactory();

}  // namespace varn::tobrix
