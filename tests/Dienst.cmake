# The recorder's user unit: systemd-analyze accepts it as the package installs it, with
# ExecStart pointing at the built winquarnctl (verify wants a program that is there). A
# start through the user manager needs one; without it that part is skipped, saying why.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${ZIEL})
configure_file(${QUELLE} ${ZIEL}/winquarn-aufzeichnung.service @ONLY)
file(READ ${ZIEL}/winquarn-aufzeichnung.service einheit)
if(einheit MATCHES "@[A-Z_]+@")
  message(FATAL_ERROR "the unit keeps an unreplaced placeholder: ${CMAKE_MATCH_0}")
endif()
foreach(zeile "Type=notify" "Restart=on-failure" "NoNewPrivileges=yes" "ProtectSystem=strict"
              "ExecStart=${WINQUARNCTL} aufzeichnen")
  string(FIND "${einheit}" "\n${zeile}\n" stelle)
  if(stelle LESS 0)
    message(FATAL_ERROR "the unit lacks ${zeile}")
  endif()
endforeach()
if(einheit MATCHES "\n(PrivateDevices|DeviceAllow|DevicePolicy|ProtectClock|ProtectKernelLogs)=")
  message(FATAL_ERROR "the unit shuts out the serial device: ${CMAKE_MATCH_1}")
endif()

find_program(SYSTEMD_ANALYZE systemd-analyze REQUIRED)
execute_process(COMMAND ${SYSTEMD_ANALYZE} verify --man=no ${ZIEL}/winquarn-aufzeichnung.service
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(NOT ergebnis EQUAL 0 OR NOT ausgabe STREQUAL "")
  message(FATAL_ERROR "systemd-analyze verify rejects the unit (${ergebnis}):\n${ausgabe}")
endif()

find_program(SYSTEMCTL systemctl)
set(verwalter 1)
if(SYSTEMCTL)
  execute_process(COMMAND ${SYSTEMCTL} --user show-environment RESULT_VARIABLE verwalter OUTPUT_QUIET
                  ERROR_VARIABLE grund)
endif()
if(NOT verwalter EQUAL 0)
  string(STRIP "${grund}" grund)
  message(STATUS "start through systemctl --user skipped: no systemd user manager here (${grund})")
  return()
endif()
# The unit's service lines as a transient unit of the user's manager, against a settings
# file in a home of its own whose port is no device: the manager starts the recorder under
# the unit's hardening; it waits for its port and never says it is ready, so the manager
# stops it after a short start time-out, and it ends as SIGTERM ends it, with exit code 0.
file(MAKE_DIRECTORY ${ZIEL}/heim)
file(WRITE ${ZIEL}/heim/WinQuarn.INI "[Schnittstellen]\r\nCOM1=${ZIEL}/kein-geraet\r\n")
string(REGEX MATCH "\n\\[Service\\]\n(.*)\n\\[Install\\]" dienst "${einheit}")
string(REPLACE "\n" ";" zeilen "${CMAKE_MATCH_1}")
set(eigenschaften)
foreach(zeile ${zeilen})
  if(zeile MATCHES "^[A-Za-z]+=" AND NOT zeile MATCHES "^ExecStart=")
    list(APPEND eigenschaften -p "${zeile}")
  endif()
endforeach()
execute_process(COMMAND systemd-run --user --wait --collect ${eigenschaften} -p Restart=no -p TimeoutStartSec=10
                        -E XDG_CONFIG_HOME=${ZIEL}/heim -E WINQUARN_PROGRAMMDATEI=${ZIEL}/heim/winquarn
                        ${WINQUARNCTL} aufzeichnen
                RESULT_VARIABLE ergebnis OUTPUT_VARIABLE ausgabe ERROR_VARIABLE ausgabe)
if(NOT ausgabe MATCHES "result: timeout" OR NOT ausgabe MATCHES "status=0")
  message(FATAL_ERROR "the recorder under the user manager did not wait for its port and end on SIGTERM:\n${ausgabe}")
endif()
