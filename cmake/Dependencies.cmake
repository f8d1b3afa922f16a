# Third-party libraries, all from Debian packages (see ./dev for the list).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
pkg_check_modules(SYSLIBS REQUIRED IMPORTED_TARGET sqlite3 libcurl fontconfig re2 gmpxx icu-uc)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(fmt REQUIRED)
find_package(Threads REQUIRED)
find_package(utf8cpp REQUIRED)

# Collision libraries, used only inside engine/physics (linked privately).
# Bullet: the collision part alone, single precision (the package's default).
pkg_check_modules(BULLET REQUIRED bullet>=3.24)
find_package(box2d 2.4 REQUIRED)
add_library(kg_physicslibs INTERFACE)
target_include_directories(kg_physicslibs SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_directories(kg_physicslibs INTERFACE ${BULLET_LIBRARY_DIRS})
target_link_libraries(kg_physicslibs INTERFACE BulletCollision LinearMath box2d::box2d)

# Navigation meshes, used only inside engine/nav (linked privately). The
# package has no pkg-config file: headers under recastnavigation/, libraries
# Recast and Detour.
find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(kg_navlibs INTERFACE)
target_include_directories(kg_navlibs SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(kg_navlibs INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

add_library(kg_thirdparty INTERFACE)
target_link_libraries(kg_thirdparty INTERFACE
  PkgConfig::SDL2 PkgConfig::SYSLIBS OpenSSL::Crypto nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)

# The loopback HTTP server of the network tests.
if(KANAGRID_TESTS)
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
