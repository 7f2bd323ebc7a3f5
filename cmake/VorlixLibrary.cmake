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

# One GoogleTest executable per tests/ sub-folder, made of all its *.cpp. GUI folders bring
# their own main and need an X display, which the build has not: their tests are listed
# when ctest runs (under xvfb-run), not at build time.
#
# Its files are compiled in UNITS unity units (default 1): every test file parses the same
# GoogleTest, Qt and fixture headers and instruments the same inline code, which a unit does
# once for all its files. A file's unit follows from its name alone, so adding a file never
# moves the others. The files of a unit share one translation unit: their names at namespace
# scope (anonymous namespaces included) must differ. A file that must keep a translation unit
# of its own is named in OWN_UNIT.
function(vorlix_test_folder name)
  cmake_parse_arguments(ARG "GUI" "UNITS" "DEPS;OWN_UNIT" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_UNITS)
    set(ARG_UNITS 1)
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
  # Window tests share one virtual display without a window manager, where windows of tests run
  # side by side take the keyboard focus from each other: they run one at a time, beside the
  # other tests.
  if(ARG_GUI)
    set(discovery_mode PRE_TEST)
    set(display_lock RESOURCE_LOCK virtual_display)
  else()
    set(discovery_mode POST_BUILD)
    set(display_lock)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE ${discovery_mode} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                       ${display_lock})
endfunction()
