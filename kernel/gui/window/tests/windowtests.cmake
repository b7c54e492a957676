# The window's tests, included by kernel/gui/CMakeLists.txt: the window is
# part of the GUI session's layer, so its tests are defined there, with
# sources beside the window's code.

# The window's parts without a session: the cell tables, the notices of
# HLLAPI clients, the tick timeouts and cell rectangles.
ql_test(kernel_window_tests SOURCES
  window/tests/celltables_test.cpp
  window/tests/hllapinotices_test.cpp
  window/tests/ticktimeout_test.cpp
  LIBS qlguisession
)
# ---- scrolling, mouse and selection ----
if(TARGET kernel_window_tests)
  target_sources(kernel_window_tests PRIVATE window/tests/keymarking_test.cpp)
  target_link_libraries(kernel_window_tests PRIVATE qltesting)
endif()

# The window of a live qln4gui.so session in a host window: its layout,
# its messages and services, and the colour scheme's background image.
ql_gui_test(kernel_window_live_tests SOURCES
  window/tests/windowlayout_test.cpp
  window/tests/windowbackground_test.cpp
  window/tests/windowmessages_test.cpp
  LIBS qlguikerneltesting qlkernelapi qlframework
)
if(TARGET kernel_window_live_tests)
  add_dependencies(kernel_window_live_tests qln4gui termvt)
endif()

# The window's input method and the mouse clicks offered to the emulation,
# on a live session of the fake emulation module, which writes down what it
# hears: the copy of qln4gui.so beside the fakes.
ql_gui_test(kernel_window_fakeemul_tests SOURCES
  window/tests/windowime_test.cpp
  window/tests/viewtesting.cpp
  window/tests/mouseclick_test.cpp
  LIBS qlguifakeemultesting qlframework
)
if(TARGET kernel_window_fakeemul_tests)
  add_dependencies(kernel_window_fakeemul_tests modulekernel)
endif()

# ---- keyboard ----
# The window's key and focus messages on a session of the fake emulation,
# which logs the key events it is handed, typed on through the X server.
ql_gui_test(kernel_window_keys_tests SOURCES
  window/tests/windowkeys_test.cpp
  LIBS qlguifakeemultesting
)
if(TARGET kernel_window_keys_tests)
  add_dependencies(kernel_window_keys_tests modulekernel)
endif()

# ---- screen painting ----
# The painter on a live session: repaints and flushes, runs and their
# attributes, the text cursor, boxes and two-tone line characters, the
# disconnect screen and the scaled copy.
if(TARGET kernel_window_live_tests)
  target_sources(kernel_window_live_tests PRIVATE
    window/tests/painttesting.cpp
    window/tests/windowpaint_test.cpp
    window/tests/windowruns_test.cpp
    window/tests/windowcursor_test.cpp
    window/tests/windowpaintlive_test.cpp
    window/tests/window3270_test.cpp
  )
  target_link_libraries(kernel_window_live_tests PRIVATE qlkernelmanager)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GTK3PAINTTEST REQUIRED IMPORTED_TARGET gtk+-3.0)
  target_link_libraries(kernel_window_live_tests PRIVATE PkgConfig::GTK3PAINTTEST)
  add_dependencies(kernel_window_live_tests telnet term3270)
endif()
# Cells with attributes of the emulation's own, written through the
# kernel's screen callbacks for the fake emulation: the copy of qln4gui.so
# beside the fakes.
if(TARGET kernel_guifakeemul_tests)
  target_sources(kernel_guifakeemul_tests PRIVATE
    window/tests/painttesting.cpp
    window/tests/windowcells_test.cpp
  )
  target_include_directories(kernel_guifakeemul_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(kernel_guifakeemul_tests PRIVATE qlkernelmanager qlguitesting qltesting)
endif()

# ---- scrolling, mouse and selection ----
# The view, the scroll bars, the mouse and the selection of a live session
# whose host window has scroll bars of its own.
ql_gui_test(kernel_window_view_tests SOURCES
  window/tests/viewtesting.cpp
  window/tests/windowscroll_test.cpp
  window/tests/windowmouse_test.cpp
  LIBS qlguikerneltesting qlkernelapi qlframework ${CMAKE_DL_LIBS}
)
if(TARGET kernel_window_view_tests)
  add_dependencies(kernel_window_view_tests qln4gui termvt)
endif()
