#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <string>
#include <unordered_map>
#include <utility>

#include "comp/varnqel2/model/qel_identifier.h"

namespace varn::qel2 {

/// Texts by identifier, in key order. Entries never move, so iterators and references survive
/// insertions. The keys of one field share one path text. An identifier without indices is refused
/// with `std::invalid_argument`.
///
/// The entries are kept field by field. A path is thus compared among the few fields, not among the
/// many values; and since a document lists the instances of each field in rising order, reading it
/// only ever appends.
/// Owned by its data block; used by one thread at a time.
class ValueMap {
  struct InstanceOrder {
    bool operator()(const QELIdentifier& a, const QELIdentifier& b) const {
      return std::is_lt(compareInstances(a, b));
    }
  };

 public:
  /// The entries of one field; never empty.
  using Instances = std::pmr::map<QELIdentifier, std::string, InstanceOrder>;
  using Fields = std::map<std::string, Instances, std::less<>>;
  using Entry = std::pair<const QELIdentifier, std::string>;

  class Iterator {
   public:
    const Entry& operator*() const { return *instance_; }
    const Entry* operator->() const { return &*instance_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const {
      return field_ == other.field_ && instance_ == other.instance_;
    }

   private:
    friend ValueMap;

    /// Stands on the first value of `field`.
    Iterator(const Fields& fields, Fields::const_iterator field);

    const Fields* fields_;
    Fields::const_iterator field_;
    Instances::const_iterator instance_;
  };

  ValueMap() = default;
  ValueMap(const ValueMap& other);
  ValueMap(ValueMap&&) = default;
  ValueMap& operator=(ValueMap other) noexcept;

  Iterator begin() const { return Iterator(fields_, fields_.begin()); }
  Iterator end() const { return Iterator(fields_, fields_.end()); }
  std::size_t size() const;

  /// The entries by their path, for work that is done once per field.
  const Fields& byField() const { return fields_; }

  /// The entry of `id`, or `end()`.
  Iterator find(const IIdentifier& id) const;
  bool contains(const IIdentifier& id) const { return find(id) != end(); }

  /// The text of `id`; empty when there is none.
  std::string get(const IIdentifier& id) const;

  /// Stores the text unless `id` already has one, and answers whether it did.
  bool insert(const IIdentifier& id, std::string text);

  /// Stores the text in place of any earlier one.
  void assign(const IIdentifier& id, std::string text);

 private:
  /// The text of `id`, and whether it was added just now as an empty one.
  std::pair<std::string&, bool> findOrAdd(const IIdentifier& id);

  Instances* findInstances(const std::string& path);
  Instances& addField(const IIdentifier& id);

  /// Holds the entries, none of which is ever removed. Null until the first.
  std::unique_ptr<std::pmr::monotonic_buffer_resource> arena_;
  Fields fields_;
  /// By the address of the path text that their keys share, and so keep alive. Spares comparing
  /// paths for the siblings of a key.
  std::unordered_map<const std::string*, Instances*> fieldsByAddress_;
};

}  // namespace varn::qel2
