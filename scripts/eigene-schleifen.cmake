# Fails when a source file under QUELLEN runs an event loop of its own: processEvents,
# a QEventLoop, a dialog's exec() or a static dialog helper that runs one inside it.
# Whatever fell due during such a loop would run in the middle of whoever opened it, a
# conversation with the device among them. Allowed: the program's one loop in app/main.cpp
# and the headless client's own loops in ctl/.
#   cmake -DQUELLEN=<dir> -P eigene-schleifen.cmake
if(NOT QUELLEN)
  message(FATAL_ERROR "QUELLEN not set")
endif()
file(GLOB_RECURSE dateien RELATIVE "${QUELLEN}" "${QUELLEN}/*.cpp" "${QUELLEN}/*.h")
set(muster "processEvents|QEventLoop|(\\.|->|::)exec[ \t]*\\(|QMessageBox::(critical|warning|information|question|about)[ \t]*\\(|QFileDialog::get[A-Za-z]*[ \t]*\\(|QInputDialog::get[A-Za-z]*[ \t]*\\(|QColorDialog::getColor|QFontDialog::getFont")
set(funde "")
foreach(datei IN LISTS dateien)
  if(datei STREQUAL "app/main.cpp" OR datei MATCHES "^ctl/")
    continue()
  endif()
  file(STRINGS "${QUELLEN}/${datei}" zeilen REGEX "${muster}")
  foreach(zeile IN LISTS zeilen)
    string(STRIP "${zeile}" zeile)
    string(APPEND funde "\n  ${datei}: ${zeile}")
  endforeach()
endforeach()
if(funde)
  message(FATAL_ERROR "An event loop of its own (open dialogs with open() and await their answer; "
                      "a conversation with the device awaits its pauses):${funde}")
endif()
