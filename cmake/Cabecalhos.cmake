# Target `cabecalhos` (left out of the default build): compiles every header of
# the tree on its own, one translation unit each, so that a header that works
# only because its includers happened to include something first fails here.
#   cmake --build build --target cabecalhos
# Nothing is linked and no moc runs: only the compiler reads each header.
set(_cabecalhos_pastas platform modelo core boleto rentals lots cobranca reports updater backuptool netwizard tests bench fuzz)
set(_cabecalhos_globs)
foreach(pasta ${_cabecalhos_pastas})
  list(APPEND _cabecalhos_globs ${PROJECT_SOURCE_DIR}/${pasta}/*.h)
endforeach()
file(GLOB_RECURSE _cabecalhos CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${_cabecalhos_globs})

set(_cabecalhos_fontes)
foreach(cabecalho ${_cabecalhos})
  set(fonte ${PROJECT_BINARY_DIR}/cabecalhos/${cabecalho}.cpp)
  # Rewritten only when its text changes, so a re-run of cmake rebuilds nothing.
  file(CONFIGURE OUTPUT ${fonte} CONTENT "#include \"${cabecalho}\"\n" @ONLY)
  list(APPEND _cabecalhos_fontes ${fonte})
endforeach()

add_library(cabecalhos OBJECT EXCLUDE_FROM_ALL ${_cabecalhos_fontes})
set_target_properties(cabecalhos PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(cabecalhos PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
target_link_libraries(cabecalhos PRIVATE Qt6::Widgets Qt6::Sql Qt6::PrintSupport Qt6::Network Qt6::Test GTest::gtest
                                         PkgConfig::SODIUM PkgConfig::CURL PkgConfig::ZLIB PkgConfig::MDB)
