# Debian packages of the three install components (QxInstall.cmake), into /usr:
#   libqxroot<major.minor>  the shared libraries;
#   libqxroot-dev           headers, link names, the CMake package and the pkg-config files;
#   qxroot                  the command-line host and the sample module.
# Build them from a release build: cpack --config <build>/CPackConfig.cmake
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qxroot)
set(CPACK_PACKAGE_VENDOR "QX SDK")
set(CPACK_PACKAGE_CONTACT "QX SDK maintainers <qxroot@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_COMPONENTS_ALL runtime dev)
if(QX_BUILD_TOOLS AND QX_BUILD_SAMPLES)
  list(APPEND CPACK_COMPONENTS_ALL tool)
endif()
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(qx_runtime_package "libqxroot${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
set(qx_runtime_depends "${qx_runtime_package} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${qx_runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libc6 (>= 2.34), libstdc++6 (>= 12), libgcc-s1")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "QX_Root runtime libraries\nThe runtime, its allocator and the ready-made host services.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libqxroot-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${qx_runtime_depends}")
set(CPACK_COMPONENT_DEV_DESCRIPTION "QX_Root development files\nHeaders, the CMake package (with qxroot_add_module) and the pkg-config files.")
set(CPACK_DEBIAN_TOOL_PACKAGE_NAME qxroot)
set(CPACK_DEBIAN_TOOL_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TOOL_PACKAGE_DEPENDS "${qx_runtime_depends}")
set(CPACK_COMPONENT_TOOL_DESCRIPTION "QX_Root command-line host\nqxroot, with the sample module its demo loads.")
include(CPack)
