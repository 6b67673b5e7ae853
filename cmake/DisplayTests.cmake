# Tests of a built program on a real X display: each runs on a private Xvfb of its own
# (scripts/with-display) under a window manager.
#
#   kirametoro_add_display_test(NAME SCRIPT PROGRAM <exe> [ARGS <arg>...]
#     [WINDOW_MANAGERS <wm>...] [LABELS <label>...] [TIMEOUT <s>] [FIXTURES_REQUIRED <f>...]
#     [SKIP_RETURN_CODE <code>])
#
# Registers NAME under openbox and NAME_<wm> under each other window manager listed (openbox
# alone when none is); NAME alone for "none", where the test brings its own (a nested
# compositor). The script is called as SCRIPT PROGRAM OUTPUT_DIR ARGS..., with an output
# folder per test in the current binary folder. A test whose tools (Xvfb, the window manager,
# xdotool ...) are missing is skipped: exit status 77 (or SKIP_RETURN_CODE), with the tool it
# lacks in its output.
set(kirametoro_with_display ${CMAKE_CURRENT_LIST_DIR}/../scripts/with-display)

function(kirametoro_add_display_test name script)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "PROGRAM;TIMEOUT;SKIP_RETURN_CODE"
    "ARGS;WINDOW_MANAGERS;LABELS;FIXTURES_REQUIRED")
  if(NOT arg_PROGRAM OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kirametoro_add_display_test(${name}): PROGRAM missing or unknown "
      "arguments '${arg_UNPARSED_ARGUMENTS}'")
  endif()
  if(NOT arg_WINDOW_MANAGERS)
    set(arg_WINDOW_MANAGERS openbox)
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  foreach(wm IN LISTS arg_WINDOW_MANAGERS)
    if(wm STREQUAL openbox OR wm STREQUAL none)
      set(test ${name})
    else()
      set(test ${name}_${wm})
    endif()
    add_test(NAME ${test}
      COMMAND ${kirametoro_with_display} ${script} ${arg_PROGRAM}
              ${CMAKE_CURRENT_BINARY_DIR}/${test} ${arg_ARGS})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "KIRAMETORO_FRESH_DISPLAY=1;KIRAMETORO_WM=${wm}"
      LABELS "${arg_LABELS}" TIMEOUT ${arg_TIMEOUT} SKIP_RETURN_CODE 77)
    if(arg_SKIP_RETURN_CODE)
      set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE ${arg_SKIP_RETURN_CODE})
    endif()
    if(arg_FIXTURES_REQUIRED)
      set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${arg_FIXTURES_REQUIRED}")
    endif()
  endforeach()
endfunction()
