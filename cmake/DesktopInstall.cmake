# Installation into a prefix: the program, its menu entry, its file types and its icon.
#   cmake --install build/release --prefix ~/.local
include(GNUInstallDirs)

install(TARGETS quillotan-tonvarium RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/quillotan-tonvarium.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# The icon is drawn separately; until it is there the menu entry shows the desktop's default one.
install(FILES ${CMAKE_SOURCE_DIR}/resources/ApplicationIcon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/512x512/apps
        RENAME quillotan-tonvarium.png
        OPTIONAL)

# The menu entry names the program by its full path in the prefix given at install time, so it
# starts even before that prefix's bin folder is on the desktop session's PATH (~/.local/bin is
# added only at the next login, and only when it existed then). Exec quoting: backslash, double
# quote, backquote and dollar are escaped inside the quotes, then every backslash is doubled and
# every percent sign written twice.
set(TONVARIUM_DESKTOP_ENTRY ${CMAKE_SOURCE_DIR}/desktop/quillotan-tonvarium.desktop)
set(TONVARIUM_DESKTOP_ENTRY_STAGED ${CMAKE_BINARY_DIR}/desktop/quillotan-tonvarium.desktop)
string(CONFIGURE [[
    if(IS_ABSOLUTE "@CMAKE_INSTALL_BINDIR@")
        set(tonvarium_program "@CMAKE_INSTALL_BINDIR@/quillotan-tonvarium")
    else()
        set(tonvarium_program "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_BINDIR@/quillotan-tonvarium")
    endif()
    foreach(special "\\" "\"" "`" "$")
        string(REPLACE "${special}" "\\${special}" tonvarium_program "${tonvarium_program}")
    endforeach()
    string(REPLACE "\\" "\\\\" tonvarium_program "${tonvarium_program}")
    string(REPLACE "\n" "\\n" tonvarium_program "${tonvarium_program}")
    string(REPLACE "%" "%%" tonvarium_program "${tonvarium_program}")

    file(READ "@TONVARIUM_DESKTOP_ENTRY@" tonvarium_entry)
    string(REPLACE "\nExec=quillotan-tonvarium " "\nExec=\"${tonvarium_program}\" "
           tonvarium_entry "${tonvarium_entry}")
    file(WRITE "@TONVARIUM_DESKTOP_ENTRY_STAGED@" "${tonvarium_entry}")
    file(INSTALL "@TONVARIUM_DESKTOP_ENTRY_STAGED@"
         DESTINATION "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@/applications")

    # The desktop reads the type and menu caches, not the files themselves. A staged install
    # (DESTDIR, for a package) leaves them to the package manager.
    if("$ENV{DESTDIR}" STREQUAL "")
        set(tonvarium_share "${CMAKE_INSTALL_PREFIX}/@CMAKE_INSTALL_DATADIR@")
        find_program(tonvarium_update_mime update-mime-database)
        if(tonvarium_update_mime)
            execute_process(COMMAND "${tonvarium_update_mime}" "${tonvarium_share}/mime")
        endif()
        find_program(tonvarium_update_desktop update-desktop-database)
        if(tonvarium_update_desktop)
            execute_process(COMMAND "${tonvarium_update_desktop}" -q "${tonvarium_share}/applications")
        endif()
        find_program(tonvarium_update_icons gtk-update-icon-cache)
        if(tonvarium_update_icons AND EXISTS "${tonvarium_share}/icons/hicolor/icon-theme.cache")
            execute_process(COMMAND "${tonvarium_update_icons}" -q -t -f "${tonvarium_share}/icons/hicolor")
        endif()
    endif()
]] TONVARIUM_DESKTOP_INSTALL_CODE @ONLY)
install(CODE "${TONVARIUM_DESKTOP_INSTALL_CODE}")
