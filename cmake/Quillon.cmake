# Helpers shared by every directory of the tree.

# ql_deliverable(<name> SHARED|MODULE [SOURCES ...] [LIBS ...])
# A shared library or plug-in named exactly <name>.so (no "lib" prefix), linking
# the framework with hidden visibility so each deliverable keeps its own copy of
# the framework's per-module state.
#
# It exports only its C API, the functions marked QL_EXPORT. -fvisibility=hidden
# does not reach everything: libstdc++ declares namespace std with default
# visibility, so the instances of its templates that a library's own objects
# make with standard or built-in arguments (std::unordered_set<const void*>,
# std::map<std::string, std::string>) stay default and weak, as do the
# vtables and type information of the platform's exported classes; and
# --exclude-libs hides only what comes from static libraries, not the objects
# linked directly. A version script therefore makes every C++ symbol local,
# and so the exports a target names in its QL_HIDDEN_EXPORTS property (a test
# module built without one of them).
function(ql_deliverable name kind)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} ${kind} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name})
  target_link_libraries(${name} PRIVATE qlframework qlplatform ${ARG_LIBS})
  set(hidden "$<TARGET_PROPERTY:${name},QL_HIDDEN_EXPORTS>")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
  file(GENERATE OUTPUT ${script} CONTENT "{ local: _Z*;$<$<BOOL:${hidden}>: $<JOIN:${hidden},; >;> };\n")
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL -Wl,--no-undefined -Wl,--version-script=${script})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${script})
  set_property(GLOBAL APPEND PROPERTY QL_DELIVERABLES ${name})
endfunction()

# ql_emulation_module(<name> SOURCES ... [LIBS ...] [OUTPUT_DIRECTORY <dir>])
# An emulation module <name>.so: its own sources (its descriptor, tables and
# emulation class) with the emulation base and the 20 Em* exports. A module
# built for tests names an OUTPUT_DIRECTORY and is not a deliverable.
function(ql_emulation_module name)
  ql_module_on_base(${name} "qlemulexports;qlemulbase" CATALOGUE QL_EMULATION_MODULES ${ARGN})
endfunction()

# ql_comms_module(<name> SOURCES ... [LIBS ...] [OUTPUT_DIRECTORY <dir>])
# A comms module <name>.so: its own sources (its descriptor, session class and
# properties) with the comms base and the 24 Cm* exports. A module built for
# tests names an OUTPUT_DIRECTORY and is not a deliverable.
function(ql_comms_module name)
  ql_module_on_base(${name} "qlcommsexports;qlcommsbase" CATALOGUE QL_COMMS_MODULES ${ARGN})
endfunction()

# ql_transfer_module(<name> SOURCES ... [LIBS ...] [OUTPUT_DIRECTORY <dir>])
# A file-transfer module <name>.so: its own sources (its descriptor) with
# the 17 Ft* exports.
function(ql_transfer_module name)
  ql_module_on_base(${name} "qlxferexports" CATALOGUE QL_TRANSFER_MODULES ${ARGN})
endfunction()

# The three above: a module on its base libraries, moved out of the
# deliverables into OUTPUT_DIRECTORY when it names one. A delivered module
# joins the global list CATALOGUE names (QL_COMMS_MODULES,
# QL_EMULATION_MODULES, QL_TRANSFER_MODULES), which the default global INI
# file's module catalogues must match.
function(ql_module_on_base name base)
  cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY;CATALOGUE" "SOURCES;LIBS" ${ARGN})
  ql_deliverable(${name} MODULE SOURCES ${ARG_SOURCES} LIBS ${base} ${ARG_LIBS})
  if(ARG_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ARG_OUTPUT_DIRECTORY})
    get_property(deliverables GLOBAL PROPERTY QL_DELIVERABLES)
    list(REMOVE_ITEM deliverables ${name})
    set_property(GLOBAL PROPERTY QL_DELIVERABLES ${deliverables})
  elseif(ARG_CATALOGUE)
    set_property(GLOBAL APPEND PROPERTY ${ARG_CATALOGUE} ${name})
  endif()
endfunction()

# ql_program(<name> SOURCES ... [LIBS ...]): a deliverable program.
function(ql_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE qlframework qlplatform ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
  set_property(GLOBAL APPEND PROPERTY QL_DELIVERABLES ${name})
endfunction()

# What the leak checker is told in every test. Its record of each thread's
# dynamic TLS (the blocks __tls_get_addr hands out) can hold a range that is
# no longer mapped once GUI libraries and modules come and go, and its tracer
# then crashes at exit after every test has passed. The loader's own blocks
# are counted as reachable without that record, so the tests leave it off.
set(QL_TEST_LSAN_OPTIONS "intercept_tls_get_addr=0")
# ... and in tests that load the GUI's libraries, whose one-time allocations
# live until the process ends.
set(QL_GUI_LSAN_OPTIONS "${QL_TEST_LSAN_OPTIONS}:suppressions=${CMAKE_SOURCE_DIR}/testing/gui/lsan.supp")

# The heaviest headers every test file includes, GoogleTest's and
# GoogleMock's, are compiled once for all the test programs: made by the
# program qltestheaders, whose compile options are those of the top of the
# tree (ql_test_headers is called there), and used by every ql_test (the
# GUI tests take a set with wxWidgets' headers added, qlguitestheaders).
# QL_PRECOMPILED_HEADERS=OFF compiles them in each file.
option(QL_PRECOMPILED_HEADERS "Compile the test programs' common headers once" ON)
function(ql_test_headers)
  if(NOT QL_PRECOMPILED_HEADERS)
    return()
  endif()
  add_executable(qltestheaders ${CMAKE_SOURCE_DIR}/testing/testheaders/testheaders.cpp)
  set_target_properties(qltestheaders PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(qltestheaders PRIVATE GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(qltestheaders PRIVATE QL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(qltestheaders PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  # The GUI test programs' set adds wxWidgets, with the include paths and
  # macros every GUI test gets from the GUI test helpers (testing/gui).
  add_executable(qlguitestheaders ${CMAKE_SOURCE_DIR}/testing/testheaders/guitestheaders.cpp)
  set_target_properties(qlguitestheaders PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(qlguitestheaders PRIVATE qlguitesting GTest::gtest_main GTest::gmock Threads::Threads)
  target_compile_definitions(qlguitestheaders PRIVATE QL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_precompile_headers(qlguitestheaders PRIVATE <gtest/gtest.h> <gmock/gmock.h> <wx/wx.h>)
endfunction()

# The GUI tests add wxWidgets' headers, a quarter of what compiling one of
# their files costs: qlguitestheaders (testing/gui) compiles those with
# GoogleTest's once, with the flags of the GUI test helpers.
function(_ql_test_uses_headers name)
  cmake_parse_arguments(ARG "GUI" "" "" ${ARGN})
  if(NOT QL_PRECOMPILED_HEADERS)
    return()
  endif()
  if(ARG_GUI)
    target_precompile_headers(${name} REUSE_FROM qlguitestheaders)
  else()
    target_precompile_headers(${name} REUSE_FROM qltestheaders)
  endif()
endfunction()

# ql_test(<name> SOURCES ... [LIBS ...] [RESOURCE_LOCK <resource>]): one
# GoogleTest binary, its cases discovered when ctest runs. Each test gets a
# fresh temporary home through the testing library's fixture, never the
# developer's own. Tests that hold the same resource (a fixed port) never
# run at once.
function(ql_test name)
  if(NOT QL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "LIBRARY_CACHES" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  set(lock)
  set(lsan ${QL_TEST_LSAN_OPTIONS})
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  # LIBRARY_CACHES: the tests use libraries of the GUI's kind (fontconfig,
  # cairo) whose one-time allocations live until the process ends.
  if(ARG_LIBRARY_CACHES)
    set(lsan ${QL_GUI_LSAN_OPTIONS})
  endif()
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${QL_BIN_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qltesting GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QL_BIN_DIR=${QL_BIN_DIR}" ${lock}
      ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:${lsan}")
  # Tests that read files of the source tree (golden outputs) find it here.
  target_compile_definitions(${name} PRIVATE QL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  _ql_test_uses_headers(${name})
  _ql_test_without_wide_vectors(${name} "${lsan}" "${lock}")
endfunction()

# The tests of the code the vector forms of platform/text serve (the
# emulations, the display's history, the session's watch strings and the
# forms' own) run once more, a
# binary at a time, with every vector form off (QL_NARROW_VECTORS): as on a
# machine without them, and so that the plain forms run in a whole suite.
function(_ql_test_without_wide_vectors name lsan lock)
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT dir MATCHES "^(emulation|kernel/display|kernel/session|platform/text)/")
    return()
  endif()
  add_test(NAME ${name}.WithoutWideVectors COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(${name}.WithoutWideVectors PROPERTIES
    ENVIRONMENT "QL_BIN_DIR=${QL_BIN_DIR};QL_NARROW_VECTORS=1"
    ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:${lsan}" ${lock})
endfunction()

# ql_gui_test(<name> [WITHOUT_DISPLAY] SOURCES ... [LIBS ...]): a GoogleTest
# binary of GUI tests: each process starts its own X server and wx (so GUI
# programs run side by side), its tests carry the ctest label "gui", and the
# one-time allocations of the GUI libraries are not reported as leaks.
# WITHOUT_DISPLAY: tests that load the GUI libraries with neither.
function(ql_gui_test name)
  if(NOT QL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "WITHOUT_DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${QL_BIN_DIR}")
  if(NOT ARG_WITHOUT_DISPLAY)
    target_link_libraries(${name} PRIVATE qlguienvironment qlguitesting)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} qltesting GTest::gtest_main GTest::gmock Threads::Threads)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES
      LABELS gui
      ENVIRONMENT "QL_BIN_DIR=${QL_BIN_DIR}"
      ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:${QL_GUI_LSAN_OPTIONS}")
  target_compile_definitions(${name} PRIVATE QL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_WITHOUT_DISPLAY)
    _ql_test_uses_headers(${name})
  else()
    _ql_test_uses_headers(${name} GUI)
  endif()
endfunction()

# ql_bench(<name> SOURCES ... [LIBS ...]): a Google Benchmark program in <build>/bench.
function(ql_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  set_target_properties(${name} PROPERTIES BUILD_RPATH "${QL_BIN_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
