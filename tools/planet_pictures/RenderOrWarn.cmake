# Runs the picture tool on SDL's offscreen driver (no display needed); a failure is a warning,
# not a broken build.
set(ENV{SDL_VIDEODRIVER} "offscreen")
set(ENV{SDL_AUDIODRIVER} "dummy")
execute_process(COMMAND "${TOOL}" --assets "${ASSETS}" --out "${OUT}" RESULT_VARIABLE result OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(WARNING "The planet pictures were not rendered (${result}): ${output}")
endif()
file(TOUCH "${STAMP}")
