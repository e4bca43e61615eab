#pragma once

#include <string_view>

// Three ways to say in which fields a declaration holds a sender's address. Each text is a field
// id, and empty where the form has no such field.
// All are plain values that point into constant tables; any thread may read them.

namespace varn::print2::businesslogic {

struct EinfacheAbsenderFelder {
  std::string_view name;
  std::string_view street;
  std::string_view postalCode;
  std::string_view town;
  std::string_view telephone;
  std::string_view email;
};

/// Of the three postal codes and the post-office box, the first that has a value is printed.
struct AbsenderFelder {
  std::string_view name1;
  std::string_view name2;
  std::string_view name3;
  std::string_view street;
  std::string_view houseNumber;
  std::string_view houseNumberAddition;
  std::string_view postalCode;
  std::string_view town;
  /// Follows the town after the second postal code.
  std::string_view secondAddition;
  std::string_view secondPostalCode;
  std::string_view postBox;
  std::string_view postBoxPostalCode;
  /// Takes the place of the town after the third postal code and that of the box.
  std::string_view otherTown;
  std::string_view thirdPostalCode;
  std::string_view telephone;
  std::string_view email;
};

/// Here the texts are what follows `prefix` in a field id.
struct StrukturierteAbsenderFelder {
  enum class NameKind { kFullName = 0, kSurname = 1, kOrganisation = 2, kAlsoSurname = 3 };

  struct Name {
    std::string_view title;
    std::string_view organisation;
    std::string_view firstName;
    std::string_view surname;
    std::string_view telephone;
    std::string_view email;
  };

  struct Address {
    std::string_view street;
    std::string_view houseNumber;
    std::string_view houseNumberAddition;
    std::string_view postalCode;
    std::string_view town;
    std::string_view country;
    std::string_view postBox;
  };

  NameKind nameKind = NameKind::kFullName;
  std::string_view prefix;
  Name name;
  /// The first of them that is filled in is printed.
  Address domestic;
  Address foreign;
  Address box;
};

}  // namespace varn::print2::businesslogic
