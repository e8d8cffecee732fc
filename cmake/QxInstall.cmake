# Installation: headers, both libraries, a CMake package and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QX_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/QxRoot")
set(QX_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/QxRoot")

install(TARGETS QX_Alloc QX_Root QX_Host ${QX_INSTALL_EXTRA_TARGETS}
  EXPORT QxRootTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${QX_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/ DESTINATION ${QX_INSTALL_INCLUDEDIR})

install(EXPORT QxRootTargets NAMESPACE QxRoot:: DESTINATION ${QX_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QxRootConfig.cmake.in
  ${PROJECT_BINARY_DIR}/QxRootConfig.cmake
  INSTALL_DESTINATION ${QX_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QxRootConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QxRootConfig.cmake ${PROJECT_BINARY_DIR}/QxRootConfigVersion.cmake
  DESTINATION ${QX_INSTALL_CMAKEDIR})

# The pkg-config file locates the prefix from its own place, so the package can be installed anywhere.
file(RELATIVE_PATH QX_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
configure_file(${PROJECT_SOURCE_DIR}/cmake/qxroot.pc.in ${PROJECT_BINARY_DIR}/qxroot.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qxroot.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
