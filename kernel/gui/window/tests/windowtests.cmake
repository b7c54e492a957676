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
# The same on the fake emulation module, which keeps the mouse clicks
# offered to it: the copy of qln4gui.so beside the fakes.
ql_gui_test(kernel_window_fakeemul_tests SOURCES
  tests/guikerneltesting.cpp
  window/tests/viewtesting.cpp
  window/tests/mouseclick_test.cpp
  LIBS qlguitesting qlplatformgui qlkernelapi qlframework qlfakemodulehooks ${CMAKE_DL_LIBS}
)
if(TARGET kernel_window_fakeemul_tests)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(GTK3WINDOWTEST REQUIRED IMPORTED_TARGET gtk+-3.0)
  target_include_directories(kernel_window_fakeemul_tests PRIVATE tests)
  target_link_libraries(kernel_window_fakeemul_tests PRIVATE PkgConfig::GTK3WINDOWTEST)
  target_compile_definitions(kernel_window_fakeemul_tests
    PRIVATE QL_GUI_KERNEL_DIR="${CMAKE_BINARY_DIR}/tests/modulekernel")
  add_dependencies(kernel_window_fakeemul_tests modulekernel)
endif()
