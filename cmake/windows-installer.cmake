# The Windows installer, velorin-<version>-windows-x64-setup.exe, made with
# makensis beside velorin.exe in the Windows build (scripts/package.sh
# copies it into dist/).
find_program(MAKENSIS makensis REQUIRED)
set(PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in ${PACKAGING_OUT}/windows/README.txt @ONLY
               NEWLINE_STYLE CRLF)
set(VELORIN_SETUP ${PROJECT_BINARY_DIR}/velorin-${PROJECT_VERSION}-windows-x64-setup.exe)
add_custom_command(
  OUTPUT ${VELORIN_SETUP}
  COMMAND bash ${PROJECT_SOURCE_DIR}/packaging/windows/make-setup.sh ${PROJECT_VERSION} $<TARGET_FILE:velorin>
          ${PACKAGING_OUT}/windows/README.txt ${VELORIN_SETUP}
  DEPENDS velorin ${PROJECT_SOURCE_DIR}/packaging/windows/velorin.nsi
          ${PROJECT_SOURCE_DIR}/packaging/windows/make-setup.sh ${PACKAGING_OUT}/windows/README.txt
          ${PROJECT_SOURCE_DIR}/web/art/velorin.ico
  COMMENT "Making the Windows installer")
add_custom_target(velorin_setup ALL DEPENDS ${VELORIN_SETUP})
