# Configures, builds and runs the consumer project against an installed tree. Run with cmake -P:
#   QX_PREFIX           the installed tree (an install prefix, or the usr of unpacked packages)
#   QX_CONSUMER_SOURCE  this directory
#   QX_CONSUMER_BUILD   a scratch build directory, emptied first
#   QX_GENERATOR        the CMake generator
#   QX_CONSUMER_CXX     the consumer's compiler
#   QX_CONSUMER_STANDARD  when set, the consumer's CMAKE_CXX_STANDARD
#   QX_DEB_BUILD        when set, first make the Debian packages of this build tree and unpack
#                       them into QX_PREFIX/.. (see tests/CMakeLists.txt)
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  message("${out}")
endfunction()

if(QX_DEB_BUILD)
  cmake_path(GET QX_PREFIX PARENT_PATH root)
  set(packages "${QX_CONSUMER_BUILD}-packages")
  file(REMOVE_RECURSE "${root}" "${packages}")
  run(cpack --config "${QX_DEB_BUILD}/CPackConfig.cmake" -B "${packages}")
  file(GLOB debs "${packages}/*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 3)
    message(FATAL_ERROR "expected the runtime, dev and tool packages, got: ${debs}")
  endif()
  foreach(deb IN LISTS debs)
    run(dpkg-deb -x "${deb}" "${root}")
  endforeach()
  # The tool package runs from the unpacked tree: it finds the libraries and its module by
  # relative paths.
  run("${QX_PREFIX}/bin/qxroot" demo)
endif()

file(REMOVE_RECURSE "${QX_CONSUMER_BUILD}")
set(ENV{PKG_CONFIG_PATH} "${QX_PREFIX}/lib/pkgconfig")
set(args "-DCMAKE_PREFIX_PATH=${QX_PREFIX}" "-DCMAKE_CXX_COMPILER=${QX_CONSUMER_CXX}")
if(QX_CONSUMER_STANDARD)
  list(APPEND args "-DCMAKE_CXX_STANDARD=${QX_CONSUMER_STANDARD}")
endif()
run(${CMAKE_COMMAND} -S "${QX_CONSUMER_SOURCE}" -B "${QX_CONSUMER_BUILD}" -G "${QX_GENERATOR}" ${args})
run(${CMAKE_COMMAND} --build "${QX_CONSUMER_BUILD}")
foreach(program qxroot_consumer qxroot_host_consumer qxroot_module_consumer)
  run("${QX_CONSUMER_BUILD}/${program}")
endforeach()
# The way a makefile uses pkg-config: the package's flags after the user's own, whose language
# level they must leave alone.
set(standard 17)
if(QX_CONSUMER_STANDARD)
  set(standard ${QX_CONSUMER_STANDARD})
endif()
execute_process(COMMAND pkg-config --cflags --libs qxhost OUTPUT_VARIABLE flags
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${QX_CONSUMER_CXX} -std=c++${standard} -DQX_CONSUMER_STANDARD=${standard} -Wall -Wextra -Wpedantic -Werror
    "${QX_CONSUMER_SOURCE}/main.cpp" ${flags} -o "${QX_CONSUMER_BUILD}/qxroot_consumer_pkgconfig")
# pkg-config gives no run-time path.
set(ENV{LD_LIBRARY_PATH} "${QX_PREFIX}/lib")
foreach(program qxroot_consumer_pc qxroot_host_consumer_pc qxroot_consumer_pkgconfig)
  run("${QX_CONSUMER_BUILD}/${program}")
endforeach()
