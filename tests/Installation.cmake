# Installs the built program into a temporary root and checks that a desktop would find it:
# program, simulator, help page, menu entry, icons and metainfo, and that the entry files
# pass the validators where those are installed.
file(REMOVE_RECURSE ${ZIEL})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${ZIEL} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE ergebnis OUTPUT_QUIET)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${ergebnis}")
endif()
set(erwartet
  usr/bin/winquarn
  usr/bin/quarn-sim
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
find_program(DESKTOP_VALIDATE desktop-file-validate)
if(DESKTOP_VALIDATE)
  execute_process(COMMAND ${DESKTOP_VALIDATE} ${ZIEL}/usr/share/applications/de.mervold.WinQuarn.desktop
                  RESULT_VARIABLE ergebnis)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects the menu entry")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${ZIEL}/usr/share/metainfo/de.mervold.WinQuarn.metainfo.xml
                  RESULT_VARIABLE ergebnis)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "appstreamcli rejects the metainfo file")
  endif()
endif()
