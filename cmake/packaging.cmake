# The installed form of the program: the manual page, the install tree, the
# Debian package, and the checks that run the built program from outside.
include(GNUInstallDirs)

# ---- the manual page, written in scdoc and built with the program
find_program(SCDOC_PROGRAM scdoc)
set(NUV_MAN_SOURCE ${PROJECT_SOURCE_DIR}/docs/nuv.1.scd)
set(NUV_MAN_PAGE ${PROJECT_BINARY_DIR}/nuv.1)
if(SCDOC_PROGRAM)
  add_custom_command(OUTPUT ${NUV_MAN_PAGE}
    COMMAND ${SCDOC_PROGRAM} < ${NUV_MAN_SOURCE} > ${NUV_MAN_PAGE}
    DEPENDS ${NUV_MAN_SOURCE}
    COMMENT "Building the manual page nuv(1)"
    VERBATIM)
  add_custom_target(nuv_man_page ALL DEPENDS ${NUV_MAN_PAGE})
else()
  message(WARNING "scdoc not found: the manual page is neither built nor installed")
endif()

# ---- the install tree
install(TARGETS nuv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(SCDOC_PROGRAM)
  install(FILES ${NUV_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES README.md LICENSE docs/guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ARCHITECTURE.md DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
install(DIRECTORY examples/net/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nuv/examples/net)
install(FILES share/bash-completion/completions/nuv DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# ---- the Debian package: make package (cpack -G DEB)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "NUV developers <nuv@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sked book of a moonbounce (EME) and VHF net")
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "NUV is a full-screen terminal program that keeps the schedule book of a
net of radio amateurs who make moonbounce and VHF contacts by appointment.
It shows a station's skeds, warns of clashes, gives the Moon's position,
polarisation offset and path loss for both stations, finds common moon
windows, and saves and merges the books of other net stations.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/nuv")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Debian's own files (copyright, changelog) and its compressed manual page are
# made in the staging tree only, so a plain install keeps its plain page.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_tree.cmake)
set(CPACK_NUV_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_NUV_DOC_DIR ${CMAKE_INSTALL_DOCDIR})
set(CPACK_NUV_MAN_DIR ${CMAKE_INSTALL_MANDIR})
include(CPack)

# ---- checks of the built program from outside: the command line without a
# terminal, the install tree, the bash completion, the manual page
if(NOT NUV_SANITIZE)
  add_test(NAME command_line COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/command_line_test.sh $<TARGET_FILE:nuv>)
  add_test(NAME deps_script COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/deps_test.sh ${PROJECT_SOURCE_DIR}/scripts/deps.sh)
  add_test(NAME install_tree COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_tree_test.sh ${PROJECT_BINARY_DIR})
  add_test(NAME completion COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/completion_test.sh)
  add_test(NAME man_page COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/man_page_test.sh ${NUV_MAN_PAGE} ${PROJECT_SOURCE_DIR}/README.md)
endif()
