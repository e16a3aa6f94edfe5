# What scripts/package needs to know of the build: the package's version, with the build number
# in it so the package manager sees every new build as newer, and who maintains it.
set(QUARNO_PACKAGE_MAINTAINER "quarno Tirel developers <tirel@quarno.invalid>" CACHE STRING "Maintainer of the Debian package")
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/package.env" CONTENT
"version=${PROJECT_VERSION}+${QUARNO_BUILD_NUMBER}
maintainer=${QUARNO_PACKAGE_MAINTAINER}
")
