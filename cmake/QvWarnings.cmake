# Compiler settings of the project's own targets, set per target so that
# nothing leaks into code the project does not own.

# qv_warnings(target [PRODUCTION])
# The warnings every target of ours is built with. PRODUCTION adds Qt's strict
# string and connection checks for the program's own code: no implicit
# conversion between 8-bit strings and QString or QUrl, and no narrowing
# conversion of a signal's arguments to a slot's.
function(qv_warnings target)
  cmake_parse_arguments(W "PRODUCTION" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(W_PRODUCTION)
    target_compile_definitions(${target} PRIVATE
      QT_NO_CAST_FROM_ASCII
      QT_NO_CAST_TO_ASCII
      QT_NO_URL_CAST_FROM_STRING
      QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
  endif()
endfunction()
