/*
 * Gathers one field value from a `Feld` and the `Usb` that may surround it. `Feld` brings all its
 * texts as attributes, while the USB stays in `texte_` for every `Feld` up to the end of its
 * `Usb`. `startDatenElement` never declines: what is neither of the two gets a warning.
 */
#include "comp/varnqel2/model/erkl_vds_handler.h"

namespace varn::qel2 {

bool ErklVdsHandler::startDatenElement(const Attributes& attributes) {
  if (checkElement(usb_) == Position::kEntered) {
    readUsbAttribute(attributes);
  } else if (const Position position = checkElement(feld_); position == Position::kEntered) {
    readFeldAttribute(attributes);
  } else {
    warnUnknownElement(position == Position::kInside ? " in Feld" : "");
  }
  return true;
}

bool ErklVdsHandler::endDatenElement() {
  if (closeElement(feld_)) {
    storeFeld();
    // Here `lfdNr` belongs to the single field, so it is cleared with it, but only after
    // `storeFeld` has used it.
    texte_.lfdNr.clear();
    return true;
  }
  if (closeElement(usb_)) {
    texte_.usb.clear();
    return true;
  }
  return false;
}

void ErklVdsHandler::endVorsatzElement() {
  if (isElement(u"TeleNummer")) {
    warnung("Element TeleNummer wird von Varn gebildet und darf nicht übergeben werden. Wert " +
            takeText() + " wird nicht verwendet.");
  }
}

void ErklVdsHandler::readUsbAttribute(const Attributes& attributes) {
  // The `nr` of a `Usb` is the USB itself and must not land in `texte_.nr`, the field number.
  readFeldTexte(attributes, {{u"nr", &texte_.usb}}, {"Unbekanntes Attribut ", " in Element Usb"});
}

void ErklVdsHandler::readFeldAttribute(const Attributes& attributes) {
  readFeldTexte(attributes,
                {{.name = u"index", .text = &texte_.index, .required = true},
                 {.name = u"lfdNr", .text = &texte_.lfdNr, .required = true},
                 {.name = u"nr", .text = &texte_.nr, .required = true},
                 {.name = u"wert", .text = &texte_.wert, .required = true},
                 {.name = u"alias", .text = &texte_.alias}},
                {"Unbekanntes Feldattribut ", "  wird ignoriert"});
}

}  // namespace varn::qel2
