/*
 * Maps a result code to a fixed English phrase through one switch. The phrases are string
 * literals, so a returned view stays valid for the whole run and needs no copy. A value that
 * matches no case gets a general phrase instead of a failure.
 */
#include "cli/code_meaning.h"

namespace varn::host {

std::string_view meaningOf(ResultCode code) {
  // Without a default label, a compiler that warns about unhandled enumerators can point to a code
  // that has no phrase yet.
  switch (code) {
    case ResultCode::kOk:
      return "success";
    case ResultCode::kFailed:
      return "printing or writing back was refused or failed";
    case ResultCode::kErrorsFound:
      return "the declaration has errors";
    case ResultCode::kHintsFound:
      return "the declaration has no errors, but there are hints";
    case ResultCode::kNoSelectList:
      return "there is no select list for this field or data type";
    case ResultCode::kUnexpectedData:
      return "the data is not in the expected format";
    case ResultCode::kTestDateInRealCase:
      return "a test date is set, but the declaration is no test case";
    // The check command also ends in this code for an empty incoming result document; only its log
    // line tells the two apart.
    case ResultCode::kInternalError:
      return "internal error";
    case ResultCode::kInvalidRecipient:
      return "the recipient in the NutzdatenHeader is no tax office";
    case ResultCode::kInvalidPublicKey:
      return "the key for the return transmission is no valid public key";
    case ResultCode::kFileSystemError:
      return "a file cannot be read";
    case ResultCode::kTestDateUnreadable:
      return "the test date cannot be read";
    case ResultCode::kDuplicateTicket:
      return "a data ticket occurs twice";
    case ResultCode::kXmlWriteFailed:
      return "the declaration cannot be written as XML";
    case ResultCode::kXmlMalformed:
      return "the XML is malformed, or not in the notation chosen";
    case ResultCode::kInsertedFieldGiven:
      return "the declaration holds a field that only the plug-in may insert";
    case ResultCode::kSeveralNutzdaten:
      return "the declaration holds a second Nutzdaten element";
    case ResultCode::kSeveralNutzdatenblocks:
      return "the delivery holds more than one Nutzdatenblock";
    case ResultCode::kPdfNotWritable:
      return "the PDF file cannot be created or written";
  }
  // An enum class can hold a number that none of its enumerators has, so this line stays reachable
  // even with every enumerator listed.
  return "a failure that this host does not know";
}

}  // namespace varn::host
