# Builds every invalid record table of aux_tabela_invalida.cpp and checks that
# each one fails to compile with its own fault named, while the valid control
# compiles. Run by CTest: cmake -DDIR=<build dir> -DALVOS=... -P verificar_tabelas.cmake
separate_arguments(ALVOS)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} --target tabela_caso_VALIDO
                RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a tabela válida não compilou:\n${saida}")
endif()
foreach(par ${ALVOS})
  string(REPLACE ":" ";" par ${par})
  list(GET par 0 caso)
  list(GET par 1 marca)
  string(REPLACE "+" " " marca "${marca}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} --target tabela_caso_${caso}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
  if(rc EQUAL 0)
    message(FATAL_ERROR "a tabela ${caso} compilou")
  endif()
  # Compilers spell a computed template argument differently: GCC gives the
  # value (Bloco<5>), clang the expression and the value (Bloco<2 + 3 aka 5>).
  # The value is what the marks name.
  string(REGEX REPLACE "<[^<>']* aka ([^<>']+)>" "<\\1>" saida "${saida}")
  string(FIND "${saida}" "${marca}" pos)
  if(pos EQUAL -1)
    message(FATAL_ERROR "a tabela ${caso} falhou sem nomear ${marca}:\n${saida}")
  endif()
  message(STATUS "${caso}: recusada (${marca})")
endforeach()
