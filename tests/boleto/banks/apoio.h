// Shared pieces of the tests of banks 001, 104, 341 and 000: titles of each
// bank, a field-by-field check of a file line, the remittance written to disk
// through the engine, a return file read through the engine, and the way the
// billing form finds a returned title (its nosso número as a whole number).
#pragma once

#include "boleto/motor/arquivo_cnab.h"
#include "boleto/motor/remessa.h"
#include "tests/boleto/motor/apoio_bancos.h"
#include "tests/boleto/motor/impressao_qt.h"
#include "tests/boleto/motor/linha_retorno.h"
#include "tests/boleto/motor/titulos_teste.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace apoio {

using apoio_bancos::erroDe;

// One field a layout pins: first position (from 1), width, expected text.
struct Campo {
    int inicio;
    int largura;
    const char16_t* esperado;
};

// Checks every field of `campos` in `linha`, naming the position that differs.
inline void conferir(const QString& linha, const std::vector<Campo>& campos, const char* registro)
{
    for (const Campo& c : campos)
        EXPECT_EQ(linha.mid(c.inicio - 1, c.largura), QString::fromUtf16(c.esperado))
            << registro << ", posições " << c.inicio << "-" << (c.inicio + c.largura - 1);
}

// The billing form settles the title whose nosso número, read as a whole
// number, is the returned one's.
inline qint64 comoNumero(const QString& nossoNumero)
{
    bool ok = false;
    const qint64 n = nossoNumero.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

// The index of the title of `titulos` that a returned nosso número settles, or -1.
inline int tituloLiquidado(const std::vector<TTitulo>& titulos, const QString& nossoNumeroLido)
{
    for (std::size_t i = 0; i < titulos.size(); ++i)
        if (comoNumero(titulos[i].NossoNumero) == comoNumero(nossoNumeroLido))
            return int(i);
    return -1;
}

// Files of a test: a remittance written through the engine and read back
// from disk, and a return file written to disk and read through the engine.
class Arquivos {
public:
    Arquivos() { EXPECT_TRUE(m_dir.isValid()); }

    // Writes the titles as a remittance (layout, file number 7 and date
    // 05/03/2024 14:30:15); the lines as saved, or empty when no file was made.
    QStringList remessa(const std::vector<TTitulo>& titulos, TLayoutArquivo layout,
                        TTipoMovimento movimento = tmRemessa)
    {
        TRemessa r;
        r.NomeArquivo = m_dir.filePath(QStringLiteral("remessa%1.rem").arg(++m_n));
        r.LayoutArquivo = layout;
        r.TipoMovimento = movimento;
        r.NumeroArquivo = 7;
        r.DataArquivo = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15));
        for (const TTitulo& t : titulos)
            r.Titulos.AdicionarCopia(t);
        m_gerou = r.GerarArquivoRemessa();
        if (!QFile::exists(r.NomeArquivo))
            return {};
        QFile f(r.NomeArquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        m_bytes = f.readAll();
        return cnab::SepararLinhas(m_bytes);
    }
    bool gerou() const { return m_gerou; }
    const QByteArray& bytes() const { return m_bytes; }

    // Reads the lines as a return file through the engine.
    void retorno(TRemessa& r, const QStringList& linhas)
    {
        r.NomeArquivo = m_dir.filePath(QStringLiteral("retorno%1.ret").arg(++m_n));
        linharetorno::gravar(r.NomeArquivo, linhas);
        r.LerArquivoRetorno();
    }

private:
    QTemporaryDir m_dir;
    int m_n = 0;
    bool m_gerou = false;
    QByteArray m_bytes;
};

// A title of Banco do Brasil: agreement 1234567 (7 digits, layout lnC7_N10),
// carteira 17.
inline TTitulo titulo001(int n)
{
    TTitulo t = tituloDeTeste(n, u"001");
    t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
    t.LayoutNN = lnC7_N10;
    return t;
}

// A title of Caixa: beneficiary code 123456-7, carteira "01" (prefix 14).
inline TTitulo titulo104(int n)
{
    TTitulo t = tituloDeTeste(n, u"104");
    t.Cedente.CodigoCedente = QStringLiteral("123456");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("7");
    t.Carteira = QStringLiteral("01");
    return t;
}

// A title of Itaú: agency 0057, account 12345-6, carteira 109.
inline TTitulo titulo341(int n)
{
    TTitulo t = tituloDeTeste(n, u"341");
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("0057");
    t.Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
    t.Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
    t.Cedente.CodigoCedente = QStringLiteral("12345");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("6");
    t.Carteira = QStringLiteral("109");
    return t;
}

} // namespace apoio
