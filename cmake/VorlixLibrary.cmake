# One library per source folder (with the sub-folders named in SUBDIRS, which group its files
# by responsibility). Sources are picked up by glob so that adding a file never means editing a
# list; main.cpp files belong to executables.
function(vorlix_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;OPTIONS;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(subdir IN LISTS ARG_SUBDIRS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${ARG_OPTIONS})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" top_folder "${folder}")
    if(VORLIX_CHECKED AND top_folder IN_LIST VORLIX_CHECKED_OPTIMISED_FOLDERS)
      target_compile_options(${name} BEFORE PRIVATE ${VORLIX_CHECKED_OPTIMISED_FLAGS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One GoogleTest executable per tests/ sub-folder, made of all its *.cpp and those of the
# sub-folders named in SUBDIRS. GUI folders bring their own main and need an X display.
#
# Its files are compiled in UNITS unity units (default 1): every test file parses the same
# GoogleTest, Qt and fixture headers and instruments the same inline code, which a unit does
# once for all its files. A file's unit follows from its name alone, so adding a file never
# moves the others. The files of a unit share one translation unit: their names at namespace
# scope (anonymous namespaces included) must differ. A file that must keep a translation unit
# of its own is named in OWN_UNIT.
#
# The program runs as SHARDS processes (default 1), GoogleTest's own sharding giving each one
# every SHARDS-th test: a process per test would start the sanitizers' runtime (and for window
# tests Qt, the X connection and the GL driver) once per test, several times the work of most
# tests. ctest names a shard after its program (test_model, or test_app/2of6 for the second of
# six); a failing test names itself in the shard's output, in GoogleTest's "[  FAILED  ]" lines
# or, when a sanitizer stops the process, as the last "[ RUN      ]" line before its report.
# Window tests (GUI) run each shard on a virtual X display of its own, where no other program
# takes the keyboard focus from their windows: the shards run side by side.
function(vorlix_test_folder name)
  cmake_parse_arguments(ARG "GUI" "UNITS;SHARDS" "DEPS;OWN_UNIT;SUBDIRS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(subdir IN LISTS ARG_SUBDIRS)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${subdir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_UNITS)
    set(ARG_UNITS 1)
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS sources)
    get_filename_component(file_name ${source} NAME)
    if(NOT file_name IN_LIST ARG_OWN_UNIT)
      string(MD5 hash ${file_name})
      string(SUBSTRING ${hash} 0 6 hash)
      math(EXPR unit "0x${hash} % ${ARG_UNITS}")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP unit${unit})
    endif()
  endforeach()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest)
  if(NOT ARG_GUI)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE VORLIX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Window tests are the long ones: without the timings of an earlier run (which ctest keeps
  # and follows), their shards start first.
  set(launcher)
  set(cost 0)
  if(ARG_GUI)
    set(launcher ${PROJECT_SOURCE_DIR}/tests/support/own_display.sh)
    set(cost 100)
  endif()
  foreach(shard RANGE 1 ${ARG_SHARDS})
    set(test_name ${name})
    if(ARG_SHARDS GREATER 1)
      set(test_name ${name}/${shard}of${ARG_SHARDS})
    endif()
    math(EXPR shard_index "${shard} - 1")
    add_test(NAME ${test_name} COMMAND ${launcher} $<TARGET_FILE:${name}>)
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard_index}"
                                                 COST ${cost} TIMEOUT 900)
  endforeach()
endfunction()
