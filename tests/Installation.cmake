# Installs the built program into a temporary root and checks that a desktop would find it:
# program, simulator, help page, menu entry, icons and metainfo; that the entry files pass
# the validators; and that the menu entry lists the program once and knows its window.
cmake_policy(SET CMP0057 NEW)
file(REMOVE_RECURSE ${ZIEL})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ZIEL} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${ergebnis}")
endif()
set(erwartet
  usr/bin/winquarn
  usr/bin/winquarnctl
  usr/libexec/winquarn/winquarn-aufzeichnung
  usr/bin/quarn-sim
  usr/lib/systemd/user/winquarn-aufzeichnung.service
  usr/share/winquarn/winquarn.html
  usr/share/applications/de.mervold.WinQuarn.desktop
  usr/share/metainfo/de.mervold.WinQuarn.metainfo.xml
  usr/share/icons/hicolor/16x16/apps/winquarn.png
  usr/share/icons/hicolor/48x48/apps/winquarn.png
  usr/share/icons/hicolor/scalable/apps/winquarn.svg)
foreach(datei ${erwartet})
  if(NOT EXISTS ${ZIEL}/${datei})
    message(FATAL_ERROR "missing after install: ${datei}")
  endif()
endforeach()
# The validators are part of the install list: without them this test would only see that
# the files exist.
find_program(DESKTOP_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_VALIDATE OR NOT APPSTREAMCLI)
  message(FATAL_ERROR "desktop-file-validate or appstreamcli missing: run scripts/deps")
endif()
set(eintrag ${ZIEL}/usr/share/applications/de.mervold.WinQuarn.desktop)
execute_process(COMMAND ${DESKTOP_VALIDATE} ${eintrag} RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "desktop-file-validate rejects the menu entry")
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${ZIEL}/usr/share/metainfo/de.mervold.WinQuarn.metainfo.xml
                RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "appstreamcli rejects the metainfo file")
endif()

# One main category, or the menu shows the program once under each.
file(STRINGS ${eintrag} kategorien REGEX "^Categories=")
set(hauptkategorien AudioVideo Audio Video Development Education Game Graphics Network Office Science Settings
    System Utility)
string(REGEX REPLACE "^Categories=" "" kategorien "${kategorien}")
# file(STRINGS) escapes the separators; unescaped, the value is a list.
string(REPLACE "\\;" ";" kategorien "${kategorien}")
set(gefunden)
foreach(k ${kategorien})
  if(k IN_LIST hauptkategorien)
    list(APPEND gefunden ${k})
  endif()
endforeach()
if(NOT gefunden STREQUAL "Office" OR NOT "Telephony" IN_LIST kategorien)
  message(FATAL_ERROR "the menu entry's categories should be Office and Telephony, main ones: ${gefunden}")
endif()

# The running window is matched to its entry by its class, which is the application name.
file(STRINGS ${QUELLEN}/src/app/main.cpp name REGEX "setApplicationName")
string(REGEX MATCH "QStringLiteral\\(\"([^\"]+)\"\\)" name "${name}")
file(STRINGS ${eintrag} klasse REGEX "^StartupWMClass=")
if(NOT CMAKE_MATCH_1 OR NOT klasse STREQUAL "StartupWMClass=${CMAKE_MATCH_1}")
  message(FATAL_ERROR "StartupWMClass '${klasse}' does not name the window's class '${CMAKE_MATCH_1}'")
endif()

# winquarnctl aufzeichnen finds the recorder where the install put it: with no port chosen
# the recorder says so and goes on trying (it is stopped after a few seconds), where
# winquarnctl alone would end at once for want of it. The recorder runs all day and
# carries neither the statement's nor the workbook's libraries.
file(MAKE_DIRECTORY ${ZIEL}/heim)
file(WRITE ${ZIEL}/heim/WinQuarn.INI "[Allgemein]\r\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME=${ZIEL}/heim
                        WINQUARN_PROGRAMMDATEI=${ZIEL}/heim/winquarn ${ZIEL}/usr/bin/winquarnctl aufzeichnen
                TIMEOUT 5 RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(NOT ausgabe MATCHES "[0-9] Fehler: ")
  message(FATAL_ERROR "the installed winquarnctl aufzeichnen did not reach the recorder (${ergebnis}):\n${ausgabe}")
endif()
execute_process(COMMAND readelf -d ${ZIEL}/usr/libexec/winquarn/winquarn-aufzeichnung OUTPUT_VARIABLE dynamisch
                RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0 OR dynamisch MATCHES "NEEDED[^\n]*\\[(libQt6Gui|libQt6Widgets|libxlsxwriter)")
  message(FATAL_ERROR "the recorder links ${CMAKE_MATCH_1}:\n${dynamisch}")
endif()
