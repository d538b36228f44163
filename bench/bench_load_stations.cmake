# The synthetic surveys of the per-curve benchmarks: one line of 625 and one
# of 1250 stations at 40 frequencies, each curve in a receiver block of its
# own with its metadata and label lines, written by tools/synth_survey.py.
find_program(KESTREL_PYTHON3 python3 REQUIRED)
set(synth_files)
foreach(stations 625 1250)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/synth_${stations}.avg)
  add_custom_command(OUTPUT ${out}
    COMMAND ${KESTREL_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/synth_survey.py --lines 1 --stations ${stations}
            --freqs 40 --out ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/synth_survey.py VERBATIM)
  list(APPEND synth_files ${out})
endforeach()
add_custom_target(${name}_surveys DEPENDS ${synth_files})
add_dependencies(${name} ${name}_surveys)
target_compile_definitions(${name} PRIVATE KESTREL_SYNTH_DIR="${CMAKE_CURRENT_BINARY_DIR}")
