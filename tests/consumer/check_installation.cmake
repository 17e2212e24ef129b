# Checks what an installation holds: the library, its public headers and no internal ones, the
# programs, the CMake package and the pkg-config file. Then a program including every installed
# header is built with nothing but pkg-config's flags.
#   PREFIX, WORK              the installation, a scratch folder (emptied first)
#   LIBDIR, INCLUDEDIR, BINDIR  the install folders below the prefix
#   CXX                       the compiler
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(expected
    ${LIBDIR}/libzanto.a
    ${LIBDIR}/cmake/zanto/zantoConfig.cmake
    ${LIBDIR}/cmake/zanto/zantoConfigVersion.cmake
    ${LIBDIR}/cmake/zanto/zantoTargets.cmake
    ${LIBDIR}/pkgconfig/zanto.pc
    ${INCLUDEDIR}/zanto/coach/coach_agent.h
    ${INCLUDEDIR}/zanto/agent/basic_client.h
    ${INCLUDEDIR}/zanto/graphic/xpm_file.h
    ${BINDIR}/tarvo_coach
    ${BINDIR}/practice_server
    ${BINDIR}/zanto_replay)
set(unexpected
    ${INCLUDEDIR}/zanto/coach/internal/coach_agent_impl.h
    ${INCLUDEDIR}/zanto/visual/internal/text_scanner.h
    ${INCLUDEDIR}/zanto/rules/internal/positional_reader.h
    ${INCLUDEDIR}/team
    ${INCLUDEDIR}/practice
    ${INCLUDEDIR}/replay
    ${INCLUDEDIR}/zanto/CMakeLists.txt)
foreach(path ${expected})
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
foreach(path ${unexpected})
  if(EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "installed, but internal: ${path}")
  endif()
endforeach()

# A consumer's target is compiled as C++17 at least, whatever its own settings: the
# library's headers need it.
file(READ ${PREFIX}/${LIBDIR}/cmake/zanto/zantoTargets.cmake targets_text)
if(NOT targets_text MATCHES "INTERFACE_COMPILE_FEATURES \"[^\"]*cxx_std_17")
  message(FATAL_ERROR "the installed target does not require C++17")
endif()

# One program including every installed header: a public header that needs an internal one
# fails here. Built and linked with pkg-config's flags only.
file(GLOB_RECURSE headers RELATIVE ${PREFIX}/${INCLUDEDIR} ${PREFIX}/${INCLUDEDIR}/zanto/*.h)
set(program_text "")
foreach(header ${headers})
  string(APPEND program_text "#include <${header}>\n")
endforeach()
file(READ ${CMAKE_CURRENT_LIST_DIR}/all_headers_main.cpp.in main_text)
string(APPEND program_text "${main_text}")
file(WRITE ${WORK}/all_headers.cpp "${program_text}")

find_program(PKG_CONFIG NAMES pkg-config pkgconf)
if(NOT PKG_CONFIG)
  message(FATAL_ERROR "pkg-config is needed to check zanto.pc")
endif()
set(ENV{PKG_CONFIG_PATH} ${PREFIX}/${LIBDIR}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs zanto OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know zanto")
endif()
if(NOT flags MATCHES "-lzanto" OR NOT flags MATCHES "-lz( |$)")
  message(FATAL_ERROR "pkg-config's flags lack the library or zlib: ${flags}")
endif()
separate_arguments(flag_list UNIX_COMMAND "${flags}")
execute_process(COMMAND ${CXX} -std=c++17 ${WORK}/all_headers.cpp ${flag_list}
                        -o ${WORK}/all_headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a program including every installed header does not build")
endif()
execute_process(COMMAND ${WORK}/all_headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program built with pkg-config's flags does not run")
endif()
