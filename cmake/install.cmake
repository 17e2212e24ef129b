# Install rules: the static library with its public headers, the programs, a CMake
# package (find_package(zanto CONFIG) gives zanto::zanto) and a pkg-config file. Every
# destination is relative, so the same rules serve any prefix chosen at install time.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZANTO_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zanto)
set(ZANTO_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# The match build optimises the library at link time for its own programs and compiles a
# plain copy, which any compiler's linker reads, for other programs (zanto/CMakeLists.txt).
if(TARGET zanto_portable)
  set(installed_library zanto_portable)
else()
  set(installed_library zanto)
endif()
install(TARGETS ${installed_library} EXPORT zantoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# Headers in an internal/ folder are only for the library's own sources: not installed. The
# parameter tables (*.def) are part of the headers that include them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/zanto/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zanto
        FILES_MATCHING PATTERN "*.h" PATTERN "*.def" PATTERN "internal" EXCLUDE)

# The decoder of the coach's compact messages for players written in Python, beside the
# header-only one for C++ players (zanto/tell/tell_decoder.h).
install(FILES ${PROJECT_SOURCE_DIR}/zanto/tell/tell_decoder.py DESTINATION ${CMAKE_INSTALL_DATADIR}/zanto)

set(programs tarvo_coach zanto_replay)
if(TARGET practice_server)
  list(APPEND programs practice_server)
endif()
install(TARGETS ${programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(EXPORT zantoTargets NAMESPACE zanto:: DESTINATION ${ZANTO_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/zantoConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/zantoConfig.cmake
                              INSTALL_DESTINATION ${ZANTO_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/zantoConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/zantoConfig.cmake
              ${PROJECT_BINARY_DIR}/zantoConfigVersion.cmake
        DESTINATION ${ZANTO_CMAKE_DIR})

# The pkg-config file finds the prefix from its own place (pcfiledir), so it stays right
# whatever prefix the installation is given.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(ZANTO_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(ZANTO_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
else()
  file(RELATIVE_PATH pc_to_prefix /prefix/${ZANTO_PKGCONFIG_DIR} /prefix)
  string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
  set(ZANTO_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
  set(ZANTO_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE ${CMAKE_INSTALL_INCLUDEDIR})
  set(ZANTO_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
else()
  set(ZANTO_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
set(ZANTO_PC_EXTRA_LIBS "")
if(ZANTO_SANITIZE)
  set(ZANTO_PC_EXTRA_LIBS " -fsanitize=address,undefined")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/zanto.pc.in ${PROJECT_BINARY_DIR}/zanto.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zanto.pc DESTINATION ${ZANTO_PKGCONFIG_DIR})
