#pragma once

#include "comp/varnqel2/print/expressions/basic_bedingung.h"

namespace varn::print2 {

// Conditions on the document.

/// A client's draft, or its copy of an authenticated declaration; never a document of type "FZD".
class Bedingung_nichtFuerFABestimmt final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

/// The declaration is authenticated and has been transmitted.
class Bedingung_mitSendAuthVersendet final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

/// The document is of a special type. The only condition that heeds the parameter "negiert".
class Bedingung_istFZDoderKEeU final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

// Conditions on the field being printed; between fields they are false.

class Bedingung_hatKennzahl_istSachbereichswechsel final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

class Bedingung_hatKennzahl_keinSachbereichswechsel final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

class Bedingung_hatMZI_1 final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

class Bedingung_hatMZI_1_istSachbereichswechsel final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

// The same, but between fields they throw `IllegalStateException`.

class Bedingung_hatUSB final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

class Bedingung_hatUSB_hatKennzahl final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

class Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel final : public Basic_Bedingung {
 public:
  bool evaluate(FormatState& state) const override;
};

}  // namespace varn::print2
