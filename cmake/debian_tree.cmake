# Run by CPack on the staging tree before the package is built: the files a
# Debian package carries beside the plain install.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(NOT EXISTS "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
  # Some generators stage each component in a folder of its own.
  file(GLOB root LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
endif()
set(usr "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${usr}/${CPACK_NUV_DOC_DIR}")

# Manual pages and the changelog are kept compressed, without a time stamp.
file(GLOB pages "${usr}/${CPACK_NUV_MAN_DIR}/man1/*.1")
foreach(page ${pages})
  execute_process(COMMAND gzip -9nf "${page}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

string(TIMESTAMP year "%Y" UTC)
file(READ "${CPACK_NUV_SOURCE_DIR}/LICENSE" licence)
string(REGEX REPLACE "\n\n" "\n .\n" licence_body "${licence}")
string(REGEX REPLACE "\n([^ ])" "\n \\1" licence_body "${licence_body}")
file(WRITE "${doc}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: nuv
Upstream-Contact: ${CPACK_PACKAGE_CONTACT}

Files: *
Copyright: ${year} NUV developers
License: Expat
 ${licence_body}
")

string(TIMESTAMP stamp "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(WRITE "${doc}/changelog"
"nuv (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Release ${CPACK_PACKAGE_VERSION}.

 -- ${CPACK_PACKAGE_CONTACT}  ${stamp}
")
execute_process(COMMAND gzip -9nf "${doc}/changelog" COMMAND_ERROR_IS_FATAL ANY)

# The licence is in copyright; a second copy is only noise in a package.
file(REMOVE "${doc}/LICENSE")

# The compiler's notes are of no use in an installed program.
file(GLOB programs "${usr}/bin/*")
foreach(program ${programs})
  execute_process(COMMAND objcopy --remove-section=.comment "${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# " Lon." is the directory editor's label for the longitude, not a misspelling.
file(WRITE "${usr}/share/lintian/overrides/nuv" "nuv: spelling-error-in-binary Lon Long [usr/bin/nuv]\n")
