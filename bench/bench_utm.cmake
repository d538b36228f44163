# Latitude/longitude to UTM: ours against PROJ's C API (libproj-dev).
find_package(PkgConfig REQUIRED)
pkg_check_modules(PROJ REQUIRED IMPORTED_TARGET proj)
target_link_libraries(${name} PRIVATE kestrel_numerics PkgConfig::PROJ)
