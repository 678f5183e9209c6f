# Finds the Debian packages the build uses and gives each a short imported name.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS regex)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)

add_library(arvolt::sdl ALIAS PkgConfig::SDL2)
add_library(arvolt::sodium ALIAS PkgConfig::SODIUM)
add_library(arvolt::secret ALIAS PkgConfig::SECRET)
add_library(arvolt::json ALIAS nlohmann_json::nlohmann_json)
