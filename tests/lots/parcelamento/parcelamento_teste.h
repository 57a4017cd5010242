// The instalment ledger's rules under test: the save rules' data module (both
// backends), a subdivision "Jardim das Flores" (3) with lot B/7 (record 45)
// bought by Carla Dias (person 9), the late-charge settings of the agency
// (fine 2 %, 5 grace days, 1 % a month, 0,1 % a day for at most 30 days), a
// box chooser that answers a fixed box, and rows read back by statement.
#pragma once

#include "lots/parcelamento/parcelamento_regras.h"
#include "platform/db/database.h"
#include "platform/text/currency.h"
#include "tests/support/regras_teste.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <optional>

namespace parcelasteste {

using regrasteste::Backends;
using regrasteste::NomesBackends;

struct Linha {
    qint64 codigo = 0;
    Currency pagar;
    Currency pago;
    QDate vencimento;
    QDate dtPagamento;
    qint64 loteamento = 0;
    QString quadra;
    qint64 lote = 0;
};

struct Recibo {
    QString nome, endereco, periodo, parcela, descricao;
    Currency valor, multa, total;
    qint64 proprietario = 0;
    QDate data;
};

struct EntradaCaixa {
    QString conta, descricao;
    Currency valor;
    bool entrada = false;
    QDate data;
    int caixa = 0;
};

// "1.234,56" -> Currency.
Currency reais(const char* texto);

class SeletorFixo : public ISelecaoCaixa {
public:
    explicit SeletorFixo(std::optional<int> caixa, std::optional<int>* visto = nullptr) : m_caixa(caixa), m_visto(visto)
    {}
    std::optional<int> escolher(std::optional<int> inicial) override
    {
        if (m_visto)
            *m_visto = inicial;
        return m_caixa;
    }

private:
    std::optional<int> m_caixa;
    std::optional<int>* m_visto;
};

template <typename B>
class ParcelasTeste : public regrasteste::RegrasTeste<B> {
public:
    const parcelamento::ChaveLote loteB7{3, QStringLiteral("B"), 7};

    void SetUp() override;
    db::Database& bd() { return this->banco(); }
    db::Table& parcelas() { return *this->dm->TblParcelamento; }
    // The settings row's charges.
    void encargos(double multa, double dias, double juros, double diaria, double maximo);
    // An instalment written by statement; its Codigo.
    qint64 parcela(const parcelamento::ChaveLote& l, const char* pagar, const QDate& vencimento,
                   const QString& numero = QStringLiteral("1/12"), double barras = 0, const QDate& pago = {},
                   const char* valorPago = "0", bool gerada = true);
    // The ledger's table on the lot, on row `codigo`.
    void naParcela(const parcelamento::ChaveLote& l, qint64 codigo);
    Linha linha(qint64 codigo);
    QList<Linha> doLote(const parcelamento::ChaveLote& l);
    QList<Recibo> recibos();
    QList<EntradaCaixa> caixa();
    int contar(const QString& tabela) { return regrasteste::contar(bd(), tabela); }
};

} // namespace parcelasteste
