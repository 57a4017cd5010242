// An agency written row by row for the receipt, booklet and contract tests, on
// the data module of either backend (tests/support/dm_teste.h), with the prints
// written to PDF and read back.
#pragma once

#include "modelo/dm.h"
#include "platform/report/cabecalho_empresa.h"
#include "platform/text/currency.h"
#include "tests/support/dm_teste.h"

#include <QtCore/QDate>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>

namespace relatorio {
class Relatorio;
}

namespace escritorioteste {

inline const QDate Hoje(2025, 6, 16);

inline Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

class Escritorio {
public:
    explicit Escritorio(db::Database& banco) : m_banco(banco) {}

    void empresa(const QString& nome, const QString& cnpj = QStringLiteral("12.345.678/0001-90"));

    struct Pessoa {
        int codigo = 0;
        QString nome;
        QString cpf;
        QString conjuge = {};
        QString cpfConjuge = {};
        QString rgConjuge = {};
        QString rg = QStringLiteral("1234567");
    };
    void pessoa(const Pessoa& p);

    struct Imovel {
        int codigo = 0;
        QVariant cliente;      // tenant
        QVariant proprietario; // owner
        QVariant inicio, fim;
        QString garantia;
        QVariant desconto; // money
        QString endereco = QStringLiteral("Rua das Acácias, 10");
    };
    void imovel(const Imovel& i);

    qint64 contar(const QString& sql, const QVariantList& valores = {});

private:
    db::Database& m_banco;
};

template <typename B>
class EscritorioTeste : public dmteste::DmTeste<B> {
public:
    void SetUp() override
    {
        dmteste::DmTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        this->dm = this->criarDm(Hoje);
        ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
        ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
        esc = std::make_unique<Escritorio>(this->dm->banco());
        esc->empresa(QStringLiteral("Imobiliária Horizonte"));
    }
    void TearDown() override
    {
        esc.reset();
        dmteste::DmTeste<B>::TearDown();
    }
    db::Database& banco() { return this->dm->banco(); }

    // The print as a PDF in the test's folder, and its text with the blanks made single.
    QString pdf(relatorio::Relatorio& r, const QString& nome);
    QString texto(const QString& pdf);
    QString textoDe(relatorio::Relatorio& r, const QString& nome) { return texto(pdf(r, nome)); }

    std::unique_ptr<Escritorio> esc;
    QTemporaryDir pasta;
};

QString gerarPdf(relatorio::Relatorio& r, const QString& caminho);
QString textoPdf(const QString& caminho);

template <typename B>
QString EscritorioTeste<B>::pdf(relatorio::Relatorio& r, const QString& nome)
{
    return gerarPdf(r, pasta.filePath(nome));
}
template <typename B>
QString EscritorioTeste<B>::texto(const QString& arquivo)
{
    return textoPdf(arquivo);
}

// The agency's heading of the prints without a logo file.
relatorio::DadosEmpresa logoSemArquivo();

// How many times `parte` occurs in `texto`.
int ocorrencias(const QString& texto, const QString& parte);

} // namespace escritorioteste
