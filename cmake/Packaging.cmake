# Manual pages, AppStream metadata and package documents, and `cpack -G DEB` for a .deb of
# everything `cmake --install` puts in place. Other install rules stay beside their targets;
# a new part of the program needs only its own install() to be packaged too.
include(GNUInstallDirs)

# Manual pages go in compressed, as every Debian manual page does (gzip -n: reproducible).
find_program(ORVANE_GZIP gzip REQUIRED)
set(ORVANE_DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/install)
set(ORVANE_GZIPPED "")
foreach(source man/orvane32.1 man/orvane.1 debian/changelog)
    get_filename_component(name ${source} NAME)
    set(out ${ORVANE_DOC_BUILD_DIR}/${name}.gz)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANE_DOC_BUILD_DIR}
        COMMAND ${ORVANE_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/resources/${source} > ${out}
        DEPENDS ${PROJECT_SOURCE_DIR}/resources/${source}
        VERBATIM)
    list(APPEND ORVANE_GZIPPED ${out})
endforeach()
add_custom_target(orvane_install_documents ALL DEPENDS ${ORVANE_GZIPPED})

install(FILES ${ORVANE_DOC_BUILD_DIR}/orvane32.1.gz ${ORVANE_DOC_BUILD_DIR}/orvane.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/resources/orvane32.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.varnelhouse.orvane32.metainfo.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orvane32)
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright
    ${ORVANE_DOC_BUILD_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvane32)

set(CPACK_PACKAGE_NAME orvane32)
set(CPACK_PACKAGE_VENDOR Varnelhouse)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Varnelhouse <orvane32@varnelhouse.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mineral encyclopedia with reports built on the fly")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvane32 shows reports on minerals and on the places where they are\n\
found, built on the fly from its own database: formulae, crystal systems,\n\
physical properties and localities, with short articles. The package holds\n\
the window program, the orvane command-line tool and the database.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Word files open through the office suite; mail goes through the desktop's mail client.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer-nogui | libreoffice-writer, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://varnelhouse.org/orvane32")
include(CPack)
