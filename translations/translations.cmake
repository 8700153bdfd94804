# The window's texts in other languages: one .ts file per language under translations/, compiled by lrelease
# into .qm files that are built into tavro_ui under :/i18n/. English is the source text and has no file.
#
# After adding or changing texts, `./dev translations` runs lupdate over every source of the application
# (C++ and QML) and updates the .ts files; the translators then fill in what it marks unfinished, and the
# translation check (ctest -L i18n) names every entry still missing.
set(tavro_languages de fr es pt_BR it pl zh_CN ja)
set(tavro_ts_files)
foreach(lang IN LISTS tavro_languages)
  list(APPEND tavro_ts_files ${PROJECT_SOURCE_DIR}/translations/kelvane-tavro_${lang}.ts)
endforeach()
file(GLOB_RECURSE tavro_translated_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h ${PROJECT_SOURCE_DIR}/app/*.qml)
qt_add_translations(tavro_ui
  TS_FILES ${tavro_ts_files}
  SOURCES ${tavro_translated_sources}
  RESOURCE_PREFIX /i18n
  LUPDATE_OPTIONS -no-obsolete -locations relative
  LRELEASE_OPTIONS -silent)
