# The browser page's catalogues, one JSON file per language of the window (translations.cmake), made at build
# time by web_catalogue.py from the .ts files (texts the window shows too) and app/web/i18n/ (the page's own
# texts), and served from the program's resources under /i18n/. Included where the page's resources are added.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(tavro_web_languages de fr es pt_BR it pl zh_CN ja)
set(tavro_web_catalogue_dir ${CMAKE_CURRENT_BINARY_DIR}/web_i18n)
set(tavro_web_catalogues)
set(tavro_web_catalogue_inputs ${PROJECT_SOURCE_DIR}/translations/web_catalogue.py ${PROJECT_SOURCE_DIR}/app/web/index.html)
file(GLOB tavro_web_scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/js/*.js)
list(APPEND tavro_web_catalogue_inputs ${tavro_web_scripts})
foreach(lang IN LISTS tavro_web_languages)
  list(APPEND tavro_web_catalogues ${tavro_web_catalogue_dir}/i18n/${lang}.json)
  list(APPEND tavro_web_catalogue_inputs ${PROJECT_SOURCE_DIR}/translations/kelvane-tavro_${lang}.ts
    ${PROJECT_SOURCE_DIR}/app/web/i18n/${lang}.json)
endforeach()
add_custom_command(OUTPUT ${tavro_web_catalogues}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/translations/web_catalogue.py ${PROJECT_SOURCE_DIR}/app/web
    ${PROJECT_SOURCE_DIR}/translations ${tavro_web_catalogue_dir}/i18n ${tavro_web_languages}
  DEPENDS ${tavro_web_catalogue_inputs}
  COMMENT "Making the browser page's catalogues"
  VERBATIM)
set_source_files_properties(${tavro_web_catalogues} PROPERTIES GENERATED TRUE)
qt_add_resources(tavro_host_logic web_catalogues PREFIX /web BASE ${tavro_web_catalogue_dir}
  FILES ${tavro_web_catalogues})
