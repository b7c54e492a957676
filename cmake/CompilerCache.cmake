# The compiler launcher: rebuilds of several trees (Debug, Release, other
# checkouts) and a tree's second build share compiled objects through
# ccache when it is installed (.ci/deps installs it). It caches the files
# that use the tests' precompiled headers only when told not to mind the
# macros and times a precompiled header fixes (its "sloppiness").
# QL_CCACHE=OFF, or ccache not found, compiles without it.
find_program(QL_CCACHE ccache)
if(QL_CCACHE)
  set(QL_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_ctime,include_file_mtime ${QL_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${QL_COMPILER_LAUNCHER})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QL_COMPILER_LAUNCHER})
endif()
