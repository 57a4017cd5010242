// What the tables of remittance positions share (test_posicoes_remessa400.cpp,
// test_posicoes_remessa240.cpp): a field written by hand at its line and
// positions, a row, the two ways a row's file is made, and the check of every
// row.
#pragma once

#include "boleto/motor/banco_base.h"
#include "boleto/motor/registro_bancos.h"
#include "tests/boleto/banks/apoio.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"

#include <cstddef>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tabelaremessa {

// A field of the file: the line (0 = header), positions ini .. fim counted
// from 1, and the text it must hold.
struct Campo {
    int linha;
    int ini;
    int fim;
    QString texto;
};

// A row: the bank (and what sets the row apart), how its file is made (from
// the bank's writer, or through the engine to disk and read back, as the
// bank's own tests did), the number of lines and the fields. `inteiras`:
// lines whose fields follow one another from the first position to the last,
// so that every position of them is pinned.
struct CasoRemessa {
    const char16_t* nome;
    std::function<QStringList()> gerar;
    int linhas;
    std::vector<Campo> campos;
    std::vector<int> inteiras = {};
};

inline QString txt(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The lines the registered bank writes for the remittance.
inline QStringList peloBanco(const char16_t* codigo, TRemessa remessa)
{
    QStringList linhas;
    const TBancoBase* banco = ProcurarBanco(QString::fromUtf16(codigo));
    EXPECT_NE(banco, nullptr);
    if (banco) {
        EXPECT_TRUE(banco->GerarRemessa(remessa, linhas));
    }
    return linhas;
}

// The lines of the file the engine writes for the titles in `layout` (file
// number 7, 05/03/2024 14:30:15), as read back from disk; the file holds
// every line followed by CR LF and nothing else.
inline QStringList peloArquivo(TLayoutArquivo layout, const std::vector<TTitulo>& titulos,
                               TTipoMovimento movimento = tmRemessa)
{
    apoio::Arquivos arq;
    QStringList linhas = arq.remessa(titulos, layout, movimento);
    EXPECT_TRUE(arq.gerou());
    qsizetype bytes = 0;
    for (const QString& l : linhas)
        bytes += l.size() + 2;
    EXPECT_EQ(arq.bytes().size(), bytes);
    EXPECT_TRUE(arq.bytes().endsWith("\r\n"));
    return linhas;
}

// Every row: its line count, every line `tamanho` long, each field, and the
// whole lines pinned from 1 to `tamanho`.
template<std::size_t N>
void conferir(const CasoRemessa (&casos)[N], int tamanho)
{
    for (const CasoRemessa& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.nome).toStdString());
        const QStringList linhas = c.gerar();
        ASSERT_EQ(linhas.size(), c.linhas);
        for (const QString& l : linhas) {
            EXPECT_EQ(l.size(), tamanho);
        }
        for (const Campo& f : c.campos) {
            ASSERT_LT(f.linha, linhas.size());
            EXPECT_EQ(apoio_bancos::pos(linhas[f.linha], f.ini, f.fim), f.texto)
                << "linha " << f.linha << ", posições " << f.ini << "-" << f.fim;
        }
        for (int inteira : c.inteiras) {
            int proxima = 1;
            for (const Campo& f : c.campos) {
                if (f.linha != inteira)
                    continue;
                EXPECT_EQ(f.ini, proxima)
                    << "linha " << inteira << ": a tabela deixa um vão ou sobrepõe na posição " << proxima;
                EXPECT_EQ(f.texto.size(), f.fim - f.ini + 1) << "linha " << inteira << ", posição " << f.ini;
                proxima = f.fim + 1;
            }
            EXPECT_EQ(proxima, tamanho + 1) << "linha " << inteira << ": a tabela não chega à última posição";
        }
    }
}

} // namespace tabelaremessa
