// Writes modelo/campos.h from the schema registry itself: one namespace per
// table (named after the table, with TABELA holding the table name) and one
// constant per declared column, lookup columns included, plus the list
// campos::detalhe::todos of every {table, column} pair, which test_core checks
// against the registry. Run through scripts/gerar-campos after adding or
// renaming a table or a column.
//
//   gerar_campos <output file>
#include "modelo/esquema.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

// A C++ identifier for a declared name: accents dropped ("Proprietário" is
// Proprietario), anything else outside [A-Za-z0-9_] made "_".
QString identificador(const QString& nome)
{
    QString s;
    for (QChar c : nome.normalized(QString::NormalizationForm_KD)) {
        if (c.unicode() >= 128)
            continue; // the accent marks the decomposition split off
        s += (c.isLetterOrNumber() || c == u'_') ? c : QChar(u'_');
    }
    if (s.isEmpty() || s.front().isDigit())
        s.prepend(u'_');
    return s;
}

QString literal(const QString& texto)
{
    QString s = QStringLiteral("\"");
    for (QChar c : texto) {
        if (c == u'"' || c == u'\\')
            s += u'\\';
        s += c;
    }
    return s + u'"';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: gerar_campos <arquivo de saída>\n");
        return 2;
    }
    QList<const db::DefTabela*> tabelas;
    for (const auto& t : esquema::tabelas())
        tabelas.append(&t);
    std::stable_sort(tabelas.begin(), tabelas.end(), [](const db::DefTabela* a, const db::DefTabela* b) {
        return a->tabela.compare(b->tabela, Qt::CaseInsensitive) < 0;
    });

    QString texto;
    QTextStream out(&texto);
    out << "// Name constants of every table's columns, as the schema registry declares them:\n"
           "// campos::Alugueis::Vencimento is \"Vencimento\", campos::Alugueis::TABELA is \"Alugueis\".\n"
           "// Code names a column through these, so a misspelt column is a compile error.\n"
           "// Written by scripts/gerar-campos from the registry itself (do not edit by hand);\n"
           "// test_core checks every constant against the registry and every column of the\n"
           "// registry against campos::detalhe::todos.\n"
           "#pragma once\n\nnamespace campos {\n\n";

    QSet<QString> espacos;
    QStringList pares;
    for (const db::DefTabela* t : tabelas) {
        const QString ns = identificador(t->tabela);
        if (espacos.contains(ns.toLower())) {
            std::fprintf(stderr, "nome de tabela repetido: %s\n", qPrintable(t->tabela));
            return 1;
        }
        espacos.insert(ns.toLower());
        out << "// " << t->objeto << "\nnamespace " << ns << " {\n";
        out << "inline constexpr char TABELA[] = " << literal(t->tabela) << ";\n";
        QSet<QString> usados{QStringLiteral("TABELA")};
        for (const db::DefCampo& c : t->campos) {
            const QString id = identificador(c.nome);
            if (usados.contains(id)) {
                std::fprintf(stderr, "nome repetido em %s: %s\n", qPrintable(t->tabela), qPrintable(c.nome));
                return 1;
            }
            usados.insert(id);
            out << "inline constexpr char " << id << "[] = " << literal(c.nome) << ";\n";
            pares << QStringLiteral("    {%1::TABELA, %1::%2},\n").arg(ns, id);
        }
        out << "} // namespace " << ns << "\n\n";
    }

    out << "namespace detalhe {\n"
           "struct Coluna {\n"
           "    const char* tabela;\n"
           "    const char* coluna;\n"
           "};\n"
           "// Every column above, for the test that checks them against the registry.\n"
           "inline constexpr Coluna todos[] = {\n";
    for (const QString& p : pares)
        out << p;
    out << "};\n} // namespace detalhe\n\n} // namespace campos\n";
    out.flush();

    QSaveFile arquivo(QString::fromLocal8Bit(argv[1]));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(texto.toUtf8()) < 0 || !arquivo.commit()) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    std::printf("%lld tabelas, %lld colunas\n", static_cast<long long>(tabelas.size()),
                static_cast<long long>(pares.size()));
    return 0;
}
