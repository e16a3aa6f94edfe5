# Runs inside CPack once the package's files are staged, before the package is made: the
# packaged copy belongs to the package manager, so it carries no update feed of its own and
# says who updates it; Debian wants the copyright file beside it.
set(staging "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(info_path "${staging}/lib/quarno-tirel/Info.json")
if(NOT EXISTS "${info_path}")
  message(FATAL_ERROR "The staged package has no ${info_path}")
endif()
file(READ "${info_path}" info)
foreach(key IN ITEMS QuarnoUpdateFeedURL QuarnoUpdatePublicKey)
  string(JSON info REMOVE "${info}" "${key}")
endforeach()
string(JSON info SET "${info}" QuarnoPackageManager "\"apt\"")
file(WRITE "${info_path}" "${info}\n")
# file(COPY), not file(INSTALL): CPack runs this with DESTDIR set to the staging folder.
file(COPY "${CPACK_QUARNO_COPYRIGHT_FILE}" DESTINATION "${staging}/share/doc/quarno-tirel")
