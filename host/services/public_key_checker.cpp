#include "services/public_key_checker.h"

#include <iterator>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace varn::host {

ResultCode PublicKeyChecker::pruefeSchluessel(std::string_view bytes) const {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* position = begin;
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      d2i_PUBKEY(nullptr, &position, std::ssize(bytes)), EVP_PKEY_free);
  // The next user of OpenSSL on this thread would take our errors for its own.
  ERR_clear_error();
  return key && position == begin + bytes.size() ? ResultCode::kOk : ResultCode::kInvalidPublicKey;
}

}  // namespace varn::host
