# The checked build the tests and CI run in. It keeps the optimiser of the chosen build type
# (the engine tests are heavy) but turns on everything that finds faults the optimised program
# would hide: assert() and the bounds checks of our arrays and of the standard containers,
# AddressSanitizer and UndefinedBehaviorSanitizer, and warnings as errors.
set(VORLIX_SANITIZE ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
string(TOUPPER "${CMAKE_BUILD_TYPE}" checked_build_type)
foreach(lang C CXX)
  foreach(flags_var CMAKE_${lang}_FLAGS CMAKE_${lang}_FLAGS_${checked_build_type})
    string(REGEX REPLACE "(^| )-DNDEBUG($| )" " " ${flags_var} "${${flags_var}}")
  endforeach()
endforeach()
add_compile_definitions(_GLIBCXX_ASSERTIONS)
