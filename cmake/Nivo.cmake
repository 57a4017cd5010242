# Shared build settings for every Nivo target.
set(NIVO_WARNINGS -Wall -Wextra -Wno-unused-parameter)

function(nivo_setup_target tgt)
  target_compile_options(${tgt} PRIVATE ${NIVO_WARNINGS})
  target_include_directories(${tgt} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# The libraries, with many units each, get a precompiled Qt header; a small
# target (a test folder, a program) builds faster without one, since making the
# header costs more than the few units it would serve.
function(nivo_pch tgt)
  target_precompile_headers(${tgt} PRIVATE ${PROJECT_SOURCE_DIR}/platform/pch.h)
endfunction()

# Adds every .cpp of a folder (not recursing) to a target, leaving out a
# program's own units: main.cpp and main_*.cpp/.h.
function(nivo_add_folder_sources tgt dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER _src EXCLUDE REGEX "/main(_[^/]*)?\\.(cpp|h)$")
  if(_src)
    target_sources(${tgt} PRIVATE ${_src})
  endif()
endfunction()

# A program of the suite: installed flat into the program folder, because the
# program folder (with its Banco data folder) is where the executable lives.
function(nivo_add_program name)
  add_executable(${name} ${ARGN})
  nivo_setup_target(${name})
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()
