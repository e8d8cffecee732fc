# Installs the build tree into a scratch prefix, then configures, builds and runs the consumer
# project against it. Run with cmake -P; see tests/CMakeLists.txt.
set(prefix "${QX_BUILD_DIR}/consumer/install")
set(build "${QX_BUILD_DIR}/consumer/build")
file(REMOVE_RECURSE "${QX_BUILD_DIR}/consumer")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed (${rc}): ${ARGN}\n${out}")
  endif()
  message("${out}")
endfunction()

run(${CMAKE_COMMAND} --install "${QX_BUILD_DIR}" --prefix "${prefix}")
set(ENV{PKG_CONFIG_PATH} "${prefix}/lib/pkgconfig")
run(${CMAKE_COMMAND} -S "${QX_CONSUMER_SOURCE}" -B "${build}" -G "${QX_GENERATOR}"
    "-DCMAKE_PREFIX_PATH=${prefix}")
run(${CMAKE_COMMAND} --build "${build}")
run("${build}/qxroot_consumer")
run("${build}/qxroot_host_consumer")
if(EXISTS "${build}/qxroot_consumer_pc")
  set(ENV{LD_LIBRARY_PATH} "${prefix}/lib")
  run("${build}/qxroot_consumer_pc")
endif()
