#include "workloads.h"

#include "support/declaration_builder.h"

namespace bench {
namespace {

using test_support::DeclarationBuilder;

constexpr int kKeys = 5;

void apportionByFiveKeys(DeclarationBuilder& builder, int establishments) {
  builder.set("4100922", "4");  // § 33 Absatz 1 GewStG
  for (int row = 1; row <= kKeys; ++row) {
    builder.set("4101601", "Maßstab " + std::to_string(row), {.row = row});
    builder.set("4100911", std::to_string(100 / kKeys), {.row = row});
    for (int usb = 1; usb <= establishments; ++usb) {
      builder.set("4101003", std::to_string(1000 * row + usb), {usb, row});
    }
  }
}

void nameNoFederalState(DeclarationBuilder& builder, int establishments) {
  for (int usb = 1; usb <= establishments; ++usb) builder.set("4101103", "17000000", {usb});
}

}  // namespace

std::string Workload::xml(int establishments) const {
  DeclarationBuilder builder(establishments);
  if (kind == Kind::kFiveKeys) apportionByFiveKeys(builder, establishments);
  if (kind == Kind::kFindings) nameNoFederalState(builder, establishments);
  return notation == varn::host::Notation::kVds ? builder.vds() : builder.nds();
}

}  // namespace bench
