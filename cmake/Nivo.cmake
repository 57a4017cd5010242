# Shared build settings for every Nivo target.
# Designated initializers leave the members they do not name at their default
# member initializers on purpose; GCC 12 still warns of them as missing.
set(NIVO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
# CI builds with warnings as errors (scripts/build with CI=true), so that the
# tree stays free of them; a user's build never stops for a warning.
option(NIVO_WERROR "Treat compiler warnings as errors" OFF)
if(NIVO_WERROR)
  list(APPEND NIVO_WARNINGS -Werror)
endif()

function(nivo_setup_target tgt)
  target_compile_options(${tgt} PRIVATE ${NIVO_WARNINGS})
  target_include_directories(${tgt} PUBLIC ${PROJECT_SOURCE_DIR})
  get_property(_agendado DIRECTORY PROPERTY NIVO_FONTES_ACOMPANHADAS)
  if(NOT _agendado)
    set_property(DIRECTORY PROPERTY NIVO_FONTES_ACOMPANHADAS TRUE)
    cmake_language(DEFER CALL nivo_acompanhar_fontes)
  endif()
endfunction()

# Qt's automatic moc runs again only when a file it depends on changes: the
# sources and headers it scanned and the CMake files of the target's folder.
# A header that a folder's glob picks up (new file, merge) changes none of
# them, so moc would never see it. At the end of each folder, every target
# with AUTOMOC gets its sorted source list written to a small CMake file that
# the folder includes: rewritten only when the list changes, it is then one of
# the folder's CMake files, and moc looks at the target again.
function(nivo_acompanhar_fontes)
  get_property(_alvos DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_t ${_alvos})
    get_target_property(_tipo ${_t} TYPE)
    if(_tipo STREQUAL "INTERFACE_LIBRARY" OR _tipo STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(_moc ${_t} AUTOMOC)
    if(NOT _moc)
      continue()
    endif()
    get_target_property(_fontes ${_t} SOURCES)
    list(SORT _fontes)
    string(REPLACE ";" "\n#   " _lista "${_fontes}")
    set(_arquivo ${CMAKE_BINARY_DIR}/CMakeFiles/nivo_fontes/${_t}.cmake)
    file(CONFIGURE OUTPUT ${_arquivo} CONTENT "# Sources of ${_t}:\n#   ${_lista}\n" @ONLY)
    include(${_arquivo})
  endforeach()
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
# Every program installed is also a dependency of the target `programas`, the
# one `make run` builds, so that what the install step copies has been built.
function(nivo_add_program name)
  add_executable(${name} ${ARGN})
  nivo_setup_target(${name})
  install(TARGETS ${name} RUNTIME DESTINATION .)
  set_property(GLOBAL APPEND PROPERTY NIVO_PROGRAMAS ${name})
endfunction()

# A business module's two halves. Its folder tree (concept folders such as
# rentals/alugueis/) holds screens and widget-free units side by side; the
# units named *_regras, *_sql, *_relatorios, *_modelo and *_gravacao (plus the
# names given after REGRAS) form the rules library `<nome>_regras`, linked
# without Qt Widgets; everything else is a screen and goes into the screens
# library `nivoapp`. The rules library links what DEPENDE names.
# Subfolders named after EXCLUIR belong to libraries of their own.
#   nivo_modulo(rentals ${CMAKE_CURRENT_SOURCE_DIR} REGRAS encargos DEPENDE nivo_modelo)
set(NIVO_SUFIXOS_REGRAS "_regras|_sql|_relatorios|_modelo|_gravacao")
function(nivo_modulo nome dir)
  cmake_parse_arguments(M "" "" "REGRAS;DEPENDE;EXCLUIR" ${ARGN})
  file(GLOB_RECURSE _todos CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER _todos EXCLUDE REGEX "/main\\.cpp$")
  foreach(_x ${M_EXCLUIR})
    list(FILTER _todos EXCLUDE REGEX "^${dir}/${_x}/")
  endforeach()
  set(_padrao "(${NIVO_SUFIXOS_REGRAS})\\.(cpp|h)$")
  foreach(_n ${M_REGRAS})
    string(APPEND _padrao "|/${_n}\\.(cpp|h)$")
  endforeach()
  set(_regras ${_todos})
  list(FILTER _regras INCLUDE REGEX "${_padrao}")
  set(_telas ${_todos})
  list(FILTER _telas EXCLUDE REGEX "${_padrao}")
  set(_alvo ${nome}_regras)
  list(FILTER _regras INCLUDE REGEX "\\.cpp$")
  if(_regras)
    set(_com_h ${_todos})
    list(FILTER _com_h INCLUDE REGEX "${_padrao}")
    add_library(${_alvo} STATIC ${_com_h})
    nivo_setup_target(${_alvo})
    target_link_libraries(${_alvo} PUBLIC ${M_DEPENDE})
  else()
    add_library(${_alvo} INTERFACE)
    target_include_directories(${_alvo} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${_alvo} INTERFACE ${M_DEPENDE})
  endif()
  if(_telas)
    target_sources(nivoapp PRIVATE ${_telas})
  endif()
  target_link_libraries(nivoapp PUBLIC ${_alvo})
endfunction()
