/*
 * Gathers one field value from up to three nested elements and passes it on through the base
 * class's `storeFeld`. `Vordruck` gives the `lfdNr` that its fields share, `Feld` the number,
 * index and value, and a `Kz` inside it the USB. These texts wait in `texte_` until `Feld` ends.
 * The shared ones are cleared here when their level closes, or they would carry over into later
 * fields.
 */
#include "comp/varnqel2/model/erkl_nds_handler.h"

namespace varn::qel2 {
namespace {

constexpr TextSetter kTeleNummer{u"TeleNummer", &QELErklDaten::setTeleNummer};

}  // namespace

bool ErklNdsHandler::startDatenElement(const Attributes& attributes) {
  const Position position = checkElement(vordruck_);
  if (position == Position::kEntered) readVordruckAttribute(attributes);
  if (position == Position::kInside) startVordruckChild(attributes);
  return position != Position::kOutside;
}

void ErklNdsHandler::startVordruckChild(const Attributes& attributes) {
  // `Kz` is tried only while a `Feld` is open, so a `Kz` directly in the form is warned of like an
  // unknown element.
  if (const Position toFeld = checkElement(feld_); toFeld == Position::kEntered) {
    readFeldAttribute(attributes);
  } else if (toFeld == Position::kOutside) {
    warnUnknownElement(" in Vordruck");
  } else if (const Position toKz = checkElement(kz_); toKz == Position::kEntered) {
    readKzAttribute(attributes);
  } else {
    warnUnknownElement(toKz == Position::kInside ? " in Kennzahl" : " in Feld");
  }
}

bool ErklNdsHandler::endDatenElement() {
  if (closeElement(feld_)) {
    // Storing comes first because it still needs the USB. The reset count lets the next `Feld`
    // bring its own `Kz`, as the section allows just one.
    storeFeld();
    texte_.usb.clear();
    kz_.count = 0;
    return true;
  }
  if (closeElement(vordruck_)) {
    texte_.lfdNr.clear();
    return true;
  }
  return closeElement(kz_);
}

const TextSetter* ErklNdsHandler::findVorsatzText() const {
  return isElement(kTeleNummer.name) ? &kTeleNummer : ErklHandler::findVorsatzText();
}

void ErklNdsHandler::readVordruckAttribute(const Attributes& attributes) {
  readFeldTexte(attributes, {{u"lfdNr", &texte_.lfdNr}, {u"name"}},
                {"Unbekanntes Attribut ", " in Vordruck wird ignoriert", /*withPosition=*/false});
}

void ErklNdsHandler::readFeldAttribute(const Attributes& attributes) {
  readFeldTexte(attributes,
                {{.name = u"index", .text = &texte_.index, .required = true},
                 {.name = u"nr", .text = &texte_.nr, .required = true},
                 {.name = u"wert", .text = &texte_.wert, .required = true},
                 {.name = u"format"}},
                {"Unbekanntes Feldattribut ", " wird ignoriert", /*withPosition=*/false});
}

void ErklNdsHandler::readKzAttribute(const Attributes& attributes) {
  // `usb` is optional, and without it the USB text stays empty.
  readFeldTexte(attributes, {{u"usb", &texte_.usb}, {u"sb"}, {u"nr"}, {u"wert"}},
                {"Unbekanntes Attribut ", " in Kennzahl wird ignoriert", /*withPosition=*/false});
}

}  // namespace varn::qel2
