# Locates the host's mex.h and the libraries a MEX plug-in links against, through mkoctfile.
find_program(MKOCTFILE_EXECUTABLE mkoctfile REQUIRED)

function(_octave_query var flag)
  execute_process(COMMAND ${MKOCTFILE_EXECUTABLE} -p ${flag}
                  OUTPUT_VARIABLE out ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

_octave_query(_inc INCFLAGS)
_octave_query(_libdir OCTLIBDIR)
_octave_query(_libs OCTAVE_LIBS)

string(REGEX MATCHALL "-I[^ ]+" _inc_flags "${_inc}")
set(OctaveMex_INCLUDE_DIRS "")
foreach(f IN LISTS _inc_flags)
  string(SUBSTRING "${f}" 2 -1 d)
  list(APPEND OctaveMex_INCLUDE_DIRS "${d}")
endforeach()

set(OctaveMex_LIBRARIES "")
string(REGEX MATCHALL "-l[^ ]+" _lib_flags "${_libs}")
foreach(f IN LISTS _lib_flags)
  string(SUBSTRING "${f}" 2 -1 l)
  find_library(_lib_${l} ${l} HINTS "${_libdir}" REQUIRED)
  list(APPEND OctaveMex_LIBRARIES "${_lib_${l}}")
endforeach()

find_path(OctaveMex_MEX_H mex.h PATHS ${OctaveMex_INCLUDE_DIRS} NO_DEFAULT_PATH REQUIRED)
find_program(OCTAVE_CLI_EXECUTABLE octave-cli REQUIRED)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(OctaveMex REQUIRED_VARS OctaveMex_MEX_H OctaveMex_LIBRARIES
                                  OCTAVE_CLI_EXECUTABLE)
