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

# The shared libraries' own code: calls from inside a library to its exported functions (and to the
# internals a test build exports) bind to its own definitions, direct calls open to inlining, instead
# of going through the PLT, wherever caller and callee share a translation unit (the unity batches
# make that most calls). So a test build runs what a user's build runs. Replacing one of them by a
# definition elsewhere (symbol interposition) is not supported. Not for consumers.
add_library(qx_library_code INTERFACE)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  target_compile_options(qx_library_code INTERFACE -fno-semantic-interposition)
endif()

# The generated version header, and qxroot_add_module, the module function that the installed
# package exports too (QxInstall.cmake). In the build tree the modules go to
# QXROOT_MODULE_OUTPUT_DIRECTORY, where the tests and tools find them.
configure_file(${PROJECT_SOURCE_DIR}/cmake/QxRootVersion.h.in ${PROJECT_BINARY_DIR}/include/QxRootVersion.h @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/QxRootModule.cmake.in ${PROJECT_BINARY_DIR}/QxRootModule.cmake @ONLY)
include(${PROJECT_BINARY_DIR}/QxRootModule.cmake)

# A Windows build made here runs its tests and tools under Wine, with a prefix and a wine server of
# its own (tools/wine-run).
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tools/wine-run;${PROJECT_BINARY_DIR}/wine-prefix")
endif()
