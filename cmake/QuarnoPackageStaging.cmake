# Run by scripts/package on the staged /usr tree (STAGING) before it becomes the package: the
# packaged copy belongs to the package manager, so it carries no update feed of its own and says
# who updates it.
set(info_path "${STAGING}/lib/quarno-tirel/Info.json")
if(NOT EXISTS "${info_path}")
  message(FATAL_ERROR "The staged package has no ${info_path}")
endif()
file(READ "${info_path}" info)
foreach(key IN ITEMS QuarnoUpdateFeedURL QuarnoUpdatePublicKey)
  string(JSON info REMOVE "${info}" "${key}")
endforeach()
string(JSON info SET "${info}" QuarnoPackageManager "\"apt\"")
file(WRITE "${info_path}" "${info}\n")
