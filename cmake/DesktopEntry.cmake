# The desktop entry is written when installing, not when configuring: its Path= names the
# database under the prefix actually installed to (cmake --install --prefix DIR, or the
# package's /usr), and its MimeType= lists the types whose readers were installed with it.
# Included after every other install rule, so the converters are in place by then.
include(GNUInstallDirs)
set(ORVANE_DESKTOP_IN ${PROJECT_SOURCE_DIR}/resources/orvane32.desktop.in)
set(ORVANE_DESKTOP_OUT ${CMAKE_BINARY_DIR}/install/orvane32.desktop)
install(CODE "
    set(ORVANE_INSTALL_DATABASE_DIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/orvane32/database\")
    # Rich text always; Write files when the Write converter was installed.
    set(ORVANE_MIME_TYPES \"text/rtf;application/rtf;\")
    if(EXISTS \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}/orvane32/converters/WRITE32.WPC\")
        string(APPEND ORVANE_MIME_TYPES \"application/x-mswrite;\")
    endif()
    configure_file(\"${ORVANE_DESKTOP_IN}\" \"${ORVANE_DESKTOP_OUT}\" @ONLY)
")
install(FILES ${ORVANE_DESKTOP_OUT} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
