# The checked build the tests and CI run in. It turns on everything that finds faults the
# optimised program would hide: assert() and the bounds checks of our arrays and of the standard
# containers, AddressSanitizer and UndefinedBehaviorSanitizer (float-to-integer conversions
# included), and warnings as errors.
#
# It compiles with -O1 and line tables only (-g1), whatever the build type: the sanitizers
# instrument every access and operation at -O1 as they do at -O2 (-O1 is what their own
# documentation advises), and their reports name the same functions, files and lines (inlined
# frames included) with -g1 as with -g. Together this halves the compile time of the build
# without losing a finding.
set(VORLIX_SANITIZE ON)
set(CMAKE_COMPILE_WARNING_AS_ERROR ON)
string(TOUPPER "${CMAKE_BUILD_TYPE}" checked_build_type)
foreach(lang C CXX)
  string(REGEX REPLACE "(^| )-DNDEBUG($| )" " " CMAKE_${lang}_FLAGS "${CMAKE_${lang}_FLAGS}")
  set(CMAKE_${lang}_FLAGS_${checked_build_type} "-O1 -g1")
endforeach()
add_compile_definitions(_GLIBCXX_ASSERTIONS)

# The libraries of these top folders (the engines and their numerics) keep the optimisation of
# the optimised build, still with the checks above: the engine tests compare results bit for bit
# with recorded ones, and the optimiser decides some of those bits (at -O2 it fuses
# multiply-adds in the loops compiled for wider vector units, at -O1 it does not).
set(VORLIX_CHECKED_OPTIMISED_FOLDERS numeric mininec nec2 engine)
set(VORLIX_CHECKED_OPTIMISED_FLAGS -O2)
