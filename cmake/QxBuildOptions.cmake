# Compiler settings shared by every target of the project.

if(QX_SANITIZE STREQUAL "asan")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
elseif(QX_SANITIZE STREQUAL "tsan")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT QX_SANITIZE STREQUAL "")
  message(FATAL_ERROR "QX_SANITIZE must be empty, 'asan' or 'tsan', not '${QX_SANITIZE}'")
endif()

# Fuzzing: every target gets coverage instrumentation and the address and undefined-behaviour
# sanitizers; the fuzz executables add libFuzzer's driver at link time (fuzz/CMakeLists.txt).
if(QX_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "QX_BUILD_FUZZ needs clang (use the fuzz preset)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# Strict warnings for our own code only (third-party headers come in as system includes).
add_library(qx_warnings INTERFACE)
target_compile_options(qx_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror)

# qx_module(<name> SOURCES ...): a module library loadable by the dynamic linker, named
# <name>_3.05_9.kvm without the usual "lib" prefix.
function(qx_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE QX_Root qx_warnings ${ARG_LIBRARIES})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${name}${QX_VERSION_SUFFIX}"
    SUFFIX ".kvm"
    LIBRARY_OUTPUT_DIRECTORY "${QX_MODULE_OUTPUT_DIRECTORY}")
endfunction()
