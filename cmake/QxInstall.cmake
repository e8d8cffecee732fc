# Installation, in three parts that the packages follow (QxPackaging.cmake):
#   runtime  the shared libraries a program needs to run;
#   dev      headers, the libraries' link names, the CMake package and the pkg-config files;
#   tool     qxroot and the sample module (tools/, samples/).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QX_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/QxRoot")
set(QX_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/QxRoot")

# Two export sets, one per package component: QX_Root (the runtime and its allocator) and QX_Host.
foreach(set_and_targets "QxRootTargets;QX_Alloc;QX_Root" "QxHostTargets;QX_Host")
  list(POP_FRONT set_and_targets export_set)
  install(TARGETS ${set_and_targets}
    EXPORT ${export_set}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev
    INCLUDES DESTINATION ${QX_INSTALL_INCLUDEDIR})
  install(EXPORT ${export_set} NAMESPACE QxRoot:: DESTINATION ${QX_INSTALL_CMAKEDIR} COMPONENT dev)
endforeach()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${QX_INSTALL_INCLUDEDIR} COMPONENT dev)
install(FILES ${PROJECT_BINARY_DIR}/include/QxRootVersion.h DESTINATION ${QX_INSTALL_INCLUDEDIR} COMPONENT dev)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QxRootConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QxRootConfig.cmake
  INSTALL_DESTINATION ${QX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QxRootConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QxRootConfig.cmake ${PROJECT_BINARY_DIR}/QxRootConfigVersion.cmake
              ${PROJECT_BINARY_DIR}/QxRootModule.cmake
  DESTINATION ${QX_INSTALL_CMAKEDIR} COMPONENT dev)

# The pkg-config files locate the prefix from their own place, so the package can be installed
# anywhere. They give no -std= flag: the headers need C++17 or later, and a flag here would
# override the user's own choice.
file(RELATIVE_PATH QX_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
foreach(pc qxroot qxhost)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/${pc}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
endforeach()
