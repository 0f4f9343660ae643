# The libFuzzer targets of the sanitizer build.
#
# A fuzzer is an executable compiled with -fsanitize=fuzzer whose name ends in
# "_fuzz"; scripts/fuzz.sh finds and runs every one of them. Its starting
# corpus comes from seeds/<name without "_fuzz"> beside its sources, when
# there is one, and from the program <name>_seeds, when there is one, which
# writes seeds into the folder it is given; <name without "_fuzz">.dict beside
# its sources is its dictionary.

# Compiles every fuzzer found under `dir` with -O1: the sanitizer build is a
# Debug build, and unoptimised code runs the fuzzers several times slower.
function(rgm_optimise_fuzzers dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(options AND "-fsanitize=fuzzer" IN_LIST options)
      target_compile_options(${target} PRIVATE -O1)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    rgm_optimise_fuzzers(${subdir})
  endforeach()
endfunction()
