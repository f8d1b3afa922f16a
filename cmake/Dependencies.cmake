# Third-party libraries, all from Debian packages (see ./dev for the list).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
pkg_check_modules(SYSLIBS REQUIRED IMPORTED_TARGET sqlite3 libcurl fontconfig re2 gmpxx)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)
find_package(utf8cpp REQUIRED)

add_library(kg_thirdparty INTERFACE)
target_link_libraries(kg_thirdparty INTERFACE
  PkgConfig::SDL2 PkgConfig::SYSLIBS OpenSSL::Crypto nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)

# The loopback HTTP server of the network tests.
if(KANAGRID_TESTS)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
