// The agency the data module, start-up and panel benchmarks run on (made by
// the generator, bench/gerador), and the data module's options that lead to
// it: the default data folder on SQLite, or a PostgreSQL database named by
// the alias "Bench" in an engine configuration of the bench's own.
#pragma once

#include "bench/apoio_bench.h"
#include "bench/gerador/gerador.h"
#include "modelo/configuracao_banco.h"
#include "modelo/dm.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <iostream>
#include <string>

namespace apoiobench {

// 10,000 people, 5,000 properties, 300,000 rents, 100,000 cash entries,
// 10,000 bills, 50,000 instalments, 5,000 slips and 20,000 log rows.
inline gerador::Parametros tamanhoDeImobiliaria(const QDate& hoje)
{
    gerador::Parametros p;
    p.semente = 2025;
    p.hoje = hoje;
    p.pessoas = 10000;
    p.imoveis = 5000;
    p.alugueis = 300000;
    p.caixa = 100000;
    p.contas = 10000;
    p.parcelas = 50000;
    p.boletos = 5000;
    p.log = 20000;
    return p;
}

// Generates the agency in `banco`, saying so and how long it took.
inline void gerarImobiliaria(const std::string& nome, db::Database& banco, const gerador::Parametros& p)
{
    std::cerr << "Gerando a imobiliária em " << nome << "..." << std::endl;
    QElapsedTimer t;
    t.start();
    const auto resumo = gerador::gerar(banco, p);
    std::cerr << "  " << resumo.texto().toStdString() << " em " << t.elapsed() / 1000.0 << " s" << std::endl;
}

// The default alias "Nivo" under `pasta`: the data folder Banco in it.
inline OpcoesDm opcoesSqlite(const QTemporaryDir& pasta, const QDate& hoje)
{
    OpcoesDm o;
    o.pastaPrograma = pasta.path();
    o.aliasBanco = QStringLiteral("Nivo");
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{};
    o.hoje = hoje;
    return o;
}

// The alias "Bench" of an engine configuration in `pasta`, naming database
// `banco` of the server.
inline OpcoesDm opcoesPg(const QTemporaryDir& pasta, const QString& banco, const QDate& hoje)
{
    const auto c = servidorPg(banco);
    configbanco::EntradaAlias e;
    e.tipo = configbanco::TipoBanco::PostgreSQL;
    e.servidor = c.host;
    e.porta = c.porta;
    e.banco = c.banco;
    e.usuario = c.usuario;
    const QString ini = pasta.filePath(QStringLiteral("motor.ini"));
    configbanco::gravarAlias(ini, QStringLiteral("Bench"), e);
    OpcoesDm o;
    o.pastaPrograma = pasta.path();
    o.aliasBanco = QStringLiteral("Bench");
    o.arquivosConfiguracao = configbanco::ArquivosConfiguracao{ini, {}};
    o.hoje = hoje;
    return o;
}

} // namespace apoiobench
