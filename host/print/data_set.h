#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/stored_field.h"
#include "varnapi/host_logger.h"
#include "varnapi/print2/data_set_service.h"

namespace varn::host {

/// Where a value stands: its USB, its form's running number and its row, outermost first.
using Position = std::array<int, 3>;

/// How many entries of a position count.
enum class Depth { kNone = 0, kUsb = 1, kForm = 2, kRow = 3 };

/// The positions that agree with `position` down to `depth`.
/// A plain value.
struct Selection {
  Position position = {plugin2::iface::IPrintIdentifier::kNoUsb, 1, 1};
  Depth depth = Depth::kNone;
};

/// The values of one data block, indexed by field and position so that a print takes time in
/// proportion to what it shows. An empty value counts as absent. Borrows the print data and the
/// logger.
/// Belongs to one print run; not thread-safe.
class DataSet final : public print2::DataSetServiceVarnDataImpl {
 public:
  DataSet(print2::IPrintDaten& daten, HostLogger& logger);

  print2::IPrintDaten* getPrintDaten() const override { return &daten_; }
  const print2::DataField* getCurrentDataField() const override { return current_; }
  std::unique_ptr<print2::DataField> getDataItem(std::string_view fieldId) const override;
  void reportMissingField(std::string_view fieldId) const override;

  /// How many values there are, and how many bytes of text they hold in all.
  std::size_t valueCount() const { return valueCount_; }
  std::size_t textSize() const { return textSize_; }

  /// Borrows the field until the next call; null for none.
  void setCurrentDataField(const print2::DataField* field) { current_ = field; }

  /// The selected values of a field, given by path or number, in the order of their positions.
  std::span<const StoredValue> values(std::string_view fieldId, const Selection& selection) const;

  /// Splits a selection into those of a greater depth in which any of the fields has a value, in
  /// ascending order.
  std::vector<Selection> split(const Selection& selection, Depth depth,
                               std::span<const std::string> fieldIds) const;

 private:
  print2::IPrintDaten& daten_;
  HostLogger& logger_;
  std::map<std::string, std::vector<StoredValue>, std::less<>> valuesByPath_;
  std::size_t valueCount_ = 0;
  std::size_t textSize_ = 0;
  const print2::DataField* current_ = nullptr;
};

}  // namespace varn::host
