# All of these come from the system; scripts/setup lists the Debian packages.

# The plug-in.
find_package(Boost 1.74 REQUIRED)
# The converters that the parser decodes with: the reader asks them what they hold.
find_package(ICU REQUIRED COMPONENTS uc)
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(XercesC 3.2 REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

# The stand-in host alone.
find_package(CLI11 REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_library(HPDF_LIBRARY hpdf REQUIRED)
