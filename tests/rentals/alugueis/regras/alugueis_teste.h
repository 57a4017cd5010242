// The rent ledger's money operations under test: a data module on both
// backends with the settings, a tenant, an owner, a let property with its
// rents and fee rows; scripted dialogs that also keep each input box's default;
// a fixed box chooser; and the rows read back.
#pragma once

#include "platform/text/currency.h"
#include "rentals/alugueis/movimentos_regras.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QVariantMap>

namespace alugteste2 {

using regrasteste::Backends;
using regrasteste::NomesBackends;

// "1.050,00" -> Currency.
Currency reais(const char* texto);

// The script, keeping the default text of every input box, by prompt.
class Roteiro : public nivotest::Roteiro {
public:
    std::optional<QString> entrada(const QString& titulo, const QString& prompt, const QString& padrao) override
    {
        padroes[prompt] << padrao;
        return nivotest::Roteiro::entrada(titulo, prompt, padrao);
    }
    QMap<QString, QStringList> padroes;
};

class SeletorFixo : public ISelecaoCaixa {
public:
    explicit SeletorFixo(std::optional<int> caixa) : m_caixa(caixa) {}
    std::optional<int> escolher(std::optional<int> inicial) override
    {
        ofertas << inicial;
        return m_caixa;
    }
    QList<std::optional<int>> ofertas;

private:
    std::optional<int> m_caixa;
};

struct LinhaAluguel {
    std::optional<Currency> pago, credito;
    QDate dtPagamento, dtRepasse;
    bool repasse = false;
    QString descricao;
};
struct LinhaCaixa {
    QString conta, descricao;
    Currency valor;
    bool entrada = false;
    int caixa = 0;
    QDate data;
};
struct LinhaRecibo {
    QString nome, endereco, periodo, descricao, consideracoes, parcela, contrato, alternativo;
    Currency valor, multa, total;
    qint64 proprietario = 0, pagador = 0;
    QDate data;
};

template <typename B>
class OperacoesTeste : public regrasteste::RegrasTeste<B> {
public:
    void SetUp() override;

    // A rent of property 15 (1.000,00, linked to a fee row of 100,00 unless
    // `semComissao`); `extra` overrides columns. Gives its Codigo.
    qint64 aluguel(const QDate& vencimento, const QVariantMap& extra = {}, bool semComissao = false);
    qint64 comissaoDe(qint64 aluguel);

    LinhaAluguel lerAluguel(qint64 codigo);
    QList<LinhaCaixa> caixa();
    QList<LinhaRecibo> recibos();
    Currency valorComissao(qint64 codigo);
    int contar(const QString& tabela) { return regrasteste::contar(this->banco(), tabela); }
    // Money in minus money out of the cash book.
    Currency saldoCaixa();

    alugueis::ContextoLedger ledger(const QString& dataCaixa = QStringLiteral("  /  /    "))
    {
        alugueis::ContextoLedger l;
        l.dataCaixa = dataCaixa;
        l.caixa = 2;
        l.imprimir = [this](qint64 c, const QString& cheque) { impressos << qMakePair(c, cheque); };
        return l;
    }
    void seletor(std::optional<int> c)
    {
        auto s = std::make_unique<SeletorFixo>(c);
        seletorAtual = s.get();
        this->dm->definirSelecaoCaixa(std::move(s));
    }

    QList<QPair<qint64, QString>> impressos;
    SeletorFixo* seletorAtual = nullptr;
};

} // namespace alugteste2
