// A small agency written row by row for the panel and adjustment tests, on the
// data module of either backend (tests/support/dm_teste.h). Today is fixed.
#pragma once

#include "modelo/dm.h"
#include "platform/text/currency.h"
#include "tests/support/dm_teste.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

namespace painelteste {

inline const QDate Hoje(2025, 6, 16);

inline Currency reais(const char* texto)
{
    return *Currency::parse(QString::fromLatin1(texto));
}

// Row writers over a connection; every value bound.
class Agencia {
public:
    explicit Agencia(db::Database& banco) : m_banco(banco) {}

    void carencia(double dias);
    void modeloCarta(const QString& texto);
    void empresa(const QString& nome, const QString& cidade,
                 const QString& site = QStringLiteral("www.horizonte.com.br"));

    struct Pessoa {
        int codigo = 0;
        QString nome;
        QString fax;
        bool locatario = false;
        bool locador = false;
        bool fiador = false;
        bool proprietario = false;
        bool comprador = false;
    };
    void pessoa(const Pessoa& p);

    struct Imovel {
        int codigo = 0;
        QVariant cliente;     // tenant
        QVariant inicio, fim; // contract
        QVariant status;
        QVariant arquivoMorto; // null, true or false
        QString endereco = QStringLiteral("Rua das Acácias, 10");
    };
    void imovel(const Imovel& i);

    // A rent; returns its Codigo.
    int aluguel(int imovel, const QDate& vencimento, const Currency& pagar, const QVariant& pagamento = {},
                const QString& parcela = QStringLiteral("1/12"), const QVariant& codDebito = {},
                const QString& mes = QStringLiteral("Maio"), int ano = 2025);
    // An agency row; returns its Codigo.
    int debito(int imovel, const Currency& valor);

    void loteamento(int codigo, const QString& nome);
    void lote(int loteamento, const QString& quadra, int lote, const QVariant& cliente, const QVariant& inicio,
              const QVariant& termino);
    int parcela(int loteamento, const QString& quadra, int lote, const QDate& vencimento, const Currency& pagar,
                const QVariant& pagamento = {});
    void aviso(int loteamento, const QString& quadra, int lote, const QDate& data, bool feito);
    void conta(const QString& descricao, const QVariant& tipo, const QVariant& vencimento, const QVariant& pago);

    Currency pagarAluguel(int codigo);
    Currency valorDebito(int codigo);
    Currency pagarParcela(int codigo);
    qint64 contar(const QString& sql, const QVariantList& valores = {});

private:
    db::Database& m_banco;
};

// The data module on a backend, with its tables open and a writer of rows.
template <typename B>
class PainelTeste : public dmteste::DmTeste<B> {
public:
    void SetUp() override
    {
        dmteste::DmTeste<B>::SetUp();
        if (this->IsSkipped())
            return;
        this->dm = this->criarDm(Hoje);
        ASSERT_TRUE(this->dm->conectado()) << this->dm->erroConexao().toStdString();
        ASSERT_TRUE(this->dm->abrirTabelas().isEmpty());
        ag = std::make_unique<Agencia>(this->dm->banco());
    }
    void TearDown() override
    {
        ag.reset();
        dmteste::DmTeste<B>::TearDown();
    }
    db::Database& banco() { return this->dm->banco(); }

    std::unique_ptr<Agencia> ag;
};

} // namespace painelteste
