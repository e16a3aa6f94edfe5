# The app's translations: Translations/quarno-tirel_<language>.ts, compiled by Qt's lrelease into
# .qm files that are built into the program under :/i18n, so every install carries them and the
# program finds them wherever it lives. Debian 12 ships lrelease in qt6-l10n-tools, but Qt's CMake
# functions for it only with Designer and Assistant (qt6-tools-dev), so the rule is our own.
find_program(QUARNO_LRELEASE lrelease HINTS /usr/lib/qt6/bin "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)

# Compiles the catalogues and builds them into <target> as the resource AppTranslations (the
# code that loads them names it with Q_INIT_RESOURCE, so a static library keeps it).
function(quarno_add_translations target)
  file(GLOB ts_files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/Translations/quarno-tirel_*.ts")
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/i18n")
  set(qm_files "")
  set(entries "")
  foreach(ts IN LISTS ts_files)
    get_filename_component(name "${ts}" NAME_WE)
    set(qm "${folder}/${name}.qm")
    add_custom_command(OUTPUT "${qm}"
      COMMAND "${QUARNO_LRELEASE}" -silent "${ts}" -qm "${qm}"
      DEPENDS "${ts}" COMMENT "Compiling ${name}.ts" VERBATIM)
    list(APPEND qm_files "${qm}")
    string(APPEND entries "    <file>${name}.qm</file>\n")
  endforeach()
  set(qrc "${folder}/AppTranslations.qrc")
  file(GENERATE OUTPUT "${qrc}" CONTENT "<RCC>\n  <qresource prefix=\"/i18n\">\n${entries}  </qresource>\n</RCC>\n")
  set(cpp "${folder}/qrc_AppTranslations.cpp")
  add_custom_command(OUTPUT "${cpp}"
    COMMAND Qt6::rcc --name AppTranslations --output "${cpp}" "${qrc}"
    DEPENDS ${qm_files} "${qrc}" VERBATIM)
  set_source_files_properties("${cpp}" PROPERTIES SKIP_AUTOGEN ON)
  target_sources(${target} PRIVATE "${cpp}")
endfunction()
