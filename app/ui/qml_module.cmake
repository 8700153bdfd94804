# The QML module "Tavro": the views in QML, their view-models and painted pieces in C++, all built into
# tavro_ui. The QML files land in the resources under qrc:/qt/qml/Tavro/ui/ (see ui_module.h).
#
# Included from app/CMakeLists.txt rather than added as a subdirectory: the module's generated sources carry
# source-file properties, which CMake keeps per directory, so they must be declared where tavro_ui is.
set_source_files_properties(ui/shared/AppMotion.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

tavro_layer(tavro_ui ui)
qt_add_qml_module(tavro_ui
  URI Tavro
  VERSION 1.0
  RESOURCE_PREFIX /qt/qml
  NO_PLUGIN
  OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/qml/Tavro
  SOURCES
    ui/ui_module.h ui/ui_module.cpp
    ui/ui_hooks.h
    ui/ui_layout.h
    ui/ui_language.h ui/ui_language.cpp
    ui/tavro_app_model.h ui/tavro_app_model.cpp
    ui/shared/theme_colors.h ui/shared/theme.h
    ui/shared/app_motion.h ui/shared/app_motion.cpp
    ui/shared/logo_painter.h ui/shared/logo_painter.cpp
    ui/shared/logo_item.h ui/shared/logo_item.cpp
    ui/shared/icon_painter.h ui/shared/icon_painter.cpp
    ui/shared/icon_item.h ui/shared/icon_item.cpp
    ui/shared/format_bytes.h ui/shared/format_bytes.cpp
    ui/shared/reveal_file.h ui/shared/reveal_file.cpp
    ui/shared/file_pickers.h ui/shared/file_pickers.cpp
    ui/shared/transfers_overlay_model.h ui/shared/transfers_overlay_model.cpp
    ui/shared/peer_page_model.h ui/shared/peer_page_model.cpp
    ui/settings/device_section_model.h ui/settings/device_section_model.cpp
    ui/settings/language_section_model.h ui/settings/language_section_model.cpp
    ui/settings/permission_row_model.h ui/settings/permission_row_model.cpp
    ui/settings/permissions_model.h ui/settings/permissions_model.cpp
    ui/settings/web_viewing_model.h ui/settings/web_viewing_model.cpp
    ui/settings/qr_code_item.h ui/settings/qr_code_item.cpp
    ui/setup/setup_view_model.h ui/setup/setup_view_model.cpp
    ui/viewer/viewer_texts.h ui/viewer/viewer_texts.cpp
    ui/viewer/control_bar_model.h ui/viewer/control_bar_model.cpp
    ui/viewer/connect_chooser_model.h ui/viewer/connect_chooser_model.cpp
    ui/viewer/viewer_page_model.h ui/viewer/viewer_page_model.cpp
    ui/viewer/remote_image_item.h ui/viewer/remote_image_item.cpp
    ui/viewer/remote_viewport_item.h ui/viewer/remote_viewport_item.cpp
    ui/camera/camera_texts.h ui/camera/camera_texts.cpp
    ui/camera/camera_page_model.h ui/camera/camera_page_model.cpp
    ui/approval/approval_prompt_model.h ui/approval/approval_prompt_model.cpp
    ui/home/home_texts.h ui/home/home_texts.cpp
    ui/home/radar_painter.h ui/home/radar_painter.cpp
    ui/home/radar_item.h ui/home/radar_item.cpp
    ui/home/peer_list_model.h ui/home/peer_list_model.cpp
    ui/home/add_address_model.h ui/home/add_address_model.cpp
    ui/home/home_view_model.h ui/home/home_view_model.cpp
    ui/settings/settings_view_model.h ui/settings/settings_view_model.cpp
  QML_FILES
    ui/TavroApp.qml
    ui/Shell.qml
    ui/BackgroundNote.qml
    ui/NavDestination.qml
    ui/shared/AppMotion.qml
    ui/shared/Dot.qml
    ui/shared/PulseDot.qml
    ui/shared/StatusPill.qml
    ui/shared/Announcement.qml
    ui/shared/FocusFollower.qml
    ui/shared/SectionCard.qml
    ui/shared/LogoMark.qml
    ui/shared/LogoLockup.qml
    ui/shared/Btn.qml
    ui/shared/BtnBody.qml
    ui/shared/Sep.qml
    ui/shared/StaggerIn.qml
    ui/shared/FilledButton.qml
    ui/shared/TextButton.qml
    ui/shared/BodyText.qml
    ui/shared/PageFade.qml
    ui/shared/TransfersOverlay.qml
    ui/shared/TransferRow.qml
    ui/shared/RowAction.qml
    ui/shared/Tip.qml
    ui/shared/FilePickerSheet.qml
    ui/shared/PickerChoice.qml
    ui/shared/FloatingBar.qml
    ui/shared/Notice.qml
    ui/settings/DeviceSection.qml
    ui/settings/HostingSection.qml
    ui/settings/PermissionRow.qml
    ui/settings/SettingsPage.qml
    ui/setup/SetupPage.qml
    ui/setup/Step.qml
    ui/shared/OsTile.qml
    ui/home/HomePage.qml
    ui/viewer/ViewerPage.qml
    ui/viewer/StatusOverlay.qml
    ui/viewer/DropHint.qml
    ui/viewer/ControlBar.qml
    ui/viewer/QualityMenu.qml
    ui/viewer/ConnectSheet.qml
    ui/viewer/ConnectChooser.qml
    ui/viewer/ConnectOption.qml
    ui/camera/CameraPage.qml
    ui/camera/CameraBar.qml
    ui/camera/CameraMenu.qml
    ui/camera/FeedHelpDialog.qml
    ui/shared/OutlinedButton.qml
    ui/approval/ApprovalWindow.qml
    ui/home/Radar.qml
    ui/home/DeviceCard.qml
    ui/home/AddAddressDialog.qml
    ui/settings/SwitchRow.qml
    ui/settings/QualitySection.qml
    ui/settings/SegmentedChoice.qml
    ui/settings/DiagnosticsSection.qml
    ui/settings/TrustedSection.qml
    ui/settings/WebViewingRow.qml
    ui/settings/LanguageSection.qml
)

# The line icons, one SVG file each, under :/icons/NAME.svg: a file added to the folder is an icon by its name.
file(GLOB tavro_icons CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/shared/icons/*.svg)
qt_add_resources(tavro_ui icons PREFIX /icons BASE ${CMAKE_CURRENT_SOURCE_DIR}/ui/shared/icons FILES ${tavro_icons})

# The type registration generated for the module includes each registered header by its file name.
target_include_directories(tavro_ui PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/ui ${CMAKE_CURRENT_SOURCE_DIR}/ui/shared ${CMAKE_CURRENT_SOURCE_DIR}/ui/settings
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/setup ${CMAKE_CURRENT_SOURCE_DIR}/ui/viewer ${CMAKE_CURRENT_SOURCE_DIR}/ui/camera
  ${CMAKE_CURRENT_SOURCE_DIR}/ui/approval ${CMAKE_CURRENT_SOURCE_DIR}/ui/home)
target_link_libraries(tavro_ui
  PUBLIC Qt6::Core Qt6::Gui Qt6::Qml Qt6::Quick Qt6::DBus QCoro6::Core
  PRIVATE Qt6::Widgets Qt6::QuickControls2 Qt6::Svg PkgConfig::QRENCODE
    tavro_core tavro_transfer tavro_discovery tavro_host_logic tavro_viewer tavro_services)
# The C++ that qmlcachegen writes for the QML files names its lambda parameters as it likes.
get_target_property(tavro_ui_sources tavro_ui SOURCES)
list(FILTER tavro_ui_sources INCLUDE REGEX "/\\.rcc/qmlcache/")
set_source_files_properties(${tavro_ui_sources} PROPERTIES COMPILE_OPTIONS -Wno-shadow)
