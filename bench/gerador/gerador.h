// A realistic agency for benchmarks and demonstrations: people, properties,
// rental terms with their monthly rents (and the agency's fee rows) over
// several years, cash entries, bills, subdivisions with lots and instalments,
// boleto accounts and boletos, action-log rows. The same seed and base date
// give the same rows.
#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>
#include <functional>

namespace db {
class Database;
}

namespace gerador {

struct Parametros {
    quint64 semente = 1;
    QDate hoje; // the base date the history leads to; invalid: today
    int pessoas = 1000;
    int imoveis = 500;
    int alugueis = 30000; // monthly rents in all (each with its fee row)
    int caixa = 10000;    // cash-book entries
    int contas = 2000;    // bills receivable and payable
    int parcelas = 5000;  // lot instalments
    int parcelasPorLote = 60;
    int boletos = 2000;
    int log = 2000;    // action-log rows of the last 90 days
    int logAntigo = 0; // action-log rows older than 90 days (the start-up purges them)
};

struct Resumo {
    qint64 pessoas = 0, imoveis = 0, alugueis = 0, taxas = 0, caixa = 0, contas = 0;
    qint64 loteamentos = 0, lotes = 0, parcelas = 0, boletos = 0, log = 0;
    QString texto() const;
};

// Fills a database of the data model (created here when it has no table yet).
// Refuses, with db::Erro, a database that already holds people: it never mixes
// made-up rows with an agency's own. `progresso` hears each step's name.
Resumo gerar(db::Database& banco, const Parametros& p, const std::function<void(const QString&)>& progresso = {});

// Action-log rows dated between hoje - dias - spread and hoje - dias (the
// purge benchmark adds them again between runs).
void gerarLog(db::Database& banco, quint64 semente, const QDate& hoje, int quantidade, int diasAtras, int espalhar);

} // namespace gerador
