# The Debian package (scripts/package): what `cmake --install` puts under /usr, with its
# Depends worked out by dpkg-shlibdeps from the libraries the programs link. The same build
# serves the per-user install; the staging script turns the app's updater off in the package.
set(QUARNO_PACKAGE_MAINTAINER "quarno Tirel developers <tirel@quarno.invalid>" CACHE STRING "Maintainer of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quarno-tirel)
set(CPACK_PACKAGE_VENDOR quarno)
# The build number goes into the version, so the package manager sees every new build as newer.
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}+${QUARNO_BUILD_NUMBER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "system monitor in the system tray")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUARNO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "quarno Tirel shows live readings of the machine from a tray icon: CPU, memory,
network, storage, GPU, battery, processes and world clocks, in a dashboard
window and a slide-in overlay, with the last 15 minutes of history kept in
memory. Its disk map shows where the space of a chosen folder goes.
.
The package manager keeps this copy up to date; the app's own updater is off.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, not linked: per-process traffic (ss) and opening links and folders.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/QuarnoPackageStaging.cmake")
set(CPACK_QUARNO_COPYRIGHT_FILE "${PROJECT_SOURCE_DIR}/Sources/QuarnoTirel/Desktop/copyright")
include(CPack)
