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

# ---- scrolling, mouse and selection ----
# The view, the scroll bars, the mouse and the selection of a live session
# whose host window has scroll bars of its own.
ql_gui_test(kernel_window_view_tests SOURCES
  window/tests/viewtesting.cpp
  window/tests/windowscroll_test.cpp
  LIBS qlguikerneltesting qlkernelapi qlframework ${CMAKE_DL_LIBS}
)
if(TARGET kernel_window_view_tests)
  add_dependencies(kernel_window_view_tests qln4gui termvt)
endif()
