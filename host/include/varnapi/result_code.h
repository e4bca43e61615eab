#pragma once

#include <cstdint>

namespace varn {

/// What an operation at the boundary answers. The numbers are the host's code space, which holds
/// more codes than are named here; an unnamed one is passed on unchanged.
enum class ResultCode : std::int32_t {
  kOk = 0,

  /// Printing or writing back was refused or failed.
  kFailed = 610001001,
  /// The checks found errors; the result document lists them.
  kErrorsFound = 610001002,
  /// The checks found hints and no errors; the result document lists them.
  kHintsFound = 610001003,
  kNoSelectList = 610001008,
  /// The request's data is not of the kind that this plug-in reads.
  kUnexpectedData = 610001017,
  /// A test date is set, but the case is a real one.
  kTestDateInRealCase = 610001019,
  kInternalError = 610001032,
  /// The recipient in the `NutzdatenHeader` is no tax office.
  kInvalidRecipient = 610001038,
  /// The key for the return transmission is no valid public key.
  kInvalidPublicKey = 610001048,
  kFileSystemError = 610001053,
  kTestDateUnreadable = 610001861,
  kDuplicateTicket = 610001865,

  kXmlWriteFailed = 610301001,
  kXmlMalformed = 610301006,
  /// The declaration holds a field that only the plug-in may insert.
  kInsertedFieldGiven = 610301106,
  kSeveralNutzdaten = 610301109,
  kSeveralNutzdatenblocks = 610301110,

  kPdfNotWritable = 610501004,
};

/// The code as a number, for messages.
constexpr std::int32_t toNumber(ResultCode code) {
  return static_cast<std::int32_t>(code);
}

}  // namespace varn
