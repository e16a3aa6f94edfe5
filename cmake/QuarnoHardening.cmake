# Hardened builds of the programs we ship (both installs read untrusted input: /proc, archives,
# servers). The flags are Debian's own (`dpkg-buildflags` with hardening=+all) where that tool
# exists, so a package build matches what the distribution would use; elsewhere the same set is
# given by hand. Debian 12's dpkg does not yet add stack-clash or control-flow protection, so those
# two are added wherever the compiler takes them.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

find_program(QUARNO_DPKG_BUILDFLAGS dpkg-buildflags)
if(QUARNO_DPKG_BUILDFLAGS)
  foreach(kind IN ITEMS CPPFLAGS CXXFLAGS CFLAGS LDFLAGS)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "${QUARNO_DPKG_BUILDFLAGS}" --get ${kind}
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE quarno_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
else()
  set(quarno_CPPFLAGS "-D_FORTIFY_SOURCE=2")
  set(quarno_CXXFLAGS "-g -O2 -fstack-protector-strong -Wformat -Werror=format-security")
  set(quarno_CFLAGS "${quarno_CXXFLAGS}")
  set(quarno_LDFLAGS "-Wl,-z,relro -Wl,-z,now")
endif()
foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "quarno_has${flag}" probe)
  check_cxx_compiler_flag(${flag} ${probe})
  if(${probe} AND NOT quarno_CXXFLAGS MATCHES "${flag}")
    string(APPEND quarno_CXXFLAGS " ${flag}")
    string(APPEND quarno_CFLAGS " ${flag}")
  endif()
endforeach()

# The optimisation level comes with these flags (-O2, which _FORTIFY_SOURCE needs), not with the
# build type's own.
string(APPEND CMAKE_CXX_FLAGS " ${quarno_CPPFLAGS} ${quarno_CXXFLAGS}")
string(APPEND CMAKE_C_FLAGS " ${quarno_CPPFLAGS} ${quarno_CFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${quarno_LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${quarno_LDFLAGS}")
foreach(config IN ITEMS RELEASE RELWITHDEBINFO MINSIZEREL)
  set(CMAKE_CXX_FLAGS_${config} "-DNDEBUG")
  set(CMAKE_C_FLAGS_${config} "-DNDEBUG")
endforeach()
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
